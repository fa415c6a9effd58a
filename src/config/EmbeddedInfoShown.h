#pragma once

#include "core/EmbeddedInfo.h"
#include "core/ShownRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace kpt740 {

class LanguageText;

// The embedded version text the embedded-message window shows; fixed, and not the firmware
// version the radio reports.
inline constexpr std::string_view kEmbeddedVersionText = "V1.00";

// The window's caption.
std::string EmbeddedInfoShownTitle(const LanguageText& text);

// What the embedded-message window shows, top to bottom: its ten rows (area code, manufacture
// code, user code, radio type = the product name, the recorded band's plan, serial number, the
// two dates, the version, the repair reason), then the dealer frame's four rows.
std::vector<ShownRow> EmbeddedInfoShownRows(const EmbeddedInfo& info, std::string_view productName,
                                            const LanguageText& text);

} // namespace kpt740
