#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace kpt740 {

// The help page that explains a window, by the window's object name ("FrmCHEdit" ->
// "channeledit.html"); the page of the main window for any window without one of its own.
QString HelpPageOf(const QString& windowName);

// F1 anywhere in the program: asks for the help of the window in front, the one whose widget
// receives the key. Installed on the application.
class HelpKeyFilter final : public QObject {
    Q_OBJECT
public:
    using Show = std::function<void(QWidget* window)>;
    HelpKeyFilter(Show show, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Show m_show;
};

} // namespace kpt740
