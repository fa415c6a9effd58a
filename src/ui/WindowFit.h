#pragma once

#include <QRect>
#include <QScrollArea>
#include <QSize>

class QLayout;
class QWidget;

namespace kpt740 {

// What the desktop adds around a window's client area (title bar and borders), kept free when a
// window is fitted to the screen; the exact frame is known only once the window is shown.
inline constexpr QSize kWindowFrameAllowance{16, 48};

// A scroll area for the body of a dialog. It asks for the whole size of what it holds, so the
// dialog opens without scroll bars where the screen has room, but lets the dialog shrink to a
// few rows where the screen is small. It never scrolls sideways while it has its minimum width:
// that leaves room for the vertical scroll bar.
class FormScrollArea final : public QScrollArea {
    Q_OBJECT
public:
    explicit FormScrollArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int scrollBarExtent() const;
};

// Puts `content` (a layout) into a new FormScrollArea owned by `parent` and returns the area.
FormScrollArea* ScrollingBody(QLayout* content, QWidget* parent);

// The room on the screen of `window` for its client area: the screen's free area less the frame
// the desktop adds.
QRect RoomOnScreen(const QWidget* window);

// Keeps a top-level window on its screen: whenever it is shown it takes its preferred size,
// bounded by the room on the screen (but never below its minimum size), so its buttons stay
// reachable on a small or scaled screen.
void KeepOnScreen(QWidget* window);

} // namespace kpt740
