/*
 * Runs SQL on a single PostgreSQL session through libpq and turns failures into
 * std::runtime_error. Exec and Transaction first call EnsureConnected, which replaces a lost
 * session unless a transaction is open. Exec then prepares each statement text once a session and
 * binds its values, while ExecFixed sends text as it stands and never reconnects. The prepared
 * names and the server lock belong to the session, so a reconnect has to renew them. MigrateTrack
 * uses all of this to bring a schema up to date step by step.
 */
#include "server/storage/PgDatabase.h"

#include "server/storage/PgResult.h"

#include <libpq-fe.h>

#include <chrono>
#include <stdexcept>

namespace VelmorServer {

namespace {

// The number of the one session lock of a velmor-server (any fixed 64-bit value of our own).
constexpr const char* SERVER_LOCK_KEY = "7236510947710318931";

// "?1" in our statements is "$1" in PostgreSQL's; the text is this program's own.
std::string Dollars(std::string_view sql) {
    // Swaps one character for another, so positions stay valid: "a = ?1 AND b = ?12" becomes "a =
    // $1 AND b = $12". A question mark with no digit after it is kept, but quotes are not looked
    // at, so a literal must not contain "?1".
    std::string out(sql);
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '?' && out[i + 1] >= '0' && out[i + 1] <= '9') out[i] = '$';
    return out;
}

// libpq ends its messages with a newline, which would break up the texts they are put into.
std::string Trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

void PgDatabase::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

PgDatabase::PgDatabase(std::string url) : m_Url(std::move(url)) {
    // The URL may name its own connect_timeout; the one given here is the fallback.
    const char* keywords[] = {"dbname", "connect_timeout", "application_name", nullptr};
    const char* values[] = {m_Url.c_str(), "2", "velmor-server", nullptr};
    // The last argument lets libpq read dbname as a whole connection URL. The two arrays run in
    // parallel and end with a null.
    m_Conn.reset(PQconnectdbParams(keywords, values, 1));
    if (!m_Conn || PQstatus(m_Conn.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect to the PostgreSQL database given by --database: " +
                                 Trimmed(m_Conn ? PQerrorMessage(m_Conn.get()) : "out of memory"));
    // Keeps out notices such as the one CREATE TABLE IF NOT EXISTS gives for a table that exists.
    // The setting lasts for the session, so EnsureConnected repeats it.
    ExecFixed("SET client_min_messages = warning");
}

PgDatabase::~PgDatabase() = default;

std::string PgDatabase::Where() const {
    const char* db = PQdb(m_Conn.get());
    const char* host = PQhost(m_Conn.get());
    return std::string("postgresql database ") + (db != nullptr ? db : "?") + " on " + (host != nullptr ? host : "?");
}

// Reads the connection's latest error, so call it before another libpq call replaces that text.
void PgDatabase::Fail(const std::string& what) {
    throw std::runtime_error("PostgreSQL: " + what + ": " + Trimmed(PQerrorMessage(m_Conn.get())));
}

void PgDatabase::EnsureConnected() {
    // This is the state libpq last saw and asks nothing of the server: a break shows when a
    // statement fails, and the next call then reconnects.
    if (PQstatus(m_Conn.get()) == CONNECTION_OK) return;
    // Inside a transaction the statements before the break are gone with it: the caller's
    // transaction fails as a whole rather than going on in a new session.
    if (m_InTransaction) Fail("the connection was lost during a transaction");
    // Prepared statements end with their session; the old names would be unknown in the new one.
    m_Prepared.clear();
    // At most one attempt a second: a server that does not answer must not stall every statement.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_LastReset < std::chrono::seconds(1)) Fail("the database cannot be reached");
    m_LastReset = now;
    PQreset(m_Conn.get());
    if (PQstatus(m_Conn.get()) != CONNECTION_OK) Fail("the database cannot be reached");
    ExecFixed("SET client_min_messages = warning");
    // The lock ended with the old session and must be taken again. TryLockServer comes back here
    // through Exec, but the connection is up by then, so that inner call returns at once.
    if (m_WantsLock && !TryLockServer())
        throw std::runtime_error("PostgreSQL: after reconnecting, another velmor-server holds the database");
}

void PgDatabase::ExecFixed(const char* sql) {
    // Takes no parameters, but unlike a prepared statement the text may hold several commands
    // separated by semicolons.
    PgResult result(PQexec(m_Conn.get(), sql));
    if (!result.Ok()) Fail("a statement of the schema failed");
}

SqlResult PgDatabase::Exec(std::string_view sql, const std::vector<Value>& values) {
    EnsureConnected();
    auto prepared = m_Prepared.find(sql);
    if (prepared == m_Prepared.end()) {
        // The map only grows until a reconnect empties it, so its size gives names unused in this
        // session: s1, s2 and so on.
        const std::string name = "s" + std::to_string(m_Prepared.size() + 1);
        // No parameter types are given, so the server infers them from the statement; where it
        // should not, the SQL needs a CAST.
        PgResult made(PQprepare(m_Conn.get(), name.c_str(), Dollars(sql).c_str(), 0, nullptr));
        if (!made.Ok()) Fail("cannot prepare a statement");
        prepared = m_Prepared.emplace(std::string(sql), name).first;
    }
    // Sized in advance and never grown, because the pointers lead into these strings and a
    // reallocation would leave them dangling. Formats start at 0, which means text.
    std::vector<std::string> texts(values.size());
    std::vector<const char*> pointers(values.size());
    std::vector<int> lengths(values.size());
    std::vector<int> formats(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (const auto* number = std::get_if<std::int64_t>(&values[i])) texts[i] = std::to_string(*number);
        else if (const auto* text = std::get_if<std::string>(&values[i])) texts[i] = *text;
        else {
            const auto& blob = std::get<Blob>(values[i]);
            texts[i].assign(blob.begin(), blob.end());
            formats[i] = 1;   // bytes as they are
        }
        pointers[i] = texts[i].data();
        lengths[i] = static_cast<int>(texts[i].size());
    }
    // The final 0 asks for results as text, so a number arrives as digits and a boolean as "t" or
    // "f".
    PgResult result(PQexecPrepared(m_Conn.get(), prepared->second.c_str(), static_cast<int>(values.size()),
                                   pointers.data(), lengths.data(), formats.data(), 0));
    if (!result.Ok()) {
        const std::string state = result.State();
        Fail(state.empty() ? "a statement failed" : "a statement failed (SQLSTATE " + state + ")");
    }
    SqlResult rows;
    const int count = PQntuples(result.Get());
    const int columns = PQnfields(result.Get());
    rows.rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r) {
        // A NULL cell keeps the value it has in a new row.
        SqlResult::Row row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            if (!PQgetisnull(result.Get(), r, c))
                row[static_cast<std::size_t>(c)] =
                    std::string(PQgetvalue(result.Get(), r, c), static_cast<std::size_t>(PQgetlength(result.Get(), r, c)));
        rows.rows.push_back(std::move(row));
    }
    const char* changed = PQcmdTuples(result.Get());
    // The count is an empty string for commands that have none, such as CREATE TABLE, and
    // std::stoll would throw on it.
    if (changed != nullptr && *changed != '\0') rows.changed = std::stoll(changed);
    return rows;
}

// Do not nest these: PostgreSQL has no inner BEGIN, so the inner COMMIT would already end the
// outer transaction.
void PgDatabase::Transaction(const std::function<void()>& work) {
    EnsureConnected();
    ExecFixed("BEGIN");
    m_InTransaction = true;
    try {
        work();
        m_InTransaction = false;
        ExecFixed("COMMIT");
    } catch (...) {
        m_InTransaction = false;
        // The result is ignored so that a failed ROLLBACK cannot hide the first exception. On a
        // lost connection the server drops the transaction by itself.
        if (PQstatus(m_Conn.get()) == CONNECTION_OK) PgResult(PQexec(m_Conn.get(), "ROLLBACK"));
        throw;
    }
}

int PgDatabase::TrackVersion(std::string_view track) {
    EnsureConnected();
    ExecFixed("CREATE TABLE IF NOT EXISTS schema_versions (track TEXT PRIMARY KEY, version INTEGER NOT NULL)");
    const auto row = Exec("SELECT version FROM schema_versions WHERE track = ?1", {std::string(track)});
    // A track with no row has had no step applied, hence 0.
    return row.Empty() ? 0 : static_cast<int>(row.Int(0, 0));
}

void PgDatabase::MigrateTrack(std::string_view track, const std::vector<const char*>& steps) {
    const int current = TrackVersion(track);
    const int known = static_cast<int>(steps.size());
    if (current > known) throw std::runtime_error(NewerSchemaMessage(Where(), track, current, known));
    // The version is the number of steps done: at 2 of 4, steps[2] runs and 3 is stored, then
    // steps[3] and 4. So append new steps and never reorder old ones. Step and number share a
    // transaction, so a failure keeps neither and the next start resumes there; a step must be
    // allowed inside a transaction.
    for (int version = current; version < known; ++version)
        Transaction([&] {
            ExecFixed(steps[static_cast<std::size_t>(version)]);
            Exec("INSERT INTO schema_versions (track, version) VALUES (?1, ?2) "
                 "ON CONFLICT (track) DO UPDATE SET version = EXCLUDED.version",
                 {std::string(track), std::int64_t{version + 1}});
        });
}

bool PgDatabase::TryLockServer() {
    // Set before the query, so a later reconnect asks for the lock too.
    m_WantsLock = true;
    // The try form answers at once instead of waiting for the holder to let go.
    const auto row = Exec("SELECT pg_try_advisory_lock(CAST(?1 AS BIGINT))", {std::string(SERVER_LOCK_KEY)});
    return !row.Empty() && row.Text(0, 0) == "t";
}

}  // namespace VelmorServer
