#pragma once
// A self-signed TLS certificate and its private key, made in memory with OpenSSL. The reference
// server makes one on its first run and the test servers make one per test; a client trusts it by
// naming the certificate file as its CA file.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class SelfSignedCertificate {
public:
    enum class KeyType { EcP256, Rsa2048 };

    struct Options {
        std::string commonName = "localhost";
        // subjectAltName entries: host names (DNS) and IP addresses (IPv4 or IPv6 text).
        std::vector<std::string> dnsNames = {"localhost"};
        std::vector<std::string> ipAddresses = {"127.0.0.1"};
        int validDays = 3650;
        KeyType keyType = KeyType::EcP256;
    };

    // Makes a fresh key pair and certificate. On failure returns nothing and, when `error` is
    // given, stores OpenSSL's reason there.
    static std::optional<SelfSignedCertificate> Generate(const Options& options, std::string* error = nullptr);
    static std::optional<SelfSignedCertificate> Generate(std::string* error = nullptr) { return Generate(Options{}, error); }

    // Reads a certificate and key written earlier by WriteFiles (or any PEM pair).
    static std::optional<SelfSignedCertificate> ReadFiles(const std::string& certificatePath,
                                                          const std::string& keyPath, std::string* error = nullptr);

    // Uses the files when both exist, otherwise generates a pair and writes them (parent folders
    // are created; the key file is readable by its owner only).
    static std::optional<SelfSignedCertificate> LoadOrCreate(const std::string& certificatePath,
                                                             const std::string& keyPath, const Options& options,
                                                             std::string* error = nullptr);

    const std::string& CertificatePem() const { return m_CertificatePem; }
    const std::string& PrivateKeyPem() const { return m_PrivateKeyPem; }

    // Writes the certificate and the key as PEM files. The key file gets mode 0600.
    bool WriteFiles(const std::string& certificatePath, const std::string& keyPath, std::string* error = nullptr) const;

private:
    SelfSignedCertificate(std::string certificatePem, std::string privateKeyPem)
        : m_CertificatePem(std::move(certificatePem)), m_PrivateKeyPem(std::move(privateKeyPem)) {}

    std::string m_CertificatePem;
    std::string m_PrivateKeyPem;
};

}  // namespace Engine
