#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <gtest/gtest.h>

// The windows' fit tests run on one offscreen screen of the size the run names in
// KPT740_TEST_SCREEN: "<width>x<height>@<dpi>" in device pixels, the dpi giving the desktop's
// scale (96 is 100 %, 144 is 150 %); without it, the smallest screen the program is made for.
// The screen is built before the application object.
int main(int argc, char** argv) {
    QString screen = QString::fromLocal8Bit(qgetenv("KPT740_TEST_SCREEN"));
    if (screen.isEmpty()) {
        screen = QStringLiteral("1280x900@144");
    }
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)@(\\d+)$")).match(screen);
    if (!match.hasMatch()) {
        std::fprintf(stderr, "KPT740_TEST_SCREEN must be <width>x<height>@<dpi>\n");
        return 2;
    }
    // The platform takes the screen's size in logical pixels, the device pixel ratio beside it.
    const double scale = match.captured(3).toDouble() / 96.0;
    const int width = qRound(match.captured(1).toDouble() / scale);
    const int height = qRound(match.captured(2).toDouble() / scale);
    const QString config =
        QStringLiteral("{\"screens\": [{\"name\": \"small\", \"x\": 0, \"y\": 0, "
                       "\"width\": %1, \"height\": %2, \"logicalDpi\": 96, "
                       "\"logicalBaseDpi\": 96, \"dpr\": %3}]}")
            .arg(width)
            .arg(height)
            .arg(scale);
    // One file per run: runs side by side must not read each other's half-written file.
    QTemporaryFile out(QDir::temp().filePath(QStringLiteral("kpt740-screen-XXXXXX.json")));
    if (!out.open() || out.write(config.toUtf8()) < 0 || !out.flush()) {
        std::fprintf(stderr, "cannot write the screen's file\n");
        return 2;
    }
    const QString file = out.fileName();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
