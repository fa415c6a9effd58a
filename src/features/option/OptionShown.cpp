/*
 * Builds the item texts of the optional-features dialog's lists and turns a settings record into
 * the label and text rows that dialog shows. OptionListItems takes most items from the language
 * file by text id, a few from fixed design texts, and the channel list from the channel table.
 * OptionShownRows walks those lists in order, skips the ones kHiddenLists marks, and reads each
 * list's member through the kListFields pointer table. It then appends the check boxes, the
 * welcome text and the password. kListFields and kHiddenLists must keep the same list order that
 * OptionListItems fills.
 */
#include "features/option/OptionShown.h"

#include "features/option/OptionRules.h"
#include "features/option/OptionTextIds.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {

// For example, list 9 (the tone list) takes label 1711.
constexpr int kFirstListLabelId = 1702; // list i has the label 1702 + i
// Shared "off" item of lists 10, 11, 13, 15 and 16.
constexpr int kOffText = 1755;
constexpr int kMinuteText = 1782;
// Index-matched with kCheckDesignCaptions and kCheckFields: entry i of each belongs to check box
// i.
constexpr std::array<int, 4> kCheckTextIds{1730, 1731, 1732, 1733};
constexpr int kEnableTextId = 1737;

// Captions of the design, shown where the language file has no text.
constexpr std::array<const char*, 4> kCheckDesignCaptions{"功能操作", "内部功能操作", "初始化按键",
                                                          "尾音消除"};
constexpr const char* kEnableDesignCaption = "启用开机密码";
constexpr const char* kPasswordDesignCaption = "开机密码";

// The member each list shows, in list order.
constexpr std::array<std::int16_t OptionSettings::*, kOptionListCount> kListFields{
    &OptionSettings::setting1702,   &OptionSettings::setting1703, &OptionSettings::channelIndex,
    &OptionSettings::setting1705,   &OptionSettings::setting1706, &OptionSettings::setting1707,
    &OptionSettings::setting1708,   &OptionSettings::setting1709, &OptionSettings::setting1710,
    &OptionSettings::toneFrequency, &OptionSettings::setting1712, &OptionSettings::setting1713,
    &OptionSettings::setting1714,   &OptionSettings::setting1715, &OptionSettings::setting1716,
    &OptionSettings::busyMode,      &OptionSettings::setting1718, &OptionSettings::setting1719,
};
// Lists 4, 6, 7, 13 and 15 are marked: they still get items, but OptionShownRows gives them no
// row.
constexpr std::array<bool, kOptionListCount> kHiddenLists{
    false, false, false, false, true, false, true, true,  false,
    false, false, false, false, true, false, true, false, false,
};
// Check boxes 0-3 and the members they show.
constexpr std::array<std::int16_t OptionSettings::*, 4> kCheckFields{
    &OptionSettings::functionOperation, &OptionSettings::internalFunctionOperation,
    &OptionSettings::initKey, &OptionSettings::tailToneElimination};

// An empty language text counts as missing, so the design caption is used instead.
std::string TextOr(const LanguageText& text, int id, const char* design) {
    std::string value = text.other(id);
    return value.empty() ? std::string(design) : value;
}

// Numbers(1, 3, "m") gives "1m", "2m", "3m"; first greater than last gives an empty list.
TextList Numbers(int first, int last, const std::string& suffix = {}) {
    TextList items;
    for (int n = first; n <= last; ++n) {
        items.push_back(std::to_string(n) + suffix);
    }
    return items;
}

// One item per id, in the given order; an empty language text is kept as an empty item, unlike
// TextOr.
TextList Texts(const LanguageText& text, std::initializer_list<int> ids) {
    TextList items;
    for (const int id : ids) {
        items.push_back(text.other(id));
    }
    return items;
}

} // namespace

OptionListTexts OptionListItems(const LanguageText& t, const ChannelTable& channels) {
    OptionListTexts items;
    auto& lists = items.lists;
    lists[0] = Texts(t, {1750, 1751, 1752});
    lists[1] = Texts(t, {1753, 1754});
    // Its items depend on the table, so a position here is not a channelIndex; OptionShownRows
    // looks the channel up by its item instead.
    lists[2] = OptionChannelList(channels);
    lists[3] = Numbers(0, 20);
    lists[4] = Numbers(0, 25);
    lists[5] = Texts(t, {1747, 1748, 1749});
    lists[6] = Texts(t, {1790, 1791, 1792});
    lists[7] = {"0s", "1s", "2s", "3s", "Always"};
    lists[8] = Numbers(1, 32);
    lists[9] = {"1750Hz", "2100Hz", "1000Hz", "1450Hz"};
    // The off item is inserted in front, so position 0 is off and position n shows n minutes.
    lists[10] = Numbers(1, 30, t.other(kMinuteText));
    lists[10].insert(lists[10].begin(), t.other(kOffText));
    lists[11] = Texts(t, {kOffText, 1768, 1769, 1770});
    lists[12] = Texts(t, {1761, 1762});
    lists[13] = Texts(t, {kOffText, 1756});
    lists[14] = Texts(t, {1794, 1795});
    lists[15] = {t.other(kOffText), "Repeater", "Busy"};
    // The design items stand where the language file has no text.
    lists[16] = {TextOr(t, kOffText, "off"), TextOr(t, 3010, "120°"), TextOr(t, 3011, "180°")};
    lists[17] = Texts(t, {1798, 1799});
    // Holds setting1702Extra's items; shown only beside list 0.
    items.extra = Texts(t, {1796, 1797});
    return items;
}

// Indices outside 0 to 17 report false.
bool OptionListHidden(int list) {
    return list >= 0 && list < kOptionListCount && kHiddenLists[static_cast<std::size_t>(list)];
}

std::string OptionShownTitle(const LanguageText& text) {
    return text.other(kCaptionId);
}

std::vector<ShownRow> OptionShownRows(const OptionSettings& settings, const ChannelTable& channels,
                                      const LanguageText& text) {
    // Item lists are rebuilt on every call, so language and channel-table changes show at once.
    const OptionListTexts items = OptionListItems(text, channels);
    // A check row pairs its caption with the built-in ON or OFF text.
    const auto checkRow = [&text](std::string caption, bool checked) {
        return ShownRow{std::move(caption), text.builtIn(checked ? builtin::kOn : builtin::kOff)};
    };
    std::vector<ShownRow> rows;
    for (std::size_t i = 0; i < items.lists.size(); ++i) {
        const TextList& list = items.lists[i];
        // Hidden lists produce no row but the loop still reaches the extra-list check below.
        if (!kHiddenLists[i]) {
            // The channel list shows the item naming the channel; every other list the item
            // at the stored position. Either falls back to the first item.
            const int position = static_cast<int>(i) == kChannelList
                                     ? ShownChannelItem(list, settings.channelIndex)
                                     : settings.*kListFields[i];
            rows.push_back(
                {text.other(kFirstListLabelId + static_cast<int>(i)), ListItemAt(list, position)});
        }
        // The extra row follows list 0's row directly. It has an empty label and appears only when
        // setting1702's load state says it is visible.
        if (i == 0 && List0StateOnLoad(settings.setting1702).extraVisible) {
            rows.push_back({std::string(), ListItemAt(items.extra, settings.setting1702Extra)});
        }
    }
    for (std::size_t i = 0; i < kCheckFields.size(); ++i) {
        // Only a stored 1 shows as checked; any other value, such as 2, shows OFF.
        rows.push_back(checkRow(TextOr(text, kCheckTextIds[i], kCheckDesignCaptions[i]),
                                settings.*kCheckFields[i] == 1));
    }
    rows.push_back(checkRow(TextOr(text, kEnableTextId, kEnableDesignCaption),
                            settings.powerOnPasswordEnabled == 1));
    rows.push_back({text.other(kWelcomeLabelId), WelcomeBoxText(settings.welcomeText)});
    // The password row follows the same rule as its check box: it is present only when
    // PassWordVisible accepts powerOnPasswordEnabled.
    if (PassWordVisible(settings.powerOnPasswordEnabled)) {
        rows.push_back({TextOr(text, kPasswordLabelId, kPasswordDesignCaption),
                        settings.powerOnPassword.value()});
    }
    return rows;
}

} // namespace kpt740
