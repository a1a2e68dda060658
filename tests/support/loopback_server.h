#pragma once
// An HTTP or HTTPS server on 127.0.0.1 for transfer tests, on a thread of its own. Each path is
// scripted with a status, a body and the faults to act out (a wrong length, a chunked body, a
// stall, a redirect); an unscripted path answers 404. Every answer closes its connection. The
// server is bounded: at most 64 connections, 5 s per socket wait, and it stops when destroyed.

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace halvrost::testing {

// How long a test's fetch from the loopback server may take: ample on a loaded machine.
inline constexpr int loopback_timeout_ms = 5000;

struct ScriptedResponse {
    int status = 200;
    std::string body{};
    std::optional<std::size_t> content_length{};  // the Content-Length sent; the body's size when absent
    bool chunked = false;                       // chunked transfer encoding, no Content-Length
    std::string location{};                     // a Location header when not empty
    std::size_t stall_after = 0;                // bytes of the wire body sent before the stall
    int stall_ms = 0;                           // 0: no stall
};

// A server certificate chain and its private key, in PEM.
struct TlsIdentity {
    std::string certificate_pem{};
    std::string key_pem{};
};

class LoopbackServer {
public:
    // Plain HTTP without an identity, HTTPS with one.
    explicit LoopbackServer(std::optional<TlsIdentity> tls = std::nullopt);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void script(const std::string& path, ScriptedResponse response);
    // "http://127.0.0.1:PORT" (or https) followed by the path.
    std::string url(const std::string& path) const;
    // Requests read so far.
    int requests() const { return requests_; }
    // The head of the last request read (request line and headers).
    std::string last_request();

private:
    struct Tls;
    void serve();
    void answer(int socket);
    ScriptedResponse response_for(const std::string& path, const std::string& request);

    int listener_ = -1;
    int port_ = 0;
    std::unique_ptr<Tls> tls_;
    std::mutex mutex_;
    std::map<std::string, ScriptedResponse> script_;
    std::string last_request_;
    std::atomic<bool> stopping_ = false;
    std::atomic<int> requests_ = 0;
    std::thread thread_;
};

}  // namespace halvrost::testing
