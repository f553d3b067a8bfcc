#pragma once
// One prepared SQLite statement. Every value goes in through a bound parameter; nothing is ever
// pasted into SQL text. Reset and cleared on each Run/Step sequence by the caller's Reset().
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace VelmorServer {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, const std::vector<unsigned char>& bytes);

    // Steps once: true while a row is available.
    bool Step();
    // Steps to the end (for statements without rows); throws on a constraint failure.
    void Run();
    void Reset();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    int Columns() const;
    bool IsNull(int column) const;

private:
    sqlite3* m_Db;
    sqlite3_stmt* m_Stmt = nullptr;
};

}  // namespace VelmorServer
