#pragma once

#include <array>

namespace kpt740 {

// Text ids and sizes of the 2-Tone dialog, shared by the dialog and the rows of what it shows.
constexpr int kCaptionKey = 60051;
constexpr std::array<int, 3> kTimeKeys{60045, 60046, 60047};
constexpr int kTime4Key = 60048;
constexpr int kFormatKey = 60049;
constexpr int kResponseKey = 60050;
constexpr std::array<int, 4> kHeaderKeys{60053, 60054, 60055, 60304};
constexpr int kHertzKey = 60056;
constexpr std::array<int, 3> kResponseKeys{60057, 60058, 60059};
constexpr int kIntervalKey = 60307;
constexpr int kSideToneKey = 60312;
constexpr std::array<char, 4> kToneBoxNames{'A', 'B', 'C', 'D'};

} // namespace kpt740
