// The printed report of a rich configuration, in each language, compared line by line with the
// text of the report as it was printed when these files were made (tests/data/report-rich-*.txt).
// The report is made as a user makes it from the outside: `kpt740-cli report` and pdftotext.
// Lines are compared with their runs of blanks taken as one blank: pdftotext places the words
// of a line by their measured positions, so the number of blanks between them says nothing
// about the report's content.
//
// Set KPT740_UPDATE_GOLDEN=1 to write the files anew from the current program instead; review
// the difference before committing it.

#include "files/DataFile.h"
#include "print/RichConfiguration.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kpt740 {
namespace {

QString RunTool(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The embedded message shows the day in the user's short date format; fixed here.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << ' ' << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What changes from run to run is replaced by a fixed mark: the header's date and time, and
// the embedded message's dates (the program makes them from the day it runs).
QString Masked(QString text) {
    static const QRegularExpression stamp(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}\\s+\\d{2}:\\d{2}:\\d{2}"));
    text.replace(stamp, QStringLiteral("YYYY-MM-DD    hh:mm:ss"));
    const QDate today = QDate::currentDate();
    text.replace(today.toString(QStringLiteral("yyyyMMdd")), QStringLiteral("yyyymmdd"));
    text.replace(QLocale::c().toString(today, QLocale::ShortFormat),
                 QStringLiteral("<short date>"));
    text.replace(today.toString(QStringLiteral("MM")) + QStringLiteral("-1-E-1"),
                 QStringLiteral("mm-1-E-1"));
    return text;
}

QStringList Lines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = line.simplified();
    }
    return lines;
}

class ReportGoldenTest : public ::testing::TestWithParam<int> {};

TEST_P(ReportGoldenTest, PrintsWhatItPrintedWhenTheGoldenFileWasMade) {
    const int language = GetParam();
    const QString golden = QStringLiteral(KPT740_TEST_DATA_DIR "/report-rich-%1.txt")
                               .arg(language == 1   ? QStringLiteral("en")
                                    : language == 2 ? QStringLiteral("zh")
                                                    : QStringLiteral("tw"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteConfigurationFiles(dir.filePath(QStringLiteral("rich.dat")).toStdString(),
                                        test::RichConfiguration()));
    RunTool(QStringLiteral(KPT740_CLI),
            {QStringLiteral("report"), QStringLiteral("rich.dat"), QStringLiteral("-o"),
             QStringLiteral("rich.pdf"), QStringLiteral("--language"), QString::number(language),
             QStringLiteral("--program-folder"), QStringLiteral(KPT740_RESOURCES)},
            dir.path());
    const QString text = Masked(RunTool(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("rich.pdf"), QStringLiteral("-")}, dir.path()));
    ASSERT_FALSE(text.isEmpty());

    QFile file(golden);
    if (qEnvironmentVariableIntValue("KPT740_UPDATE_GOLDEN") != 0) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        GTEST_SKIP() << "wrote " << golden.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << golden.toStdString();
    const QStringList expected = Lines(QString::fromUtf8(file.readAll()));
    const QStringList actual = Lines(text);
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        ASSERT_EQ(actual[i].toStdString(), expected[i].toStdString())
            << "line " << i + 1 << " of " << golden.toStdString();
    }
    EXPECT_EQ(actual.size(), expected.size()) << golden.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportGoldenTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == 1   ? std::string("English")
                                    : param.param == 2 ? std::string("SimplifiedChinese")
                                                       : std::string("TraditionalChinese");
                         });

} // namespace
} // namespace kpt740
