#pragma once
// The rows of one statement, every column as text (NULL as none), and how many rows it changed.
// Both backends give their values in this one form, so the stores above read them alike.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VelmorServer {

class SqlResult {
public:
    using Row = std::vector<std::optional<std::string>>;

    std::vector<Row> rows;
    std::int64_t changed = 0;   // rows changed by an INSERT, UPDATE or DELETE

    bool Empty() const { return rows.empty(); }
    std::size_t Size() const { return rows.size(); }
    // The column as a number (0 for NULL); throws when the text is not one.
    std::int64_t Int(std::size_t row, std::size_t column) const;
    std::string Text(std::size_t row, std::size_t column) const;
};

}  // namespace VelmorServer
