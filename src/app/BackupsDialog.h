#pragma once

#include "files/BackupStore.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace kpt740 {

class AppContext;

// File > Backups: the images kept from the radios read, newest first, one row each with the
// radio's serial number, the time of the read, the model and the band. The user opens one as
// the configuration or writes it back to a radio; the dialog only says which and what.
class BackupsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Choice { None, Open, Write };

    BackupsDialog(AppContext& context, const BackupStore& store, QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }
    // The backup of the chosen row (none after Close).
    std::optional<Backup> chosen() const;
    QTreeWidget* list() const { return m_list; }
    const std::vector<Backup>& backups() const { return m_backups; }

private:
    void finish(Choice choice);

    std::vector<Backup> m_backups;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_write = nullptr;
    Choice m_choice = Choice::None;
};

} // namespace kpt740
