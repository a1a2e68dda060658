#pragma once
// OpenSSL objects owned by std::unique_ptr, for the test server and its certificates.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace halvrost::testing {

template <typename T, void (*Free)(T*)>
struct OpenSslFree {
    void operator()(T* object) const { Free(object); }
};

using OwnedBio = std::unique_ptr<BIO, OpenSslFree<BIO, BIO_free_all>>;
using OwnedCertificate = std::unique_ptr<X509, OpenSslFree<X509, X509_free>>;
using OwnedKey = std::unique_ptr<EVP_PKEY, OpenSslFree<EVP_PKEY, EVP_PKEY_free>>;

}  // namespace halvrost::testing
