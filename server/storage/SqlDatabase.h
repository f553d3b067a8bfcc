#pragma once
// The seam between the stores (accounts, purchases, running games, game records) and the database
// they live in: SQLite files in the data folder (`SqliteDatabase`) or a PostgreSQL server
// (`PgDatabase`). Statements are fixed text of this program with their values bound to ?1, ?2, ...;
// nothing from outside is ever pasted into SQL.
#include "server/storage/SqlResult.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace VelmorServer {

class SqlDatabase {
public:
    enum class Backend { Sqlite, Postgres };
    using Blob = std::vector<unsigned char>;
    using Value = std::variant<std::int64_t, std::string, Blob>;

    virtual ~SqlDatabase() = default;

    virtual Backend Kind() const = 0;
    // Where the data is, for messages: a file name or the server and database.
    virtual std::string Where() const = 0;

    // Runs one statement with `values` bound to ?1, ?2, ...; throws on any failure (nothing of
    // the statement applied).
    virtual SqlResult Exec(std::string_view sql, const std::vector<Value>& values = {}) = 0;
    // Runs `work` in one transaction; rolled back when it throws (and the exception passed on).
    virtual void Transaction(const std::function<void()>& work) = 0;

    // Brings the schema of `track` (one store's tables) to the newest version: step i (from 0)
    // makes version i + 1, each in its own transaction with its version number. A database of a
    // newer version than `steps` knows is refused with a message that says so.
    virtual void MigrateTrack(std::string_view track, const std::vector<const char*>& steps) = 0;
    virtual int TrackVersion(std::string_view track) = 0;

    // One of the two spellings of a statement, for where the dialects differ.
    const char* Pick(const char* sqlite, const char* postgres) const {
        return Kind() == Backend::Sqlite ? sqlite : postgres;
    }
};

// The message for a database whose schema is newer than this program's.
std::string NewerSchemaMessage(const std::string& where, std::string_view track, int found, int known);

}  // namespace VelmorServer
