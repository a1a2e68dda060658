/*
 * Builds, on the first call of test_certificates, a P-256 certificate authority that signs itself
 * and two server certificates issued by it, all signed with SHA-256 and handed out as PEM text.
 * issue fills one X509 from a fresh key and signs it with that key or the issuer's, add_extension
 * writes each extension with the issuer in its context, and identity and certificate_pem turn the
 * results into strings. Only the text outlives make_certificates: its keys and X509 objects are
 * freed when it returns.
 */
#include "support/test_certificates.h"

#include "support/openssl_handles.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace halvrost::testing {

namespace {

// Each certificate starts an hour before the moment of issue and ends a day after it, so a check
// made right after making them falls inside.
constexpr long validity_seconds = 24 * 3600;
constexpr long backdate_seconds = 3600;

using Extension = std::unique_ptr<X509_EXTENSION, OpenSslFree<X509_EXTENSION, X509_EXTENSION_free>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

struct Issued {
    OwnedKey key;
    OwnedCertificate certificate;
};

// The context names both certificates so that keyid and hash values can be taken from the issuer's
// and the subject's keys.
void add_extension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    check(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

// A certificate for `common_name`; self-signed when no issuer is given.
Issued issue(const char* common_name, long serial, const Issued* issuer,
             std::initializer_list<std::pair<int, const char*>> extensions) {
    Issued issued{.key = OwnedKey(EVP_EC_gen("P-256")), .certificate = OwnedCertificate(X509_new())};
    X509* certificate = issued.certificate.get();
    check(issued.key && certificate, "allocation");
    // The value is zero-based: 2 makes an X.509 version 3 certificate, which extensions need.
    check(X509_set_version(certificate, 2) == 1, "version");
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -backdate_seconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate), validity_seconds);
    check(X509_set_pubkey(certificate, issued.key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(common_name), -1, -1,
                               0);
    // Without an issuer the certificate is its own: its issuer name is its subject name, and below
    // its own key signs it.
    X509* issuer_certificate = issuer ? issuer->certificate.get() : certificate;
    check(X509_set_issuer_name(certificate, X509_get_subject_name(issuer_certificate)) == 1, "issuer");
    // Extensions come after the public key and names are set, since a subject key identifier
    // "hash" is computed from the key.
    for (const auto& [nid, value] : extensions) add_extension(certificate, issuer_certificate, nid, value);
    EVP_PKEY* signing_key = issuer ? issuer->key.get() : issued.key.get();
    check(X509_sign(certificate, signing_key, EVP_sha256()) > 0, "signature");
    return issued;
}

std::string bio_text(BIO* bio) {
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

std::string certificate_pem(const Issued& issued) {
    OwnedBio bio(BIO_new(BIO_s_mem()));
    check(PEM_write_bio_X509(bio.get(), issued.certificate.get()) == 1, "certificate PEM");
    return bio_text(bio.get());
}

TlsIdentity identity(const Issued& issued) {
    OwnedBio bio(BIO_new(BIO_s_mem()));
    // The private key is written with no cipher, so the PEM needs no password.
    check(PEM_write_bio_PrivateKey(bio.get(), issued.key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    return {.certificate_pem = certificate_pem(issued), .key_pem = bio_text(bio.get())};
}

TlsIdentity server_identity(const char* common_name, long serial, const Issued& authority, const char* names) {
    return identity(issue(common_name, serial, &authority,
                          {{NID_basic_constraints, "critical,CA:FALSE"},
                           {NID_key_usage, "critical,digitalSignature"},
                           {NID_ext_key_usage, "serverAuth"},
                           {NID_subject_alt_name, names},
                           {NID_authority_key_identifier, "keyid:always"}}));
}

TestCertificates make_certificates() {
    const Issued authority = issue("Halvrost test CA", 1, nullptr,
                                   {{NID_basic_constraints, "critical,CA:TRUE"},
                                    {NID_key_usage, "critical,keyCertSign,cRLSign"},
                                    {NID_subject_key_identifier, "hash"}});
    return {.authority_pem = certificate_pem(authority),
            .loopback = server_identity("127.0.0.1", 2, authority, "IP:127.0.0.1,DNS:localhost"),
            .other_name = server_identity("other.invalid", 3, authority, "DNS:other.invalid")};
}

}  // namespace

// A function-local static is made once and thread-safely; if making it throws, the next call tries
// again.
const TestCertificates& test_certificates() {
    static const TestCertificates certificates = make_certificates();
    return certificates;
}

}  // namespace halvrost::testing
