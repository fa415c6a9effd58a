#pragma once

#include "config/Configuration.h"
#include "core/Messages.h"
#include "core/RadioImage.h"

#include <string>
#include <vector>

namespace kpt740 {

class LanguageText;

enum class DiffKind {
    Band,           // the band differs
    ChannelAdded,   // a channel only the second configuration has
    ChannelRemoved, // a channel only the first configuration has
    Changed,        // a control of a dialog shows something else
    Unshown,        // a record differs in values its dialog does not show
};

// One difference between two configurations, in the texts the dialogs show.
struct DiffLine {
    DiffKind kind = DiffKind::Changed;
    // The channel ("CH 11", as the grid's channel column names it) or the dialog (its caption),
    // with the grid entry or the framed panel where the control stands ("2Tone, No. 3").
    std::string where;
    // The control's label (empty for a control without one, and for added, removed and unshown
    // lines).
    std::string label;
    // What the control shows in the first and in the second configuration (empty where the
    // control is not shown); for an added or removed channel, its receive frequency and name.
    std::string before;
    std::string after;
    // The whole line as the command line prints it: "CH 11: RX Freq (MHz): 400.00000 →
    // 401.00000", "CH 12 added (...)".
    std::string text;
    bool operator==(const DiffLine&) const = default;
};

// What changes from `before` to `after`: the band; the channels added, removed and changed, in
// channel order (each changed control of the channel dialog as its own line); then every
// changed control of the other dialogs by its label, dialog by dialog in the order of the
// printed report (optional features, DTMF, 2-Tone, 5-Tone, communication book, alert), scan
// last. A record whose dialog shows the same for both but whose stored values differ gives one
// Unshown line. Each configuration is shown for its own band; labels and words come from
// `text`. Empty when the two configurations show and hold the same.
std::vector<DiffLine> DiffConfigurations(const Configuration& before, const Configuration& after,
                                         const LanguageText& text);

// The configuration a read gives for an image from a radio of that band: every decoder on a
// new configuration, then the repair of what no encoder takes. What the radio does not store
// of a channel is the same for every channel (as in the default VFO), wherever it lands.
Configuration ConfigurationFromImage(const RadioImage& image, int bandCode);

// What a radio holds after the configuration is written to it and read back: the repair a
// write makes, the encoders, then ConfigurationFromImage. Compares a configuration with an
// image from a radio on equal terms (members the radio does not store take the values a read
// gives them).
Configuration ConfigurationAsRadioHolds(const Configuration& configuration);

} // namespace kpt740

namespace kpt740::builtin {

inline constexpr BuiltInText kDiffBand{"Band", "频段", "頻段"};
inline constexpr BuiltInText kDiffAdded{"%1 added (%2)", "%1 新增（%2）", "%1 新增（%2）"};
inline constexpr BuiltInText kDiffRemoved{"%1 removed (%2)", "%1 删除（%2）", "%1 刪除（%2）"};
inline constexpr BuiltInText kDiffUnshown{"%1: stored values differ that the dialog does not show",
                                          "%1：存储的数值不同（对话框中不显示这些数值）",
                                          "%1：儲存的數值不同（對話方塊中不顯示這些數值）"};

} // namespace kpt740::builtin
