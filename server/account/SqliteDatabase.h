#pragma once
// An open SQLite database file, with transactions and the schema migrations run at open.
#include "server/account/SqliteStatement.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace VelmorServer {

class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqliteStatement Prepare(std::string_view sql);
    // Runs SQL text that is a fixed part of this program (schema, pragmas); never outside input.
    void ExecFixed(const char* sql);

    // Runs `work` in one transaction; rolled back when it throws (and the exception passed on).
    void Transaction(const std::function<void()>& work);

    // Brings the schema to the newest version: step i (from 0) makes version i + 1. Each step
    // runs in its own transaction with the version bump, so a failed step leaves the old schema.
    void Migrate(const std::vector<const char*>& steps);
    int SchemaVersion();
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes();

private:
    sqlite3* m_Db = nullptr;
};

}  // namespace VelmorServer
