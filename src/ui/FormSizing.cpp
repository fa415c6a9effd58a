#include "ui/FormSizing.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace kpt740 {

namespace {

// The room a line edit leaves on each side of its text inside the frame.
constexpr int kTextMargin = 2;

// The widest item of a grid's label column.
int LabelColumnWidth(const QGridLayout* grid) {
    int widest = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (QLayoutItem* item = grid->itemAtPosition(row, 0); item != nullptr && !item->isEmpty()) {
            widest = std::max(widest, item->sizeHint().width());
        }
    }
    return widest;
}

} // namespace

void SizeToCharacters(QLineEdit* box, int characters, QChar sample) {
    const QFontMetrics metrics = box->fontMetrics();
    const QMargins text = box->textMargins();
    const QMargins contents = box->contentsMargins();
    // The text, the cursor after it, and the margins the box keeps around its text.
    const int width = metrics.horizontalAdvance(QString(characters, sample)) +
                      box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box) +
                      2 * kTextMargin + text.left() + text.right() + contents.left() +
                      contents.right();
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QSize size = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option,
                                                      QSize(width, box->sizeHint().height()), box);
    box->setFixedWidth(size.width());
}

void ShareWidth(const std::vector<QWidget*>& controls) {
    int widest = 0;
    for (QWidget* control : controls) {
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            // Until it is first shown, a list would measure only what it shows.
            list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        }
        control->ensurePolished();
        widest = std::max(widest, control->sizeHint().width());
    }
    for (QWidget* control : controls) {
        control->setMinimumWidth(widest);
    }
}

void AlignLabelColumns(QGridLayout* outer, QGridLayout* inner, const QWidget* frame) {
    const int widest = std::max(LabelColumnWidth(outer), LabelColumnWidth(inner));
    int margin = 0;
    inner->getContentsMargins(&margin, nullptr, nullptr, nullptr);
    const int inset = frame->contentsRect().left() + margin;
    outer->setColumnMinimumWidth(0, widest + inset);
    inner->setColumnMinimumWidth(0, widest);
}

} // namespace kpt740
