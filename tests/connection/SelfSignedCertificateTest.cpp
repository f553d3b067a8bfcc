// The certificate made for local servers: it verifies against itself for the names it carries and
// for no other name, and survives a round trip through its PEM files.
#include "engine/net/SelfSignedCertificate.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using Engine::SelfSignedCertificate;

namespace {

std::unique_ptr<X509, decltype(&X509_free)> ParseCert(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return {cert, X509_free};
}

// Verifies the certificate with itself as the only trust anchor, for a host name or an IP.
int Verify(X509* cert, const std::string& host, bool ip) {
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, cert);
    X509_STORE_CTX* ctx = X509_STORE_CTX_new();
    X509_STORE_CTX_init(ctx, store, cert, nullptr);
    X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    if (ip) X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
    else X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size());
    int ok = X509_verify_cert(ctx);
    int err = ok == 1 ? X509_V_OK : X509_STORE_CTX_get_error(ctx);
    X509_STORE_CTX_free(ctx);
    X509_STORE_free(store);
    return err;
}

}  // namespace

TEST(SelfSignedCertificate, VerifiesForItsNamesOnly) {
    for (auto type : {SelfSignedCertificate::KeyType::EcP256, SelfSignedCertificate::KeyType::Rsa2048}) {
        SelfSignedCertificate::Options options;
        options.keyType = type;
        std::string error;
        auto made = SelfSignedCertificate::Generate(options, &error);
        ASSERT_TRUE(made) << error;
        auto cert = ParseCert(made->CertificatePem());
        ASSERT_TRUE(cert);
        EXPECT_EQ(Verify(cert.get(), "localhost", false), X509_V_OK);
        EXPECT_EQ(Verify(cert.get(), "127.0.0.1", true), X509_V_OK);
        EXPECT_EQ(Verify(cert.get(), "example.invalid", false), X509_V_ERR_HOSTNAME_MISMATCH);
        EXPECT_EQ(Verify(cert.get(), "127.0.0.2", true), X509_V_ERR_IP_ADDRESS_MISMATCH);

        // Valid for ten years from now, give or take a day.
        int days = 0, seconds = 0;
        ASN1_TIME_diff(&days, &seconds, nullptr, X509_get0_notAfter(cert.get()));
        EXPECT_NEAR(days, 3650, 1);
    }
}

TEST(SelfSignedCertificate, TwoCertificatesDiffer) {
    auto a = SelfSignedCertificate::Generate();
    auto b = SelfSignedCertificate::Generate();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->CertificatePem(), b->CertificatePem());
    EXPECT_NE(a->PrivateKeyPem(), b->PrivateKeyPem());
}

TEST(SelfSignedCertificate, LoadOrCreateWritesOnceThenReads) {
    namespace fs = std::filesystem;
    std::string dirTemplate = (fs::temp_directory_path() / "velmor-cert-XXXXXX").string();
    ASSERT_NE(mkdtemp(dirTemplate.data()), nullptr);
    fs::path dir = dirTemplate;
    std::string certPath = (dir / "tls" / "server.crt").string();
    std::string keyPath = (dir / "tls" / "server.key").string();
    std::string error;
    auto first = SelfSignedCertificate::LoadOrCreate(certPath, keyPath, {}, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(fs::status(keyPath).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    auto second = SelfSignedCertificate::LoadOrCreate(certPath, keyPath, {}, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(first->CertificatePem(), second->CertificatePem());
    EXPECT_EQ(first->PrivateKeyPem(), second->PrivateKeyPem());

    // A damaged key file is reported, not taken.
    std::ofstream(keyPath, std::ios::trunc) << "-----BEGIN PRIVATE KEY-----\nnope\n";
    EXPECT_FALSE(SelfSignedCertificate::ReadFiles(certPath, keyPath, &error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}
