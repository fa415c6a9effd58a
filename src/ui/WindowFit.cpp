#include "ui/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kpt740 {

namespace {

// The fewest text lines a scrolling body keeps when its dialog shrinks.
constexpr int kMinimumBodyLines = 6;

// Fits its window to the screen each time the window is shown by the program.
class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(QStringLiteral("ScreenFit"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before a dialog centres itself over its parent, so it is
        // centred with the size it will have.
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) {
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        // A window the program has not sized itself wants its preferred size; the automatic
        // size a window gets when first shown is bounded by a share of the screen, not by
        // what is on the screen, and is not used.
        QSize wanted =
            m_window->testAttribute(Qt::WA_Resized) ? m_window->size() : m_window->sizeHint();
        if (QLayout* layout = m_window->layout();
            layout != nullptr && layout->hasHeightForWidth()) {
            wanted.setHeight(
                std::max(wanted.height(), layout->totalHeightForWidth(wanted.width())));
        }
        const QSize room = RoomOnScreen(m_window).size();
        const QSize fitted = wanted.boundedTo(room)
                                 .expandedTo(m_window->minimumSizeHint())
                                 .expandedTo(m_window->minimumSize());
        if (fitted != m_window->size()) {
            const bool resized = m_window->testAttribute(Qt::WA_Resized);
            m_window->resize(fitted);
            // Still the window's own size: the next show fits it anew.
            m_window->setAttribute(Qt::WA_Resized, resized);
        }
    }

    QWidget* m_window;
};

} // namespace

FormScrollArea::FormScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
}

int FormScrollArea::scrollBarExtent() const {
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()) +
           style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, this);
}

bool FormScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The body's size changes with what it shows (controls shown and hidden); the dialog's
    // layout then asks the area again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

QSize FormScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (content == nullptr) {
        return QScrollArea::sizeHint();
    }
    const int frame = 2 * frameWidth();
    return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(frame, frame);
}

QSize FormScrollArea::minimumSizeHint() const {
    const QWidget* content = widget();
    if (content == nullptr) {
        return QScrollArea::minimumSizeHint();
    }
    const int frame = 2 * frameWidth();
    const QSize least = content->minimumSizeHint();
    const int lines = fontMetrics().lineSpacing() * kMinimumBodyLines;
    return {least.width() + scrollBarExtent() + frame, std::min(least.height(), lines) + frame};
}

FormScrollArea* ScrollingBody(QLayout* content, QWidget* parent) {
    auto* area = new FormScrollArea(parent);
    area->setObjectName(QStringLiteral("ScrollingBody"));
    auto* body = new QWidget(area);
    body->setObjectName(QStringLiteral("ScrollingBodyContent"));
    body->setLayout(content);
    area->setWidget(body);
    return area;
}

QRect RoomOnScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect free = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const int border = kWindowFrameAllowance.width() / 2;
    const int title = kWindowFrameAllowance.height() - border;
    return free.adjusted(border, title, -border, -border);
}

void KeepOnScreen(QWidget* window) {
    window->installEventFilter(new ScreenFit(window));
}

} // namespace kpt740
