#pragma once
// The accounts: in SQLite (DIR/accounts.db) or in the PostgreSQL database of --database. The
// credential (guest code or social id) is kept only as its HMAC under the server key; the code
// itself never reaches the database.
#include "server/account/Account.h"
#include "server/account/ServerKey.h"
#include "server/account/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <memory>
#include <string_view>

namespace VelmorServer {

// A change to one account, applied relative to what the file holds: each amount is added in SQL,
// so two writers never overwrite each other's balances.
struct AccountChange {
    std::int64_t gem = 0;
    std::int64_t coin = 0;
    std::int64_t marble = 0;
    // The highest balances the change may leave.
    std::int64_t maxGem = INT64_MAX;
    std::int64_t maxCoin = INT64_MAX;
    const OwnedCharacter* added = nullptr;      // a character to add; refused when already owned
    const std::string* mainCharacter = nullptr; // the new main character; refused when not owned
};

struct StartBalance {
    std::int64_t gem = 0;
    std::int64_t coin = 0;
    std::int64_t marble = 0;
};

class AccountStore {
public:
    enum class CreateResult { Created, NicknameTaken, CredentialTaken };

    // The accounts of a SQLite file of their own.
    AccountStore(const std::filesystem::path& file, ServerKey key);
    // The accounts in `db` (which outlives the store); its tables are made or migrated here.
    AccountStore(SqlDatabase& db, ServerKey key);

    std::optional<Account> FindByCredential(std::string_view credential);
    std::optional<Account> Load(std::int64_t key);
    bool NicknameTaken(std::string_view nickname);

    CreateResult Create(std::string_view credential, const std::string& nickname, const std::string& platform,
                        const std::string& startCharacter, const StartBalance& balance);

    // Records a sign-in: the last-login date becomes now (also in `account`).
    void MarkLogin(Account& account);

    // Applies `change` to the account of `account.key` in one transaction, checked in SQL: nothing
    // changes (false) when a balance would fall below 0 or rise past its limit, the added
    // character is owned already or the new main character is not owned. Either way `account` is
    // read back from the file afterwards, so it holds what the file holds. Throws on a database
    // error (nothing changed).
    bool Apply(Account& account, const AccountChange& change);

    // Accounts in the file (for tests and the log line at start-up).
    std::int64_t Count();

private:
    std::optional<Account> ReadAccount(const SqlResult& rows);
    void LoadCharacters(Account& account);
    void InsertCharacter(std::int64_t accountKey, const OwnedCharacter& owned);

    ServerKey m_Key;
    std::unique_ptr<SqliteDatabase> m_OwnFile;   // with the first constructor
    SqlDatabase& m_Db;
};

// The current UTC time as "yyyy-MM-dd HH:mm:ss".
std::string NowText();

}  // namespace VelmorServer
