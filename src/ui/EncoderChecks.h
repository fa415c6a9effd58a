#pragma once

#include "core/Messages.h"

#include <QString>
#include <functional>

class QWidget;

namespace kpt740 {

class LanguageText;
class Prompter;
class RadioImage;

// Whether an encoder takes a record: `encode` runs on a blank image with its messages dropped.
// Dialogs ask it at OK, one box at a time on a record that differs from an accepted one only in
// that box's field, so that nothing the encoders would refuse at the next write reaches the
// configuration, and the box at fault can be named.
bool EncoderAccepts(const std::function<void(RadioImage&, EncodeContext&)>& encode);

// A box (or grid cell) whose value OK refuses.
struct BoxRefusal {
    QString name;  // the box's label, or the grid's column and entry
    QString value; // what the box holds
    BuiltInText takes;
    int limit = 0;
};

// Tells the user which box holds what and what it takes (built-in texts, in the user's
// language).
void TellRefusal(Prompter& prompter, const LanguageText& text, QWidget* parent,
                 const BoxRefusal& refusal);
// Tells the user that a frequency box holds something that is not a frequency.
void TellNotAFrequency(Prompter& prompter, const LanguageText& text, QWidget* parent,
                       const QString& boxName, const QString& value);

} // namespace kpt740
