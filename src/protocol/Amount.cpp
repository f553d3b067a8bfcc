/*
 * Reads an amount from its JSON text and writes it back, with every rejected text ending as none.
 */
#include "protocol/Amount.h"

#include <charconv>
#include <string>

#include "core/JsonRead.h"

namespace Velmor::Protocol {

void ReadWire(const boost::json::value* node, Amount& out) {
    if (node == nullptr) return;
    // Cleared before parsing, so a refused text can't leave an older amount behind.
    out.value.reset();
    if (!JsonRead::IsPresent(node)) return;
    const std::string text = JsonRead::ReadString(node);
    if (text.empty()) return;
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first non-digit: "12.5" gives 12 with `ptr` short of `end`.
    if (ec != std::errc() || ptr != end || value < 0) return;
    out.value = value;
}

boost::json::value WriteWire(const Amount& amount, Style style) {
    if (!amount.value) return nullptr;
    return WriteValue(*amount.value, style);
}

}  // namespace Velmor::Protocol
