#pragma once

#include <array>

namespace kpt740 {

// Text ids of the DTMF dialog's captions, shared by the dialog and the rows of what it shows.
constexpr int kSeparatorText = 1604;
constexpr int kGroupText = 1605;
constexpr int kDecodeResponseText = 1606;
constexpr int kFirstDigitDelayText = 1607;
constexpr int kPreSendDelayText = 1608;
constexpr int kResetTimeText = 1609;
constexpr int kPostSendDelayText = 1610;
constexpr int kPauseTimeText = 1611;
constexpr int kSideToneText = 1612;
constexpr int kAniText = 1740;
constexpr int kSendTimeText = 1741;
constexpr int kOwnIdText = 3002;
constexpr int kBeginKey = 60302;
constexpr int kEndKey = 60303;
constexpr int kKillKey = 60069;
constexpr int kStunKey = 60093;
constexpr int kGroupListBase = kFirstDtmfLetter - 1;

} // namespace kpt740
