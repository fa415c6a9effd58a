#pragma once

#include "config/ConfigurationRepair.h"

#include <string>
#include <vector>

class QWidget;

namespace kpt740 {

class LanguageText;
class UiContext;
class Prompter;

// Tells the user, in one message, what a read from the radio had to repair (nothing is shown
// when nothing was repaired).
void ShowRadioRepairs(QWidget* parent, UiContext& context, const std::vector<Repair>& repairs);

// Asks whether the values a file brings, listed by record and member, may be repaired. True
// when there is nothing to repair or the user chose OK; false for Cancel.
bool ConfirmFileRepairs(QWidget* parent, const LanguageText& text, Prompter& prompter,
                        const std::vector<Repair>& repairs);

// The same question for a data file and its channel file about to be opened; a file that
// cannot be read asks nothing (opening it reports the error).
bool ConfirmDataFileRepairs(QWidget* parent, UiContext& context, const std::string& path);

} // namespace kpt740
