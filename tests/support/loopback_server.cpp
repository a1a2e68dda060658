/*
 * Runs a scripted HTTP or HTTPS server on an ephemeral loopback port, one connection at a time, on
 * a thread of its own. The constructor loads an optional TLS identity from PEM, binds the
 * listener, reads back the port and only then starts `serve`. `serve` polls the listener, accepts
 * a connection and hands it to `answer`, which does any TLS handshake, reads the request head,
 * looks up the scripted response and writes it, with an optional stall part way. The script and
 * the last request are shared with the test thread under `mutex_`, while `stopping_` and
 * `requests_` are atomics. The destructor raises `stopping_`, joins the thread and only then
 * closes the listener.
 */
#include "support/loopback_server.h"

#include "support/openssl_handles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string_view>

namespace halvrost::testing {

namespace {

// After this many accepted connections `serve` returns even while the server lives; later clients
// stay in the backlog unanswered.
constexpr int max_connections = 64;
// Receive and send timeouts, so a client that never sends or never reads fails the socket call
// instead of holding the server thread.
constexpr int socket_wait_seconds = 5;
// Poll slice for accepting and for stalls: the destructor's wait for `stopping_` to be seen is
// bounded by about this much.
constexpr int accept_poll_ms = 20;
// Reading stops once the head reaches this size, so the head can exceed it by less than one
// 1024-byte read.
constexpr std::size_t max_request_bytes = 16384;
constexpr std::size_t wire_chunk_bytes = 4096;

using SslContext = std::unique_ptr<SSL_CTX, OpenSslFree<SSL_CTX, SSL_CTX_free>>;
using Ssl = std::unique_ptr<SSL, OpenSslFree<SSL, SSL_free>>;

// The memory BIO reads `pem` in place, so `pem` must outlive the BIO, as it does within the
// constructor.
OwnedBio pem_bio(const std::string& pem) {
    return OwnedBio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
}

// One accepted connection, plain or over TLS.
class Connection {
public:
    Connection(int socket, SSL* ssl) : socket_(socket), ssl_(ssl) {}

    // Loops because `SSL_write` and `send` may take only part of the bytes; any error or closed
    // peer gives false. `MSG_NOSIGNAL` keeps a closed plain socket from raising SIGPIPE.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const int n = ssl_ ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                               : static_cast<int>(::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // The request's head (request line and headers); empty when none arrived.
    std::string read_request() {
        // Bytes after the blank line, such as a body, stay in the returned text.
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < max_request_bytes) {
            const int n = ssl_ ? SSL_read(ssl_, buffer, sizeof buffer)
                               : static_cast<int>(::recv(socket_, buffer, sizeof buffer, 0));
            // A close, timeout or error before the head is complete discards what arrived;
            // `answer` then drops the connection because the path is empty.
            if (n <= 0) return "";
            request.append(buffer, static_cast<std::size_t>(n));
        }
        return request;
    }

private:
    int socket_;
    SSL* ssl_;
};

// The path of "GET /path HTTP/1.1"; empty when there is none.
std::string request_path(const std::string& request) {
    // For "GET /a HTTP/1.1", `start` is 3 and `end` is 6, giving "/a".
    const std::size_t start = request.find(' ');
    const std::size_t end = request.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos) return "";
    return request.substr(start + 1, end - start - 1);
}

// A 5000-byte body becomes "1000\r\n" with 4096 bytes, then "388\r\n" with the other 904, each
// followed by "\r\n", then the terminator "0\r\n\r\n"; an empty body is the terminator alone.
std::string chunked(const std::string& body) {
    std::string wire;
    for (std::size_t at = 0; at < body.size(); at += wire_chunk_bytes) {
        const std::string piece = body.substr(at, wire_chunk_bytes);
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        wire += size + piece + "\r\n";
    }
    return wire + "0\r\n\r\n";
}

// `content_length` may differ from the body's size to act out a wrong length; a chunked response
// sends no Content-Length.
std::string head(const ScriptedResponse& response) {
    std::string text = "HTTP/1.1 " + std::to_string(response.status) + " Scripted\r\nConnection: close\r\n";
    if (response.chunked)
        text += "Transfer-Encoding: chunked\r\n";
    else
        text += "Content-Length: " + std::to_string(response.content_length.value_or(response.body.size())) + "\r\n";
    if (!response.location.empty()) text += "Location: " + response.location + "\r\n";
    return text + "\r\n";
}

}  // namespace

struct LoopbackServer::Tls {
    SslContext context;
};

// Ignored for the whole process, since `SSL_write` to a closed peer has no `MSG_NOSIGNAL` and
// would otherwise end the test program.
LoopbackServer::LoopbackServer(std::optional<TlsIdentity> tls) {
    std::signal(SIGPIPE, SIG_IGN);
    if (tls) {
        tls_ = std::make_unique<Tls>();
        tls_->context.reset(SSL_CTX_new(TLS_server_method()));
        OwnedBio certificate_bio = pem_bio(tls->certificate_pem);
        OwnedBio key_bio = pem_bio(tls->key_pem);
        OwnedCertificate certificate(PEM_read_bio_X509(certificate_bio.get(), nullptr, nullptr, nullptr));
        OwnedKey key(PEM_read_bio_PrivateKey(key_bio.get(), nullptr, nullptr, nullptr));
        // The context keeps its own references to the certificate and key, so the locals can be
        // freed when the block ends.
        if (!tls_->context || !certificate || !key || SSL_CTX_use_certificate(tls_->context.get(), certificate.get()) != 1 ||
            SSL_CTX_use_PrivateKey(tls_->context.get(), key.get()) != 1)
            throw std::runtime_error("loopback server: bad TLS identity");
    }
    // Port 0 in the zeroed address lets the kernel choose a free port, which `getsockname` then
    // reads back.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    // Started last, so `serve` sees every member set up.
    thread_ = std::thread([this] { serve(); });
}

// `stopping_` first ends the accept loop and any stall within a poll slice; joining before closing
// keeps `serve` from using a closed descriptor.
LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

void LoopbackServer::script(const std::string& path, ScriptedResponse response) {
    std::lock_guard lock(mutex_);
    script_[path] = std::move(response);
}

std::string LoopbackServer::url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LoopbackServer::last_request() {
    std::lock_guard lock(mutex_);
    return last_request_;
}

// Every request with a path is recorded, scripted or not; an unscripted one gets 404 with body
// "not found" and that body's length.
ScriptedResponse LoopbackServer::response_for(const std::string& path, const std::string& request) {
    std::lock_guard lock(mutex_);
    last_request_ = request;
    const auto found = script_.find(path);
    return found != script_.end() ? found->second : ScriptedResponse{.status = 404, .body = "not found"};
}

void LoopbackServer::serve() {
    // Only accepted sockets count toward the limit; poll timeouts and failed accepts do not.
    for (int served = 0; served < max_connections && !stopping_;) {
        pollfd waiting{.fd = listener_, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, accept_poll_ms) <= 0) continue;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        ++served;
        const timeval wait{.tv_sec = socket_wait_seconds, .tv_usec = 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        answer(socket);
        ::close(socket);
    }
}

void LoopbackServer::answer(int socket) {
    Ssl ssl;
    if (tls_) {
        ssl.reset(SSL_new(tls_->context.get()));
        SSL_set_fd(ssl.get(), socket);
        // A failed handshake is dropped uncounted, and its queued OpenSSL errors are cleared from
        // this thread.
        if (SSL_accept(ssl.get()) != 1) {
            ERR_clear_error();
            return;
        }
    }
    Connection connection(socket, ssl.get());
    const std::string request = connection.read_request();
    const std::string path = request_path(request);
    if (path.empty()) return;
    // Counted before the response is sent, and only for requests whose head held a path.
    ++requests_;
    const ScriptedResponse response = response_for(path, request);
    const std::string body = response.chunked ? chunked(response.body) : response.body;
    // `stall_after` counts wire bytes, including chunk framing. With `stall_ms` 500, `stall_after`
    // 10 and a 100-byte body: 10 bytes, a 500 ms wait, then 90 bytes. Without a stall everything
    // goes before the wait, which then ends at once.
    const std::size_t before_stall = response.stall_ms > 0 ? std::min(response.stall_after, body.size()) : body.size();
    if (!connection.send(head(response)) || !connection.send(std::string_view(body).substr(0, before_stall))) return;
    // The stall sleeps in poll slices so the destructor can cut it short.
    const auto stall_end = std::chrono::steady_clock::now() + std::chrono::milliseconds(response.stall_ms);
    while (!stopping_ && std::chrono::steady_clock::now() < stall_end)
        std::this_thread::sleep_for(std::chrono::milliseconds(accept_poll_ms));
    // The TLS close notice is sent only when the whole body went out; a plain socket is just
    // closed by `serve`.
    if (connection.send(std::string_view(body).substr(before_stall)) && ssl) SSL_shutdown(ssl.get());
    ERR_clear_error();
}

}  // namespace halvrost::testing
