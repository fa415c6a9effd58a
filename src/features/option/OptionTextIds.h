#pragma once

#include <array>

namespace kpt740 {

// Text ids of the optional-features dialog, shared by the dialog and the rows of what it shows.
constexpr int kCaptionId = 1701;
constexpr int kChannelList = 2;
constexpr int kPasswordLabelId = 1738;
constexpr int kWelcomeLabelId = 1739;

} // namespace kpt740
