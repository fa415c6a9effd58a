/*
 * Tries an encoder on a scratch image to see whether it accepts a record, and words the warnings
 * shown when OK refuses a box.
 */
#include "ui/EncoderChecks.h"

#include "core/RadioImage.h"
#include "ui/BuiltInTexts.h"
#include "ui/Localisation.h"
#include "ui/Prompter.h"

namespace kpt740 {

bool EncoderAccepts(const std::function<void(RadioImage&, EncodeContext&)>& encode) {
    RadioImage image;
    BlankImage(image);
    NullMessageSink sink;
    EncodeContext context(sink);
    encode(image, context);
    // The verdict is context.ok(). The sink drops the encoder's messages and the image goes out of
    // scope, so nothing reaches the configuration.
    return context.ok();
}

void TellRefusal(Prompter& prompter, const LanguageText& text, QWidget* parent,
                 const BoxRefusal& refusal) {
    // The four values are, in order, the box, its value, the characters it accepts and its count
    // limit.
    prompter.tell(parent,
                  BuiltIn(text, builtin::kBoxValueRefused)
                      .arg(refusal.name, refusal.value, BuiltIn(text, refusal.takes),
                           QString::number(refusal.limit)),
                  MessageIcon::Warning);
}

void TellNotAFrequency(Prompter& prompter, const LanguageText& text, QWidget* parent,
                       const QString& boxName, const QString& value) {
    prompter.tell(parent, BuiltIn(text, builtin::kNotAFrequency).arg(boxName, value),
                  MessageIcon::Warning);
}

} // namespace kpt740
