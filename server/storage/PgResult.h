#pragma once
// One result of libpq, freed when it goes; moves, never copies.
#include <libpq-fe.h>

#include <memory>

namespace VelmorServer {

class PgResult {
public:
    explicit PgResult(PGresult* result) : m_Result(result) {}
    PGresult* Get() const { return m_Result.get(); }
    ExecStatusType Status() const { return m_Result ? PQresultStatus(m_Result.get()) : PGRES_FATAL_ERROR; }
    bool Ok() const { return Status() == PGRES_COMMAND_OK || Status() == PGRES_TUPLES_OK; }
    // The five-character SQLSTATE of a failure ("" when there is none).
    const char* State() const {
        const char* state = m_Result ? PQresultErrorField(m_Result.get(), PG_DIAG_SQLSTATE) : nullptr;
        return state != nullptr ? state : "";
    }

private:
    struct Free {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    std::unique_ptr<PGresult, Free> m_Result;
};

}  // namespace VelmorServer
