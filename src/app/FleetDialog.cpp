/*
 * Writes the working configuration to several radios at once from a window of port rows. Write or
 * Retry collects row indexes, and start() hands them to a fresh FleetSession. m_sessionRows is
 * kept so that the i-th job of the session maps back to its row. The session reports through the
 * RadioJobObserver overrides, which rowOf() routes to rows, and through a finished handler that
 * sets the tally and emits allEnded(). updateButtons() keeps every button and check box in step
 * with m_running and each row's ran and succeeded flags.
 */
#include "app/FleetDialog.h"

#include "app/AppContext.h"
#include "app/ExchangeTexts.h"
#include "link/FleetTexts.h"
#include "link/SerialPorts.h"
#include "link/qt/FleetSession.h"
#include "ui/Localisation.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace kpt740 {

namespace {

// The width of a text in a fixed-pitch table: Chinese characters take two columns.
qsizetype ColumnsOf(const QString& text) {
    // Each code unit from 0x1100 up counts as two columns and every one below as one: "COM3" is 4
    // columns, and two Chinese characters are also 4.
    qsizetype columns = 0;
    for (const QChar c : text) {
        columns += c.unicode() >= 0x1100 ? 2 : 1;
    }
    return columns;
}

// "m:ss.t".
QString Duration(long long milliseconds) {
    // Minutes, zero-padded seconds and tenths: 83456 ms gives 83456/60000 = 1, (83456/1000)%60 =
    // 23 and (83456%1000)/100 = 4, shown as "1:23.4".
    return QStringLiteral("%1:%2.%3")
        .arg(milliseconds / 60000)
        .arg((milliseconds / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg((milliseconds % 1000) / 100);
}

} // namespace

FleetDialog::FleetDialog(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("FrmFleet"));
    const LanguageText& text = context.text;
    setWindowTitle(BuiltIn(text, builtin::kFleetTitle));

    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(BuiltIn(text, builtin::kFleetIntro), this);
    intro->setObjectName(QStringLiteral("LabelIntro"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    // Rows are made only here, one per port listed when the dialog opens.
    for (const ListedPort& port : context.ports().ports()) {
        Row row;
        row.port = port;
        row.box =
            new QCheckBox(QString::fromStdString(PortListText(
                              {port.number, port.device, port.description, port.serialNumber})),
                          this);
        row.box->setObjectName(QStringLiteral("CheckPort%1").arg(port.number));
        row.bar = new QProgressBar(this);
        row.bar->setObjectName(QStringLiteral("ProgressPort%1").arg(port.number));
        // A 0..1 range at value 0 shows an empty bar until the session reports a block count.
        row.bar->setRange(0, 1);
        row.bar->setValue(0);
        row.outcome = new QLabel(this);
        row.outcome->setObjectName(QStringLiteral("OutcomePort%1").arg(port.number));
        row.outcome->setMinimumWidth(TwipsToPixels(this, 3000));
        // The grid line is the index the row is about to get in m_rows, so grid line i and
        // m_rows[i] always describe the same port.
        const int line = static_cast<int>(m_rows.size());
        grid->addWidget(row.box, line, 0);
        grid->addWidget(row.bar, line, 1);
        grid->addWidget(row.outcome, line, 2);
        // Ticking or unticking a box re-evaluates whether Write can be pressed.
        connect(row.box, &QCheckBox::toggled, this, &FleetDialog::updateButtons);
        m_rows.push_back(std::move(row));
    }
    layout->addLayout(grid);
    m_tally = new QLabel(this);
    m_tally->setObjectName(QStringLiteral("LabelTally"));
    // With no ports there are no boxes to tick, so Write stays disabled and the tally explains
    // why.
    if (m_rows.empty()) {
        m_tally->setText(BuiltIn(text, builtin::kFleetNoPorts));
    }
    layout->addWidget(m_tally);

    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const BuiltInText& caption) {
        auto* made = new QPushButton(BuiltIn(text, caption), this);
        made->setObjectName(QString::fromLatin1(name));
        // Not auto-default, so Enter in the dialog does not press whichever button has focus.
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    m_write = button("CommandWrite", builtin::kFleetWrite);
    m_stop = button("CommandStop", builtin::kFleetStop);
    m_retry = button("CommandRetry", builtin::kFleetRetry);
    m_copy = button("CommandCopy", builtin::kFleetCopy);
    buttons->addStretch();
    m_close = button("CommandClose", builtin::kFleetClose);
    layout->addLayout(buttons);
    connect(m_write, &QPushButton::clicked, this, &FleetDialog::writeTicked);
    connect(m_stop, &QPushButton::clicked, this, &FleetDialog::stop);
    connect(m_retry, &QPushButton::clicked, this, &FleetDialog::retryFailed);
    connect(m_copy, &QPushButton::clicked, this, &FleetDialog::copySummary);
    // Close goes through reject(), which is refused while a session runs.
    connect(m_close, &QPushButton::clicked, this, &FleetDialog::reject);
    updateButtons();
}

FleetDialog::~FleetDialog() {
    // The observer and finished handler are detached before stop(), so the stopping session has no
    // handler left that leads back into this dialog as it is destroyed.
    if (m_session) {
        m_session->setObserver(nullptr);
        m_session->setFinishedHandler(nullptr);
        m_session->stop();
    }
}

// With nothing ticked, only the tally message changes and no session starts.
void FleetDialog::writeTicked() {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].box->isChecked()) {
            rows.push_back(i);
        }
    }
    if (rows.empty()) {
        m_tally->setText(BuiltIn(m_context.text, builtin::kFleetNothingTicked));
        return;
    }
    start(rows);
}

// Takes every row whose last write ran and failed. The flags stay until the row is written again,
// so the rows of an earlier run still count.
void FleetDialog::retryFailed() {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].ran && !m_rows[i].succeeded) {
            rows.push_back(i);
        }
    }
    if (!rows.empty()) {
        start(rows);
    }
}

void FleetDialog::stop() {
    if (m_running && m_session) {
        m_session->stop();
    }
}

void FleetDialog::start(const std::vector<std::size_t>& rows) {
    // A second Write or Retry while one runs is ignored.
    if (m_running) {
        return;
    }
    // The session of the last run goes first: it still holds its ports' handles.
    m_session = std::make_unique<FleetSession>(PortMapResolver(m_context.settings.fileInUse()));
    m_session->setObserver(this);
    // Jobs are added in the order of `rows`, so job i of the session belongs to
    // m_rows[m_sessionRows[i]]; rowOf() depends on this.
    m_sessionRows = rows;
    RadioJobOptions options;
    options.password = m_context.password;
    for (const std::size_t index : rows) {
        Row& row = m_rows[index];
        // The row's earlier outcome is cleared so that a retry starts from "Waiting" with an empty
        // bar.
        row.ran = true;
        row.succeeded = false;
        row.result.clear();
        row.serial.clear();
        row.bar->setRange(0, 1);
        row.bar->setValue(0);
        row.outcome->setText(BuiltIn(m_context.text, RadioStageText(RadioStage::Waiting)));
        // Each radio gets its own copy of the working configuration as it is now.
        m_session->add({row.port.number, {}}, m_context.workspace, RadioTask::Write, options);
    }
    // Running is set before the session starts, so the buttons are already locked when the first
    // callbacks arrive.
    m_running = true;
    m_tally->clear();
    updateButtons();
    m_session->setFinishedHandler([this] { sessionFinished(); });
    m_session->start();
}

void FleetDialog::sessionFinished() {
    // Only the rows of this session are counted: with 4 rows written and 3 succeeding, the tally
    // reads 3 of 4 whatever earlier runs did.
    m_running = false;
    const auto succeeded = std::count_if(m_sessionRows.begin(), m_sessionRows.end(),
                                         [this](std::size_t i) { return m_rows[i].succeeded; });
    m_tally->setText(
        BuiltIn(m_context.text, builtin::kFleetTally).arg(succeeded).arg(m_sessionRows.size()));
    updateButtons();
    emit allEnded();
}

void FleetDialog::updateButtons() {
    // While running, only Stop is enabled. Otherwise Write needs a ticked box, Retry needs a
    // failed row, and Copy needs any row that ran. The check boxes are locked during a run so the
    // selection cannot change under the session.
    const bool ticked =
        std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.box->isChecked(); });
    const bool failed = std::any_of(m_rows.begin(), m_rows.end(),
                                    [](const Row& r) { return r.ran && !r.succeeded; });
    const bool ran = std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.ran; });
    m_write->setEnabled(!m_running && ticked);
    m_stop->setEnabled(m_running);
    m_retry->setEnabled(!m_running && failed);
    m_copy->setEnabled(!m_running && ran);
    m_close->setEnabled(!m_running);
    for (const Row& row : m_rows) {
        row.box->setEnabled(!m_running);
    }
}

// Empty until the first Write or Retry; port numbers follow the session's job order.
std::vector<int> FleetDialog::lastRun() const {
    std::vector<int> numbers;
    for (const std::size_t index : m_sessionRows) {
        numbers.push_back(m_rows[index].port.number);
    }
    return numbers;
}

// Matches the job by address against each job of the current session. The loop stops at the
// shorter of the session and m_sessionRows, and the result is null when there is no session or the
// job is not one of its jobs.
FleetDialog::Row* FleetDialog::rowOf(const RadioJob& job) {
    if (!m_session) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_session->size() && i < m_sessionRows.size(); ++i) {
        if (&m_session->job(i) == &job) {
            return &m_rows[m_sessionRows[i]];
        }
    }
    return nullptr;
}

void FleetDialog::stageStarted(const RadioJob& job, RadioStage stage) {
    if (Row* row = rowOf(job)) {
        row->outcome->setText(BuiltIn(m_context.text, RadioStageText(stage)));
        // A new stage restarts the bar at empty until its own block count arrives.
        row->bar->setRange(0, 1);
        row->bar->setValue(0);
    }
}

void FleetDialog::blocksDone(const RadioJob& job, std::size_t done, std::size_t total) {
    // A total of 0 is ignored, so the bar never gets an empty range. done is clamped to total so
    // the value stays inside the range.
    if (Row* row = rowOf(job); row != nullptr && total > 0) {
        row->bar->setRange(0, static_cast<int>(total));
        row->bar->setValue(static_cast<int>(std::min(done, total)));
    }
}

void FleetDialog::jobFinished(const RadioJob& job) {
    Row* row = rowOf(job);
    if (row == nullptr) {
        return;
    }
    // The outcome is copied out of the job so the summary still has it after the session is
    // replaced. Only success fills the bar; a failed row keeps the progress it reached.
    row->succeeded = job.result().success;
    row->device = job.device();
    row->serial = job.serialNumber();
    row->result = RadioResultText(job, m_context.languageIndex());
    row->elapsedMs = job.result().elapsedMs;
    row->outcome->setText(QString::fromStdString(row->result));
    if (row->succeeded) {
        row->bar->setRange(0, 1);
        row->bar->setValue(1);
    }
}

// One line per row that ran, after a header line. Empty strings show as "-", and each column is
// padded to its widest cell, counting columns with ColumnsOf.
QString FleetDialog::summaryText() const {
    using namespace fleettext;
    const LanguageText& text = m_context.text;
    std::vector<std::array<QString, 5>> lines;
    lines.push_back({BuiltIn(text, kPortColumn), BuiltIn(text, kDeviceColumn),
                     BuiltIn(text, kSerialColumn), BuiltIn(text, kResultColumn),
                     BuiltIn(text, kTimeColumn)});
    for (const Row& row : m_rows) {
        if (!row.ran) {
            continue;
        }
        const auto orDash = [](const std::string& value) {
            return value.empty() ? QStringLiteral("-") : QString::fromStdString(value);
        };
        lines.push_back({QString::fromStdString(PortItemText(row.port.number)), orDash(row.device),
                         orDash(row.serial), orDash(row.result), Duration(row.elapsedMs)});
    }
    std::array<qsizetype, 5> widths{};
    for (const auto& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            widths[i] = std::max(widths[i], ColumnsOf(line[i]));
        }
    }
    QString table;
    for (const auto& line : lines) {
        QString shown;
        for (std::size_t i = 0; i < line.size(); ++i) {
            shown += line[i];
            if (i + 1 < line.size()) {
                // Two spaces beyond the widest cell: in a column 6 wide, "COM3" (4 columns) gets 4
                // spaces. The last column gets no padding.
                shown += QString(widths[i] - ColumnsOf(line[i]) + 2, QLatin1Char(' '));
            }
        }
        table += shown + QLatin1Char('\n');
    }
    return table;
}

void FleetDialog::copySummary() {
    QApplication::clipboard()->setText(summaryText());
}

void FleetDialog::reject() {
    // Escape also comes through reject(), so the window cannot be closed while radios are being
    // written.
    if (m_running) {
        return;
    }
    QDialog::reject();
}

} // namespace kpt740
