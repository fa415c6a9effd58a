#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kpt740 {

// The modal progress window of a read or a write: a bar from 0 to 100, the label "Completion
// percentage:", the percentage and a Cancel button. Cancel, Escape and the window's close box
// ask the link to stop (cancelRequested); the window itself stays until the link closes it.
class ProgressWindow final : public QDialog {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Shows the window modal with its title, label and Cancel caption, the bar at 0 and "0%".
    void begin(const QString& title, const QString& label, const QString& cancelCaption);
    // Bar := percent, percentage label := percent followed by "%".
    void SetProgressValue(int percent);
    // Lets the window close and hides it.
    void finish();

    bool running() const { return m_running; }
    int value() const;
    QString percentageText() const;
    QString labelText() const;
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // The user wants the exchange stopped (asked once per exchange).
    void cancelRequested();

public slots:
    // Escape: the same as Cancel while the exchange runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void requestCancel();

    QProgressBar* m_bar;
    QLabel* m_label;
    QLabel* m_percentage;
    QPushButton* m_cancel;
    bool m_running = false;
    bool m_cancelRequested = false;
};

} // namespace kpt740
