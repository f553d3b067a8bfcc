#pragma once
// The accounts in SQLite (DIR/accounts.db). The credential (guest code or social id) is kept only
// as its HMAC under the server key; the code itself never reaches the file.
#include "server/account/Account.h"
#include "server/account/ServerKey.h"
#include "server/account/SqliteDatabase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace VelmorServer {

struct StartBalance {
    std::int64_t gem = 0;
    std::int64_t coin = 0;
    std::int64_t marble = 0;
};

class AccountStore {
public:
    enum class CreateResult { Created, NicknameTaken, CredentialTaken };

    AccountStore(const std::filesystem::path& file, ServerKey key);

    std::optional<Account> FindByCredential(std::string_view credential);
    std::optional<Account> Load(std::int64_t key);
    bool NicknameTaken(std::string_view nickname);

    CreateResult Create(std::string_view credential, const std::string& nickname, const std::string& platform,
                        const std::string& startCharacter, const StartBalance& balance);

    // Records a sign-in: the last-login date becomes now (also in `account`).
    void MarkLogin(Account& account);

    // Writes the balances and main character of `account`, and adds `added` to its characters
    // when given, in one transaction.
    void Save(const Account& account, const OwnedCharacter* added = nullptr);

    // Accounts in the file (for tests and the log line at start-up).
    std::int64_t Count();

private:
    std::optional<Account> ReadAccount(SqliteStatement& select);
    void LoadCharacters(Account& account);
    void InsertCharacter(std::int64_t accountKey, const OwnedCharacter& owned);

    ServerKey m_Key;
    SqliteDatabase m_Db;
};

// The current UTC time as "yyyy-MM-dd HH:mm:ss".
std::string NowText();

}  // namespace VelmorServer
