#include "app/Application.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before the application starts, so that it needs no display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kpt740 %s\n", KPT740_PROGRAM_VERSION);
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(KPT740_PROGRAM_VERSION));
    // The desktop entry the windows belong to (the application id under Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral(KPT740_DESKTOP_ID));
    kpt740::Application program(kpt740::AppEnvironment::Production());
    program.start();
    return QApplication::exec();
}
