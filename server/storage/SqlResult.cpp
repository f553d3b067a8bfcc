/*
 * Reads text cells as numbers or strings, with at() throwing on a row or column out of range.
 */
#include "server/storage/SqlResult.h"

#include <charconv>
#include <stdexcept>

namespace VelmorServer {

std::int64_t SqlResult::Int(std::size_t row, std::size_t column) const {
    const auto& value = rows.at(row).at(column);
    if (!value) return 0;
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), number);
    // Both tests are needed: "12abc" yields 12 without an error but stops at the a.
    if (ec != std::errc() || end != value->data() + value->size())
        throw std::runtime_error("the database gave '" + *value + "' where a number belongs");
    return number;
}

std::string SqlResult::Text(std::size_t row, std::size_t column) const { return rows.at(row).at(column).value_or(""); }

}  // namespace VelmorServer
