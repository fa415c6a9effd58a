#pragma once

#include "app/PortLister.h"
#include "link/RadioJob.h"

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kpt740 {

class AppContext;
class FleetSession;

// Program > Write to several radios: the listed ports as check boxes, one progress bar and one
// outcome per port, and the working configuration written to every ticked radio at once. The
// radios run from the event loop (nothing waits here), so the window stays live while they are
// written; Retry failed writes again only the radios whose last write failed, and Copy summary
// puts a table of the outcomes on the clipboard.
class FleetDialog final : public QDialog, private RadioJobObserver {
    Q_OBJECT
public:
    explicit FleetDialog(AppContext& context, QWidget* parent = nullptr);
    ~FleetDialog() override;

    // Writes the ticked radios; Retry failed writes the radios whose last write failed.
    void writeTicked();
    void retryFailed();
    void stop();
    void copySummary();

    // The outcomes as a table: port, device, serial number, result, time; a header row first.
    QString summaryText() const;
    bool running() const { return m_running; }
    // The ports the last Write or Retry wrote, by number.
    std::vector<int> lastRun() const;
    std::size_t rowCount() const { return m_rows.size(); }
    QCheckBox* portBox(std::size_t row) const { return m_rows[row].box; }
    QProgressBar* progressBar(std::size_t row) const { return m_rows[row].bar; }
    QLabel* outcomeLabel(std::size_t row) const { return m_rows[row].outcome; }

signals:
    // Every radio of the last Write or Retry has ended.
    void allEnded();

protected:
    // Close waits for the radios: a window that runs is not closed.
    void reject() override;

private:
    struct Row {
        ListedPort port;
        QCheckBox* box = nullptr;
        QProgressBar* bar = nullptr;
        QLabel* outcome = nullptr;
        bool ran = false;
        bool succeeded = false;
        std::string device;
        std::string serial;
        std::string result;
        long long elapsedMs = 0;
    };

    void start(const std::vector<std::size_t>& rows);
    void sessionFinished();
    void updateButtons();
    Row* rowOf(const RadioJob& job);

    void stageStarted(const RadioJob& job, RadioStage stage) override;
    void blocksDone(const RadioJob& job, std::size_t done, std::size_t total) override;
    void jobFinished(const RadioJob& job) override;

    AppContext& m_context;
    std::vector<Row> m_rows;
    std::unique_ptr<FleetSession> m_session;
    // The row of each job of the session, in the session's order.
    std::vector<std::size_t> m_sessionRows;
    bool m_running = false;
    QLabel* m_tally = nullptr;
    QPushButton* m_write = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace kpt740
