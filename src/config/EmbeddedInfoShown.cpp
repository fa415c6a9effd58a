/*
 * Produces the embedded-message window's caption and rows. Each row pairs a built-in caption in
 * the current language with a value. Stored fixed-text fields are read as Latin-1 and converted to
 * UTF-8, the product name and the fixed version text are copied as they are, and the band plan is
 * picked from the plan list by the recorded band code.
 */
#include "config/EmbeddedInfoShown.h"

#include "core/Identity.h"
#include "text/BuiltInText.h"
#include "text/LanguageText.h"

namespace kpt740 {

namespace {

// The window reads the stored bytes as Latin-1.
template <std::size_t N> std::string Shown(const FixedText<N>& field) {
    return Latin1ToUtf8(field.value());
}

} // namespace

std::string EmbeddedInfoShownTitle(const LanguageText& text) {
    return text.builtIn(builtin::kEmbeddedTitle);
}

std::vector<ShownRow> EmbeddedInfoShownRows(const EmbeddedInfo& info, std::string_view productName,
                                            const LanguageText& text) {
    const auto& plans = BandPlanList();
    // Every byte value has a position; one beyond the list shows the first band.
    const int position = BandPositionOfCode(info.RecordedBandCode);
    // A negative position is guarded as well; both fallbacks show `plans.front()`, so the plan
    // list must not be empty.
    const std::string_view plan = position >= 0 && static_cast<std::size_t>(position) < plans.size()
                                      ? plans[static_cast<std::size_t>(position)]
                                      : plans.front();
    // The helper looks up the caption in the current language for each row and takes the value by
    // move.
    const auto row = [&text](const BuiltInText& caption, std::string value) {
        return ShownRow{text.builtIn(caption), std::move(value)};
    };
    // The rows are listed in the window's top-to-bottom order, so reordering them reorders the
    // window.
    return {
        row(builtin::kAreaCode, Shown(info.SalesAreaCode)),
        row(builtin::kManufactureCode, Shown(info.BatchNumber)),
        row(builtin::kUserCode, Shown(info.CustomerCode)),
        row(builtin::kRadioType, std::string(productName)),
        row(builtin::kFrequency, std::string(plan)),
        row(builtin::kSerialNumber, Shown(info.SerialNumber)),
        row(builtin::kProductedDate, Shown(info.FactoryDate)),
        row(builtin::kMaintainedDate, Shown(info.RepairDate)),
        row(builtin::kVersion, std::string(kEmbeddedVersionText)),
        row(builtin::kMaintained, Shown(info.RepairReason)),
        row(builtin::kDealerCode, Shown(info.DealerCode)),
        row(builtin::kStockDate, Shown(info.StockInDate)),
        row(builtin::kSellDate, Shown(info.SaleDate)),
        row(builtin::kSeller, Shown(info.Handler)),
    };
}

} // namespace kpt740
