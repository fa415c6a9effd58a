/*
 * Times the channel grid redraw, the full report's collection and PDF layout, and the start-up up
 * to the shown main window, each with every channel position filled. The grid and report
 * benchmarks build an AppContext from BenchEnvironment, run the start-up sequence, then replace
 * the working channel table before timing. The start-up benchmark builds a whole Application in
 * each iteration. main sets up the platform and the QApplication before any benchmark runs,
 * because every benchmark creates widgets or Qt objects.
 */
#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SplashWindow.h"
#include "app/StartUp.h"
#include "features/channels/ChannelGridView.h"
#include "print/ReportJob.h"
#include "print/ReportPrinter.h"

#include <QApplication>
#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace kpt740 {
namespace {

// The program folder of the build tree, with the language files copied beside the program.
AppEnvironment BenchEnvironment() {
    // All runs share one scratch folder; create_directories does nothing when it already exists.
    const auto scratch = std::filesystem::temp_directory_path() / "kpt740-app-bench";
    std::filesystem::create_directories(scratch);
    AppEnvironment env;
    env.programFolder = KPT740_BENCH_PROGRAM_FOLDER;
    env.userFolder = scratch / "user";
    env.prompter = std::make_shared<QueuedPrompter>();
    // With no writable program file, every settings write falls through to the per-user copy under
    // scratch/user, so the build tree's settings file stays untouched.
    env.canWrite = [](const std::filesystem::path&) { return false; };
    const QString placement = QString::fromStdString((scratch / "placement.ini").string());
    // The window placement goes to an INI file in the scratch folder instead of the platform's
    // per-user store; each call opens a new QSettings on the captured path.
    env.placementStore = [placement] {
        return std::make_unique<QSettings>(placement, QSettings::IniFormat);
    };
    return env;
}

// Empties the table, then appends one in-use record for each position from 1 to kChannelSlots,
// with field values that change with the position so rows differ.
void FillAllPositions(ChannelTable& table) {
    table = ChannelTable{};
    for (int p = 1; p <= kChannelSlots; ++p) {
        ChannelRecord r = BlankChannel(p);
        r.InUse = 1;
        char rx[16];
        // A nine-digit, zero-padded frequency text: position 1 gives 40001250, written as
        // "040001250".
        std::snprintf(rx, sizeof rx, "%09d", 40000000 + p * 1250);
        r.RxFrequency = std::string(rx);
        r.Offset = "000500000";
        r.Name = "CH" + std::to_string(p);
        r.ShiftDirection = static_cast<std::int16_t>(p % 3);
        r.StepIndex = static_cast<std::int16_t>(p % 9);
        r.TxPower = static_cast<std::int16_t>(p % 3);
        r.DecodeToneType = static_cast<std::int16_t>(p % 3);
        // The remainder keeps the index in 0..50.
        r.DecodeToneCtcss = static_cast<std::int16_t>(p % 51);
        r.DecodeToneDcs = static_cast<std::int16_t>(p * 2);
        r.EncodeToneType = static_cast<std::int16_t>((p + 1) % 3);
        r.EncodeToneDcs = static_cast<std::int16_t>(p);
        r.Signalling = static_cast<std::int16_t>(p % 4);
        r.FiveToneEntry = static_cast<std::int16_t>(p % 100);
        table.append(r);
    }
}

// The full redraw of the channel grid with every position filled.
void ShowListByData203Channels(benchmark::State& state) {
    AppContext context(BenchEnvironment());
    RunStartUpSequence(context);
    FillAllPositions(context.workspace.working.Channels);
    // Showing the window and processing events once, before the loop, keeps the first layout and
    // show out of the timed part.
    MainWindow window(context);
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.ShowListByData();
    }
    // The row count reported beside the time is the table's Count after the fill.
    state.counters["rows"] = static_cast<double>(context.workspace.working.Channels.Count);
}
BENCHMARK(ShowListByData203Channels)->Unit(benchmark::kMillisecond);

// The same, including the repaint of the visible part of the grid.
void ShowListByDataAndPaint(benchmark::State& state) {
    AppContext context(BenchEnvironment());
    RunStartUpSequence(context);
    FillAllPositions(context.workspace.working.Channels);
    MainWindow window(context);
    window.resize(1200, 800);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.ShowListByData();
        // repaint paints at once, unlike update, so the painting of the first grid's visible rows
        // falls inside the timed loop.
        window.grid(0)->viewport()->repaint();
    }
}
BENCHMARK(ShowListByDataAndPaint)->Unit(benchmark::kMillisecond);

// What the report prints, every item ticked, every channel position in use: the rows of what
// each dialog shows, one block per channel.
void CollectFullReport(benchmark::State& state) {
    AppContext context(BenchEnvironment());
    RunStartUpSequence(context);
    FillAllPositions(context.workspace.working.Channels);
    PrintSelection all{};
    // Value-initialised and then filled with true, so every report item is ticked.
    all.fill(true);
    NullMessageSink sink;
    for (auto _ : state) {
        // Keeps the collected document from being discarded as unused.
        benchmark::DoNotOptimize(CollectReportDocument(context.workspace, context.text, sink, all));
    }
}
BENCHMARK(CollectFullReport)->Unit(benchmark::kMillisecond);

// The same document laid out into a PDF file (41 channel pages and the other sections).
void FullReportToPdf(benchmark::State& state) {
    AppContext context(BenchEnvironment());
    RunStartUpSequence(context);
    FillAllPositions(context.workspace.working.Channels);
    PrintSelection all{};
    all.fill(true);
    NullMessageSink sink;
    // Collected once, outside the loop, so only the layout into the PDF is timed.
    const ReportDocument document =
        CollectReportDocument(context.workspace, context.text, sink, all);
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Each iteration overwrites the same file in the temporary folder, which is removed with
        // dir. A missing result is counted as -1 pages, and the counter keeps the last iteration's
        // value.
        pages = PrintReportToPdf(ReportPrinter(), document, path).value_or(-1);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(FullReportToPdf)->Unit(benchmark::kMillisecond);

// The whole job: collecting the document and laying it out into a PDF file.
void CollectAndPrintFullReport(benchmark::State& state) {
    AppContext context(BenchEnvironment());
    RunStartUpSequence(context);
    FillAllPositions(context.workspace.working.Channels);
    PrintSelection all{};
    all.fill(true);
    NullMessageSink sink;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        // Unlike FullReportToPdf, the collection is inside the loop and is timed together with the
        // layout.
        const ReportDocument document =
            CollectReportDocument(context.workspace, context.text, sink, all);
        pages = PrintReportToPdf(ReportPrinter(), document, path).value_or(-1);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(CollectAndPrintFullReport)->Unit(benchmark::kMillisecond);

// From the start of the program to the main window shown, without the splash's wait.
void StartUpToMainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        AppEnvironment env = BenchEnvironment();
        // Without the splash wait, the time is the start-up work alone.
        env.splashMilliseconds = 0;
        auto application = std::make_unique<Application>(std::move(env));
        QEventLoop loop;
        // The loop ends when the application signals that the main window is shown.
        QObject::connect(application.get(), &Application::mainWindowShown, &loop,
                         &QEventLoop::quit);
        application->start();
        // When the window was already shown during start(), the signal has been emitted already
        // and exec would never return, so the loop is skipped.
        if (application->mainWindowShowCount() == 0) {
            loop.exec();
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(application->mainWindow());
        // The teardown of the application is kept out of the timing.
        state.PauseTiming();
        application.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToMainWindowShown)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kpt740

int main(int argc, char** argv) {
    // Unless a platform is chosen in the environment, the offscreen one lets the widgets run
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Standard locations point to test folders, so the runs leave the user's real data alone.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    // Removes the benchmark options from the arguments before the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
