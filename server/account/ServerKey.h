#pragma once
// The server's secret key (DIR/server.key, created on first run, mode 0600). Credentials such as
// the guest code are stored only as HMAC-SHA256 under this key, so the database alone reveals no
// code and cannot be matched against a list of guessed codes without the key.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace VelmorServer {

class ServerKey {
public:
    static constexpr std::size_t KEY_BYTES = 32;

    // Loads the key file, or creates it with fresh random bytes when it does not exist.
    static ServerKey LoadOrCreate(const std::filesystem::path& file);
    explicit ServerKey(std::vector<unsigned char> key);

    // HMAC-SHA256 of the credential under the key (32 bytes).
    std::vector<unsigned char> Digest(std::string_view credential) const;

private:
    std::vector<unsigned char> m_Key;
};

// Random bytes from the system's cryptographic generator, written as lower-case hex.
std::string RandomHex(std::size_t bytes);

}  // namespace VelmorServer
