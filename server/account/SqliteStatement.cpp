/*
 * Wraps one prepared statement from compiling to finalizing. Values are bound first, then Step
 * fetches row after row, and the column readers see the current row only. Reset must come before
 * new values are bound to a statement that has been stepped.
 */
#include "server/account/SqliteStatement.h"

#include "server/account/SqliteError.h"

#include <sqlite3.h>

#include <utility>

namespace VelmorServer {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_Db(db) {
    // Compiles only the first statement in the text; what follows it is ignored.
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_Stmt, nullptr);
    if (rc != SQLITE_OK) throw SqliteError(rc, sqlite3_errmsg(db));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_Stmt); }

// The source is left with a null statement, which its destructor may finalize without effect.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_Db(other.m_Db), m_Stmt(std::exchange(other.m_Stmt, nullptr)) {}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_Stmt, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before Step.
    sqlite3_bind_text(m_Stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::vector<unsigned char>& bytes) {
    sqlite3_bind_blob(m_Stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::Step() {
    const int rc = sqlite3_step(m_Stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Copied before the reset, while the connection still describes this failure.
    const std::string message = sqlite3_errmsg(m_Db);
    sqlite3_reset(m_Stmt);
    throw SqliteError(rc, message);
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_Stmt);
    // sqlite3_reset alone keeps the bound values; cleared parameters read as NULL.
    sqlite3_clear_bindings(m_Stmt);
}

std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(m_Stmt, column); }

std::string SqliteStatement::Text(int column) const {
    const auto* text = sqlite3_column_text(m_Stmt, column);
    // Asked for after the text, since converting a value to text can change its size.
    const int size = sqlite3_column_bytes(m_Stmt, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

int SqliteStatement::Columns() const { return sqlite3_column_count(m_Stmt); }

// Ask before Text: a conversion there can leave the column type undefined.
bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(m_Stmt, column) == SQLITE_NULL; }

}  // namespace VelmorServer
