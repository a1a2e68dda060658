#pragma once
// A certificate authority and server certificates signed by it, made with OpenSSL when a test
// first asks for them (no key is ever stored in the repository).

#include <string>

#include "support/loopback_server.h"

namespace halvrost::testing {

struct TestCertificates {
    std::string authority_pem{};  // the CA certificate a client trusts
    TlsIdentity loopback{};       // for IP address 127.0.0.1 and the name localhost
    TlsIdentity other_name{};     // for the name other.invalid only
};

// Made once per test program.
const TestCertificates& test_certificates();

}  // namespace halvrost::testing
