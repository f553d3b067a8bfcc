/*
 * Holds the secret key under which credentials are digested, and supplies random hex text.
 * LoadOrCreate reads the key from its file as hex, or generates one and stores it on first use, so
 * later starts produce the same digests. The byte and hex helpers serve both the key file and
 * RandomHex.
 */
#include "server/account/ServerKey.h"

#include "server/core/PrivateFile.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace VelmorServer {

namespace {

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
    return bytes;
}

std::string ToHex(const std::vector<unsigned char>& bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char b : bytes) {
        // High half first: the byte 0xa7 becomes "a7".
        text += DIGITS[b >> 4];
        text += DIGITS[b & 0xf];
    }
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string RandomHex(std::size_t bytes) { return ToHex(RandomBytes(bytes)); }

ServerKey ServerKey::LoadOrCreate(const std::filesystem::path& file) {
    if (auto text = PrivateFile::Read(file)) {
        while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
        // Checking the exact length first also guarantees an even number of digits, so reading i +
        // 1 below stays inside the text.
        if (text->size() != KEY_BYTES * 2) throw std::runtime_error("server key " + file.string() + " is damaged");
        std::vector<unsigned char> key;
        for (std::size_t i = 0; i < text->size(); i += 2) {
            const int hi = HexValue((*text)[i]);
            const int lo = HexValue((*text)[i + 1]);
            if (hi < 0 || lo < 0) throw std::runtime_error("server key " + file.string() + " is damaged");
            // The digits 'a' and '7' give 10 * 16 + 7 = 167.
            key.push_back(static_cast<unsigned char>(hi * 16 + lo));
        }
        return ServerKey(std::move(key));
    }
    auto key = RandomBytes(KEY_BYTES);
    // Stored before the key is returned, so an exception here means no digest is ever made with an
    // unsaved key.
    PrivateFile::Create(file, ToHex(key) + "\n");
    return ServerKey(std::move(key));
}

ServerKey::ServerKey(std::vector<unsigned char> key) : m_Key(std::move(key)) {}

std::vector<unsigned char> ServerKey::Digest(std::string_view credential) const {
    // The buffer starts at the largest size OpenSSL may write, then shrinks to the 32 bytes
    // SHA-256 yields.
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (HMAC(EVP_sha256(), m_Key.data(), static_cast<int>(m_Key.size()),
             reinterpret_cast<const unsigned char*>(credential.data()), credential.size(), digest.data(), &size) == nullptr)
        throw std::runtime_error("HMAC failed");
    digest.resize(size);
    return digest;
}

}  // namespace VelmorServer
