/*
 * A horizontal splitter whose left pane width is kept between a minimum in twips and a maximum
 * tied to the window's width, with custom handles that do the dragging. Layout positions may reach
 * the window's width less the minimum, while a mouse drag stops at half the window. setPosition
 * and position convert between twips and pixels.
 */
#include "app/TreeSplitter.h"

#include "ui/Localisation.h"

#include <QMouseEvent>
#include <QSplitterHandle>
#include <algorithm>

namespace kpt740 {

namespace {

// Moves the splitter with the mouse, within the drag bounds of its splitter.
class TreeSplitterHandle final : public QSplitterHandle {
public:
    TreeSplitterHandle(Qt::Orientation orientation, TreeSplitter* parent)
        : QSplitterHandle(orientation, parent), m_splitter(parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            // Remembers where inside the handle the press landed, so the handle does not jump to
            // put its left edge under the cursor.
            m_grabOffset = static_cast<int>(event->position().x());
            m_dragging = true;
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
            return;
        }
        // The global position is mapped into the splitter, since event->position() is relative to
        // the handle, which itself moves during the drag.
        const int x = m_splitter->mapFromGlobal(event->globalPosition().toPoint()).x();
        moveSplitter(m_splitter->clampDrag(x - m_grabOffset));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            m_dragging = false;
        }
    }

private:
    TreeSplitter* m_splitter;
    int m_grabOffset = 0;
    bool m_dragging = false;
};

} // namespace

TreeSplitter::TreeSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    setChildrenCollapsible(false);
    setOpaqueResize(true);
}

QSplitterHandle* TreeSplitter::createHandle() {
    return new TreeSplitterHandle(orientation(), this);
}

int TreeSplitter::clampLayout(int pixels) const {
    const int minimum = TwipsToPixels(this, kMinimumTwips);
    // std::max keeps the maximum at least the minimum, as std::clamp needs low <= high, when the
    // window is narrower than twice the minimum.
    const int maximum = std::max(minimum, window()->width() - minimum);
    return std::clamp(pixels, minimum, maximum);
}

int TreeSplitter::clampDrag(int pixels) const {
    const int minimum = TwipsToPixels(this, kMinimumTwips);
    const int maximum = std::max(minimum, window()->width() / 2);
    return std::clamp(pixels, minimum, maximum);
}

int TreeSplitter::position() const {
    // Reports the first pane's pixel width in twips, or 0 when the splitter has no panes.
    return sizes().isEmpty() ? 0 : PixelsToTwips(this, sizes().front());
}

void TreeSplitter::setPosition(int twips) {
    // With fewer than two panes there is no divider to place.
    if (count() < 2) {
        return;
    }
    const int tree = clampLayout(TwipsToPixels(this, twips));
    // Leaves the handle's width out: an 800 px splitter with a 5 px handle and a 200 px tree gives
    // sizes 200 and 595.
    const int total = std::max(0, width() - handleWidth());
    setSizes({tree, std::max(0, total - tree)});
}

} // namespace kpt740
