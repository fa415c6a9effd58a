#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace kpt740 {

class AppContext;

// The port dialog: the serial ports present (or the fixed list COM1-COM255), refreshed every
// second so that a port plugged in or pulled out shows at once. Each port is shown as the user
// recognises it: its number, its device and the adapter ("COM6 — /dev/ttyUSB0 — FT232R USB
// UART"); the current port stays listed, marked as not connected, while its device is absent.
// OK makes the selected port the current one and writes it to the settings file; Cancel
// changes nothing.
class PortDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRefreshMilliseconds = 1000;

    // One entry of the list: its text and the port number it stands for.
    struct Item {
        QString text;
        int number = 0;
        bool operator==(const Item&) const = default;
    };

    explicit PortDialog(AppContext& context, QWidget* parent = nullptr);

    // The number of the item selected now; 0 when none is.
    int PortID() const { return m_portId; }
    QComboBox* portList() const { return m_list; }
    QTimer* refreshTimer() const { return m_timer; }

    // One tick of the refresh timer: the list again, the same port kept selected if present.
    void refresh();

    void done(int result) override;

private:
    // Puts the items in the list (unless it already holds exactly these) and selects the item
    // of `portNumber`, or the first item when that port is not listed.
    void fill(const std::vector<Item>& items, int portNumber);
    std::vector<Item> presentPorts() const;
    int numberAt(int index) const;
    void commandOk();

    AppContext& m_context;
    QLabel* m_label;
    QComboBox* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* m_timer;
    std::vector<Item> m_items;
    int m_portId = 0;
    bool m_filling = false;
};

} // namespace kpt740
