/*
 * Keeps one SQLite connection open and runs SQL on it in two ways: fixed text goes straight to
 * sqlite3_exec, while text with values is prepared as a statement and bound. Migrations use both,
 * with one transaction for each step. An open transaction belongs to the connection, so whatever
 * its callback runs through this object is part of it.
 */
#include "server/account/SqliteDatabase.h"

#include "server/account/SqliteError.h"

#include <sqlite3.h>

#include <stdexcept>

namespace VelmorServer {

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) : m_File(file) {
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must never use this
    // object at the same time.
    const int rc = sqlite3_open_v2(file.string().c_str(), &m_Db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = m_Db != nullptr ? sqlite3_errmsg(m_Db) : "out of memory";
        // A failed open can still leave a handle to close; the message is copied first because it
        // belongs to that handle.
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw SqliteError(rc, message);
    }
    // SQLite opens a file it may not write read-only without a word; the server would then fail
    // every write. Refused here instead, with the reason.
    if (sqlite3_db_readonly(m_Db, "main") == 1) {
        sqlite3_close(m_Db);
        m_Db = nullptr;
        throw std::runtime_error("the database file " + file.string() +
                                 " is read-only for this user; make it writable (and its folder) or give another --data folder");
    }
    // Waits up to 2 seconds for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(m_Db, 2000);
    ExecFixed("PRAGMA journal_mode=WAL");
    ExecFixed("PRAGMA synchronous=NORMAL");
    ExecFixed("PRAGMA foreign_keys=ON");
    ExecFixed("PRAGMA secure_delete=ON");
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(m_Db); }

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(m_Db, sql); }

void SqliteDatabase::ExecFixed(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_Db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error != nullptr ? error : "";
        sqlite3_free(error);
        throw SqliteError(rc, message);
    }
}

void SqliteDatabase::Transaction(const std::function<void()>& work) {
    // Takes the write lock at the start rather than at the first write. Calls cannot nest: SQLite
    // refuses a BEGIN inside a transaction.
    ExecFixed("BEGIN IMMEDIATE");
    try {
        work();
        ExecFixed("COMMIT");
    } catch (...) {
        // Not ExecFixed: if the rollback failed too, its exception would replace the one being
        // passed on.
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int SqliteDatabase::Changes() { return sqlite3_changes(m_Db); }

int SqliteDatabase::SchemaVersion() {
    ExecFixed("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto select = Prepare("SELECT MAX(version) FROM schema_version");
    // MAX over an empty table still gives one row, holding NULL, which Int reads as 0.
    return select.Step() ? static_cast<int>(select.Int(0)) : 0;
}

void SqliteDatabase::Migrate(const std::vector<const char*>& steps) { MigrateTrack("schema", steps); }

void SqliteDatabase::MigrateTrack(std::string_view track, const std::vector<const char*>& steps) {
    const int current = SchemaVersion();
    if (current > static_cast<int>(steps.size()))
        throw std::runtime_error(NewerSchemaMessage(m_File.string(), track, current, static_cast<int>(steps.size())));
    // With 4 steps and a file at version 2, steps[2] and steps[3] run and record versions 3 and 4.
    for (int version = current; version < static_cast<int>(steps.size()); ++version) {
        Transaction([&] {
            ExecFixed(steps[static_cast<std::size_t>(version)]);
            Prepare("INSERT INTO schema_version (version) VALUES (?1)").Bind(1, std::int64_t{version + 1}).Run();
        });
    }
}

SqlResult SqliteDatabase::Exec(std::string_view sql, const std::vector<Value>& values) {
    auto statement = Prepare(sql);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const auto* number = std::get_if<std::int64_t>(&values[i])) statement.Bind(index, *number);
        else if (const auto* text = std::get_if<std::string>(&values[i])) statement.Bind(index, std::string_view(*text));
        else statement.BindBlob(index, std::get<Blob>(values[i]));
    }
    SqlResult result;
    while (statement.Step()) {
        SqlResult::Row row(static_cast<std::size_t>(statement.Columns()));
        for (int c = 0; c < statement.Columns(); ++c)
            if (!statement.IsNull(c)) row[static_cast<std::size_t>(c)] = statement.Text(c);
        result.rows.push_back(std::move(row));
    }
    // A SELECT leaves this count as the last INSERT, UPDATE or DELETE set it.
    result.changed = Changes();
    return result;
}

}  // namespace VelmorServer
