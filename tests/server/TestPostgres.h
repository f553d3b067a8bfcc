#pragma once
// A PostgreSQL server of the test program's own: made with initdb in a temporary folder (run as
// the unprivileged "postgres" user when the tests run as root), listening only on a socket in
// that folder, started on first use and stopped and removed when the program ends. Each test
// takes a fresh database of it.
#include <filesystem>
#include <string>

namespace VelmorServerTest {

class TestPostgres {
public:
    // The program's server, started now if it is not running; none when PostgreSQL's programs
    // are not installed (`Missing()` says why).
    static TestPostgres* Get();
    static std::string Missing();

    ~TestPostgres();
    TestPostgres(const TestPostgres&) = delete;
    TestPostgres& operator=(const TestPostgres&) = delete;

    // A new empty database; its connection URL.
    std::string NewDatabase();
    // Stops the server (fast, like a crash of it) and starts it again on the same data.
    void Stop();
    void Start();

private:
    TestPostgres(std::filesystem::path bin, std::filesystem::path dir);
    // Runs a PostgreSQL program as the folder's owner; throws when it fails.
    void Run(const std::string& program, const std::string& arguments) const;
    std::string Url(const std::string& database) const;

    std::filesystem::path m_Bin;
    std::filesystem::path m_Dir;
    bool m_AsPostgres = false;
    int m_NextDatabase = 1;
};

}  // namespace VelmorServerTest
