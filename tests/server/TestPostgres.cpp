/*
 * Runs a private PostgreSQL server for the test program and hands out fresh databases on it. The
 * first request finds the installed programs, makes a temporary folder, initialises a cluster
 * there and starts it; later requests share that one server. Data, log and socket all live in the
 * folder, so stopping the server and deleting the folder removes everything.
 */
#include "server/TestPostgres.h"

#include "server/storage/PgDatabase.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace VelmorServerTest {

namespace {

// pg_config --bindir, else the newest /usr/lib/postgresql/*/bin that has initdb.
std::filesystem::path FindBin() {
    std::string out;
    if (FILE* pipe = ::popen("pg_config --bindir 2>/dev/null", "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    if (!out.empty() && std::filesystem::exists(std::filesystem::path(out) / "initdb")) return out;
    std::filesystem::path best;
    std::error_code ec;
    // With the error code passed, a missing folder gives an empty loop instead of an exception,
    // and the result is then an empty path, which Missing() reports.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
        if (std::filesystem::exists(entry.path() / "bin" / "initdb") && entry.path() > best) best = entry.path();
    return best.empty() ? best : best / "bin";
}

// The function-local static owns the server, so its destructor stops PostgreSQL when the program
// exits normally.
std::unique_ptr<TestPostgres>& Instance() {
    static std::unique_ptr<TestPostgres> instance;
    return instance;
}

}  // namespace

std::string TestPostgres::Missing() {
    if (FindBin().empty()) return "PostgreSQL's programs (initdb, pg_ctl) are not installed";
    if (::geteuid() == 0 && ::getpwnam("postgres") == nullptr) return "running as root and there is no postgres user";
    return {};
}

// Returns null when Missing() gives a reason, which callers can use to skip. If the constructor
// throws, the instance stays empty and the next call tries again.
TestPostgres* TestPostgres::Get() {
    auto& instance = Instance();
    if (!instance && Missing().empty()) {
        char pattern[] = "/tmp/velmor-pg-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for PostgreSQL");
        instance.reset(new TestPostgres(FindBin(), pattern));
    }
    return instance.get();
}

TestPostgres::TestPostgres(std::filesystem::path bin, std::filesystem::path dir) : m_Bin(std::move(bin)), m_Dir(std::move(dir)) {
    // PostgreSQL refuses to run as root: the folder becomes the postgres user's.
    if (::geteuid() == 0) {
        const passwd* user = ::getpwnam("postgres");
        if (user == nullptr || ::chown(m_Dir.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot give " + m_Dir.string() + " to the postgres user");
        // Must be set before the first Run, which reads it to switch user.
        m_AsPostgres = true;
    }
    Run("initdb", "-D '" + (m_Dir / "data").string() + "' -U velmor -A trust -E UTF8 --locale=C --no-sync -N");
    Start();
}

TestPostgres::~TestPostgres() {
    try {
        Stop();
    } catch (const std::exception&) {
        // Already stopped: the folder goes all the same.
    }
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
}

void TestPostgres::Run(const std::string& program, const std::string& arguments) const {
    // The redirection sits inside the inner shell, so under runuser the postgres user opens the
    // log, in the folder it now owns.
    std::string command = "'" + (m_Bin / program).string() + "' " + arguments + " >>'" + (m_Dir / "pg.log").string() + "' 2>&1";
    command = "sh -c \"" + command + "\"";
    if (m_AsPostgres) command = "runuser -u postgres -- " + command;
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error(program + " failed; see " + (m_Dir / "pg.log").string());
}

void TestPostgres::Start() {
    // The escaped quotes survive the outer double quotes added by Run, so the inner shell passes
    // everything after -o as one argument.
    Run("pg_ctl", "-D '" + (m_Dir / "data").string() + "' -w -s -o \\\"-k '" + m_Dir.string() +
                      "' -c listen_addresses='' -c max_connections=200\\\" start");
}

void TestPostgres::Stop() { Run("pg_ctl", "-D '" + (m_Dir / "data").string() + "' -w -s -m immediate stop"); }

std::string TestPostgres::Url(const std::string& database) const {
    // A host that is a path makes libpq use the Unix socket there, the folder given to -k in
    // Start; TCP is off.
    return "postgresql:///" + database + "?host=" + m_Dir.string() + "&user=velmor";
}

std::string TestPostgres::NewDatabase() {
    // Process 4321 with the counter at 3 gives "t4321_3".
    const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(m_NextDatabase++);
    VelmorServer::PgDatabase admin(Url("postgres"));
    // The name is made here from two numbers: nothing from outside.
    admin.ExecFixed(("CREATE DATABASE " + name).c_str());
    return Url(name);
}

}  // namespace VelmorServerTest
