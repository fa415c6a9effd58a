#pragma once

#include <QChar>
#include <vector>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace kpt740 {

// Sizes a text box to hold `characters` characters as wide as `sample` (a digit for numbers,
// "W" for free text), so a short field is no wider than what it can hold.
void SizeToCharacters(QLineEdit* box, int characters, QChar sample = QLatin1Char('0'));

// Gives the controls of one form column one width, the widest they ask for, so the column has
// one straight right edge instead of ragged ones. Lists are measured by their longest item, and
// keep fitting it when their items change.
void ShareWidth(const std::vector<QWidget*>& controls);

// Lines up a form inside a frame with the form the frame stands below, in the same layout
// column: both label columns (column 0) take the widest label of the two, the outer one widened
// by the frame's border and margin, so the fields of both start at one edge. Call it once the
// labels have their texts.
void AlignLabelColumns(QGridLayout* outer, QGridLayout* inner, const QWidget* frame);

} // namespace kpt740
