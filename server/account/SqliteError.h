#pragma once
// A failed SQLite call, with SQLite's result code (constraint violations are told apart by it).
#include <stdexcept>
#include <string>

namespace VelmorServer {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message)
        : std::runtime_error("sqlite error " + std::to_string(code) + ": " + message), m_Code(code) {}
    int Code() const { return m_Code; }
    // SQLITE_CONSTRAINT and its extended codes.
    bool IsConstraint() const { return (m_Code & 0xff) == 19; }

private:
    int m_Code;
};

}  // namespace VelmorServer
