#pragma once
// An open SQLite database file, with transactions and the schema migrations run at open; the
// data folder's backend of the stores (`SqlDatabase`).
#include "server/account/SqliteStatement.h"
#include "server/storage/SqlDatabase.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace VelmorServer {

class SqliteDatabase final : public SqlDatabase {
public:
    // Opens or creates `file`; throws SqliteError when it cannot, std::runtime_error when it may
    // only be read.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqliteStatement Prepare(std::string_view sql);
    // Runs SQL text that is a fixed part of this program (schema, pragmas); never outside input.
    void ExecFixed(const char* sql);

    // Runs `work` in one transaction; rolled back when it throws (and the exception passed on).
    void Transaction(const std::function<void()>& work) override;

    // Brings the schema to the newest version: step i (from 0) makes version i + 1. Each step
    // runs in its own transaction with the version bump, so a failed step leaves the old schema;
    // a file of a newer version than `steps` knows is refused (std::runtime_error).
    void Migrate(const std::vector<const char*>& steps);
    int SchemaVersion();
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes();

    // The stores' seam. A file holds one store's tables, so its one version is every track's.
    Backend Kind() const override { return Backend::Sqlite; }
    std::string Where() const override { return m_File.string(); }
    SqlResult Exec(std::string_view sql, const std::vector<Value>& values = {}) override;
    void MigrateTrack(std::string_view track, const std::vector<const char*>& steps) override;
    int TrackVersion(std::string_view) override { return SchemaVersion(); }

private:
    std::filesystem::path m_File;
    sqlite3* m_Db = nullptr;
};

}  // namespace VelmorServer
