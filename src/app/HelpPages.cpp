/*
 * Links F1 to help pages. HelpPageOf maps a window's object name to its page file. HelpKeyFilter,
 * installed on the application, catches plain F1 and hands the window in front to a callback that
 * shows the page.
 */
#include "app/HelpPages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace kpt740 {

QString HelpPageOf(const QString& windowName) {
    static const std::pair<const char*, const char*> pages[] = {
        {"MainWindow", "mainwindow.html"},
        {"FrmCHEdit", "channeledit.html"},
        {"FrmOption", "option.html"},
        {"FrmDTMF", "dtmf.html"},
        {"Frm2Tone", "twotone.html"},
        {"Frm5Tone", "fivetone.html"},
        {"Frm5ToneSpecialCall", "fivetone.html"},
        {"FrmScan", "scan.html"},
        {"FrmAlert", "alert.html"},
        {"FrmCommuBook", "commbook.html"},
        {"FrmPrint", "print.html"},
        {"FrmPort", "port.html"},
        {"FrmPassword", "port.html"},
        {"FrmProgress", "port.html"},
        {"FrmModel", "model.html"},
        {"FrmEMG", "model.html"},
        {"FrmLanguage", "language.html"},
        {"FrmBackups", "backups.html"},
        {"FrmFleet", "fleet.html"},
    };
    // The first matching name wins; several windows share one page, and an unlisted name falls
    // back to the main window's page.
    for (const auto& [name, page] : pages) {
        if (windowName == QLatin1String(name)) {
            return QString::fromLatin1(page);
        }
    }
    return QStringLiteral("mainwindow.html");
}

HelpKeyFilter::HelpKeyFilter(Show show, QObject* parent)
    : QObject(parent), m_show(std::move(show)) {}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // Only F1 without modifiers is taken; Shift+F1 and others pass through. If no window can be
    // found, the key also passes on. Returning true consumes the key so the focused widget does
    // not also receive it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // The key goes to the focus widget of the window in front.
        QWidget* front =
            watched->isWidgetType() ? static_cast<QWidget*>(watched)->window() : nullptr;
        if (front == nullptr) {
            front = QApplication::activeModalWidget();
        }
        if (front == nullptr) {
            front = QApplication::activeWindow();
        }
        if (front != nullptr) {
            m_show(front);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kpt740
