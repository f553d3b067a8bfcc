#pragma once
// A PostgreSQL database over libpq: one connection, parameterised statements only (each prepared
// once per connection and kept), and a connection that is re-established on the next statement
// after it broke. The server runs on one thread; so does this.
#include "server/storage/SqlDatabase.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

struct pg_conn;

namespace VelmorServer {

class PgDatabase final : public SqlDatabase {
public:
    // Connects to `url` (postgresql://...); throws std::runtime_error with libpq's reason.
    explicit PgDatabase(std::string url);
    ~PgDatabase() override;
    PgDatabase(const PgDatabase&) = delete;
    PgDatabase& operator=(const PgDatabase&) = delete;

    Backend Kind() const override { return Backend::Postgres; }
    std::string Where() const override;
    SqlResult Exec(std::string_view sql, const std::vector<Value>& values = {}) override;
    void Transaction(const std::function<void()>& work) override;
    void MigrateTrack(std::string_view track, const std::vector<const char*>& steps) override;
    int TrackVersion(std::string_view track) override;

    // Takes the session lock that keeps a second server off this database; false when another
    // session holds it. Taken again by itself after a lost connection is re-established.
    bool TryLockServer();
    // Runs SQL text that is a fixed part of this program (schema steps); never outside input.
    void ExecFixed(const char* sql);

private:
    struct Finish {
        void operator()(pg_conn* connection) const;
    };
    // Connects again when the connection broke; throws when the server cannot be reached.
    void EnsureConnected();
    [[noreturn]] void Fail(const std::string& what);

    std::string m_Url;
    std::unique_ptr<pg_conn, Finish> m_Conn;
    std::map<std::string, std::string, std::less<>> m_Prepared;   // statement text -> its name
    std::chrono::steady_clock::time_point m_LastReset{};
    bool m_WantsLock = false;
    bool m_InTransaction = false;
};

}  // namespace VelmorServer
