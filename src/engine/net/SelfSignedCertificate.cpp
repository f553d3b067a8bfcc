/*
 * Builds, stores and reloads a certificate with its private key, both held as PEM text. Generate
 * fills in an X509 object step by step, signs it last and turns it into text; ReadFiles takes text
 * from disk and accepts it only after both parts parse and belong together. LoadOrCreate chooses
 * between these two paths and writes a new pair out. OpenSSL objects live in owning pointers, so
 * an early return frees them, and failures come back as an empty optional with the reason in the
 * caller's error string.
 */
#include "engine/net/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace Engine {
namespace {

// The free function is a template argument, so the deleter holds no state and the owning pointer
// needs no stored function pointer.
template <typename T, void (*Free)(T*)>
struct OpenSslDeleter {
    void operator()(T* p) const { Free(p); }
};
template <typename T, void (*Free)(T*)>
using OpenSslPtr = std::unique_ptr<T, OpenSslDeleter<T, Free>>;

using PkeyPtr = OpenSslPtr<EVP_PKEY, EVP_PKEY_free>;
using X509Ptr = OpenSslPtr<X509, X509_free>;
using BioPtr = OpenSslPtr<BIO, BIO_free_all>;
using BnPtr = OpenSslPtr<BIGNUM, BN_free>;
using ExtPtr = OpenSslPtr<X509_EXTENSION, X509_EXTENSION_free>;

// The reason OpenSSL queued for the last failure, or the fallback text when it queued none.
std::string OpenSslError(const char* what) {
    std::string text = what;
    // ERR_get_error takes the oldest entry of this thread's queue. The clear below drops the rest,
    // otherwise a later failure could report a reason left over from this one.
    unsigned long code = ERR_get_error();
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof(buffer));
        text += ": ";
        text += buffer;
    }
    ERR_clear_error();
    return text;
}

// Returns false in every case so that a bool function can report and leave in one statement. A
// null error pointer means the caller doesn't want the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Returns null when OpenSSL can't make the key. The RSA size goes through a variadic call, which
// converts nothing, so the cast to size_t is required; the EC variant takes a curve name instead.
PkeyPtr MakeKey(SelfSignedCertificate::KeyType type) {
    if (type == SelfSignedCertificate::KeyType::Rsa2048) {
        return PkeyPtr(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(2048)));
    }
    return PkeyPtr(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
}

// Passes the certificate as both issuer and subject, because the identifier extensions are
// computed from those two. X509_add_ext stores a copy, so the local extension is still freed here;
// position -1 appends it.
bool AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str()));
    return ext && X509_add_ext(cert, ext.get(), -1) == 1;
}

// Runs a PEM writer against a memory BIO and copies the result out, since the buffer belongs to
// the BIO and goes away with it. An empty string means failure.
std::string ToPem(const std::function<int(BIO*)>& write) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1) return {};
    char* data = nullptr;
    long size = BIO_get_mem_data(bio.get(), &data);
    return size > 0 ? std::string(data, static_cast<size_t>(size)) : std::string();
}

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::string& path, const std::string& text, bool ownerOnly, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // The error code isn't examined here: if the folder can't be made, opening the file below
    // fails and reports the path.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return Fail(error, "cannot write " + path);
        // Restrict the key file before its content goes in.
        if (ownerOnly) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
        out << text;
        if (!out) return Fail(error, "cannot write " + path);
    }
    return true;
}

}  // namespace

std::optional<SelfSignedCertificate> SelfSignedCertificate::Generate(const Options& options, std::string* error) {
    PkeyPtr key = MakeKey(options.keyType);
    if (!key) {
        Fail(error, OpenSslError("key generation failed"));
        return std::nullopt;
    }
    X509Ptr cert(X509_new());
    if (!cert) {
        Fail(error, OpenSslError("X509_new failed"));
        return std::nullopt;
    }

    // A random positive 127-bit serial, so that two certificates made here never share one.
    BnPtr serial(BN_new());
    ASN1_INTEGER* serialField = X509_get_serialNumber(cert.get());
    // With 127 bits the top bit of a 16-byte number stays clear. From here on the steps are
    // chained through ok, so the first failure skips the rest and one check reports it.
    bool ok = serial && BN_rand(serial.get(), 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial.get(), serialField) != nullptr;
    ok = ok && X509_set_version(cert.get(), X509_VERSION_3) == 1;
    // Validity starts a minute in the past, so a peer whose clock runs slightly behind doesn't
    // reject a new certificate as not yet valid.
    ok = ok && X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60) != nullptr;
    ok = ok && X509_time_adj_ex(X509_getm_notAfter(cert.get()), options.validDays, 0, nullptr) != nullptr;
    ok = ok && X509_set_pubkey(cert.get(), key.get()) == 1;

    // This pointer refers to the name inside the certificate, which keeps ownership, so it must
    // not be freed. Adding the entry changes the certificate directly.
    X509_NAME* name = X509_get_subject_name(cert.get());
    ok = ok && X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                          reinterpret_cast<const unsigned char*>(options.commonName.c_str()), -1, -1,
                                          0) == 1;
    // Issuer equal to subject is what makes the certificate self-issued, so the common name has to
    // be added before this copy.
    ok = ok && X509_set_issuer_name(cert.get(), name) == 1;
    if (!ok) {
        Fail(error, OpenSslError("certificate fields"));
        return std::nullopt;
    }

    std::string altNames;
    // Joins the entries into OpenSSL's comma-separated form: the names a and b give "DNS:a,DNS:b",
    // and an IP entry then follows with ",IP:". With both lists empty the text stays empty and the
    // extension is left out below.
    for (const std::string& dns : options.dnsNames) altNames += (altNames.empty() ? "DNS:" : ",DNS:") + dns;
    for (const std::string& ip : options.ipAddresses) altNames += (altNames.empty() ? "IP:" : ",IP:") + ip;

    // A self-signed certificate is its own trust anchor: it is marked as a CA (without a key-usage
    // list, which would have to name certificate signing) and for server authentication.
    ok = AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert.get(), NID_subject_key_identifier, "hash") &&
         AddExtension(cert.get(), NID_authority_key_identifier, "keyid:always") &&
         AddExtension(cert.get(), NID_ext_key_usage, "serverAuth");
    ok = ok && (altNames.empty() || AddExtension(cert.get(), NID_subject_alt_name, altNames));
    if (!ok) {
        Fail(error, OpenSslError("certificate extensions"));
        return std::nullopt;
    }
    // Signing comes last because the signature covers the fields and extensions; a change after it
    // would invalidate the certificate. Success returns the signature size, hence the test for
    // zero or less.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0) {
        Fail(error, OpenSslError("certificate signing failed"));
        return std::nullopt;
    }

    std::string certPem = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
    std::string keyPem = ToPem([&](BIO* bio) {
        // No cipher and no passphrase are given, so the key text is unencrypted PEM.
        return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    if (certPem.empty() || keyPem.empty()) {
        Fail(error, OpenSslError("PEM encoding failed"));
        return std::nullopt;
    }
    return SelfSignedCertificate(std::move(certPem), std::move(keyPem));
}

std::optional<SelfSignedCertificate> SelfSignedCertificate::ReadFiles(const std::string& certificatePath,
                                                                      const std::string& keyPath, std::string* error) {
    std::optional<std::string> certPem = ReadText(certificatePath);
    std::optional<std::string> keyPem = ReadText(keyPath);
    if (!certPem || !keyPem) {
        Fail(error, "cannot read " + (certPem ? keyPath : certificatePath));
        return std::nullopt;
    }
    // Both must parse, so that a truncated file is noticed here and not at the first handshake.
    BioPtr certBio(BIO_new_mem_buf(certPem->data(), static_cast<int>(certPem->size())));
    // These BIOs read straight from the strings without copying, so the strings may be moved from
    // only after parsing is finished.
    BioPtr keyBio(BIO_new_mem_buf(keyPem->data(), static_cast<int>(keyPem->size())));
    X509Ptr cert(certBio ? PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr) : nullptr);
    PkeyPtr key(keyBio ? PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!cert || !key) {
        Fail(error, OpenSslError(cert ? "bad private key PEM" : "bad certificate PEM"));
        return std::nullopt;
    }
    // Two files can each parse and still come from different pairs, for example when only one was
    // replaced; that is caught here.
    if (X509_check_private_key(cert.get(), key.get()) != 1) {
        Fail(error, OpenSslError("certificate and key do not match"));
        return std::nullopt;
    }
    return SelfSignedCertificate(std::move(*certPem), std::move(*keyPem));
}

std::optional<SelfSignedCertificate> SelfSignedCertificate::LoadOrCreate(const std::string& certificatePath,
                                                                         const std::string& keyPath,
                                                                         const Options& options, std::string* error) {
    std::error_code ec;
    // Existing files that can't be used give an error and are not overwritten. If just one of the
    // two exists, a new pair is generated and replaces it.
    if (std::filesystem::exists(certificatePath, ec) && std::filesystem::exists(keyPath, ec)) {
        return ReadFiles(certificatePath, keyPath, error);
    }
    std::optional<SelfSignedCertificate> made = Generate(options, error);
    // A pair that can't be saved counts as a failure, so the caller never gets a certificate that
    // is absent from disk.
    if (made && !made->WriteFiles(certificatePath, keyPath, error)) return std::nullopt;
    return made;
}

bool SelfSignedCertificate::WriteFiles(const std::string& certificatePath, const std::string& keyPath,
                                       std::string* error) const {
    // The key goes first, and a failure there leaves the certificate file untouched.
    return WriteText(keyPath, m_PrivateKeyPem, true, error) && WriteText(certificatePath, m_CertificatePem, false, error);
}

}  // namespace Engine
