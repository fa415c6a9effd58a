/*
 * Converts between the byte a scan or alert setting stores for a channel and the number a channel
 * pick list shows. MemoryChannelNumbers gathers the table's memory positions, and the pick-list
 * items and ShownChannelNumber both build on it. ChannelReferenceOf turns a list selection back
 * into the stored byte.
 */
#include "core/ChannelReferences.h"

#include <algorithm>
#include <string>

namespace kpt740 {

std::vector<int> MemoryChannelNumbers(const ChannelTable& table) {
    std::vector<int> numbers;
    for (const auto& record : table.used()) {
        if (record.Position >= kFirstMemoryPosition && record.Position <= kLastMemoryPosition) {
            // Position 1 is shown as channel 0.
            numbers.push_back(record.Position - 1);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    // unique only drops adjacent repeats, so the sort must come first.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

TextList MemoryChannelItems(const ChannelTable& table) {
    TextList items;
    for (int number : MemoryChannelNumbers(table)) {
        items.push_back(std::to_string(number));
    }
    return items;
}

std::optional<int> ShownChannelNumber(const ChannelTable& table, int reference) {
    const auto numbers = MemoryChannelNumbers(table);
    if (numbers.empty()) {
        return std::nullopt;
    }
    // The search relies on the vector being sorted. A reference of 5 that the table holds is shown
    // as 4.
    if (std::binary_search(numbers.begin(), numbers.end(), reference - 1)) {
        return reference - 1;
    }
    return numbers.front();
}

std::uint8_t ChannelReferenceOf(std::optional<int> shown) {
    // No selection gives -1 + 1 = 0; a shown 4 gives 5.
    return ClampToByte(shown.value_or(-1) + 1);
}

std::uint8_t ResolveChannelReference(const ChannelTable& table, std::uint8_t reference) {
    if (reference == 0) {
        return 0;
    }
    return static_cast<std::uint8_t>(table.ResolveChannelNumber(reference));
}

} // namespace kpt740
