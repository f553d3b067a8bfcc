#include "engine/net/WebSocketClient.h"

// <utility> before Asio: older Boost headers use std::exchange without including it.
#include <utility>

// GCC's optimiser reports possible null dereferences inside Asio's scheduler once it is inlined
// here; they are in Boost's code, not ours, so this translation unit does not warn about them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <deque>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"

namespace Engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

// SNI; SSL_set_tlsext_host_name is a macro with an old-style cast.
bool SetServerName(SSL* handle, const std::string& host) {
    return SSL_ctrl(handle, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str())) == 1;
}

}  // namespace

// Everything below runs on the worker thread, except where a method says it is called from the
// owner's thread; the two meet only in the mutex-guarded fields.
struct WebSocketClient::Impl {
    using Stream = websocket::stream<ssl::stream<beast::tcp_stream>>;

    Impl(const std::string& address, WebSocketOptions opts) : options(std::move(opts)) {
        parsed = WebSocketAddress::Parse(address, &parseError);
    }

    // ---- owner's thread ----

    void Connect() {
        {
            std::lock_guard lock(mutex);
            if (state != WebSocketState::Idle) return;
            state = WebSocketState::Connecting;
        }
        std::string setupError;
        if (!parsed) {
            Fail("WebSocket: " + parseError);
            return;
        }
        if (!SetUpTls(setupError)) {
            Fail("WebSocket: " + setupError);
            return;
        }
        resolver.async_resolve(parsed->host, parsed->port,
                               [this](beast::error_code ec, tcp::resolver::results_type results) { OnResolve(ec, results); });
        worker = std::thread([this] { ioc.run(); });
    }

    bool Send(const std::string& text, std::string& error) {
        {
            std::lock_guard lock(mutex);
            if (state == WebSocketState::Failed || state == WebSocketState::Closed) {
                error = lastError.empty() ? std::string("WebSocket: connection closed") : lastError;
                return false;
            }
        }
        asio::post(ioc, [this, frame = text]() mutable {
            writeQueue.push_back(std::move(frame));
            if (open && !writing) DoWrite();
        });
        return true;
    }

    std::optional<std::string> Poll() {
        std::lock_guard lock(mutex);
        if (received.empty()) return std::nullopt;
        std::string text = std::move(received.front());
        received.pop_front();
        receivedBytes -= text.size();
        return text;
    }

    void Close() {
        {
            std::lock_guard lock(mutex);
            state = WebSocketState::Closed;
        }
        if (!worker.joinable()) return;
        asio::post(ioc, [this] { StartClose(); });
        worker.join();
    }

    // ---- worker thread ----

    bool SetUpTls(std::string& error) {
        beast::error_code ec;
        sslContext.set_verify_mode(ssl::verify_peer, ec);
        if (!ec) {
            if (options.caFile.empty()) sslContext.set_default_verify_paths(ec);
            else sslContext.load_verify_file(options.caFile, ec);
        }
        if (ec) {
            error = "cannot load trusted certificates" + (options.caFile.empty() ? std::string() : " from " + options.caFile) +
                    ": " + ec.message();
            return false;
        }
        SSL_CTX_set_min_proto_version(sslContext.native_handle(), TLS1_2_VERSION);

        stream.emplace(ioc, sslContext);
        stream->read_message_max(options.maxMessageBytes);
        SSL* handle = stream->next_layer().native_handle();
        // Name the server we mean (SNI) and have OpenSSL check the certificate against it.
        X509_VERIFY_PARAM* param = SSL_get0_param(handle);
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        bool named = parsed->hostIsIp ? X509_VERIFY_PARAM_set1_ip_asc(param, parsed->host.c_str()) == 1
                                      : X509_VERIFY_PARAM_set1_host(param, parsed->host.c_str(), parsed->host.size()) == 1 &&
                                            SetServerName(handle, parsed->host);
        if (!named) {
            error = "cannot set the expected host name " + parsed->host;
            return false;
        }
        return true;
    }

    // True once Close has begun: a step that completed anyway (a resolve cannot be cancelled
    // once started) must not carry the connection on.
    bool Stopped() {
        if (!closing) return false;
        beast::error_code ignored;
        beast::get_lowest_layer(*stream).socket().close(ignored);
        return true;
    }

    void OnResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (Stopped()) return;
        if (ec) return Fail("WebSocket: cannot resolve " + parsed->host + ": " + ec.message());
        beast::get_lowest_layer(*stream).expires_after(options.connectTimeout);
        beast::get_lowest_layer(*stream).async_connect(
            results, [this](beast::error_code e, const tcp::endpoint&) { OnConnect(e); });
    }

    void OnConnect(beast::error_code ec) {
        if (Stopped()) return;
        if (ec) return Fail("WebSocket: cannot connect to " + parsed->HostHeader() + ": " + ec.message());
        stream->next_layer().async_handshake(ssl::stream_base::client, [this](beast::error_code e) { OnTlsHandshake(e); });
    }

    void OnTlsHandshake(beast::error_code ec) {
        if (Stopped()) return;
        if (ec) {
            long verify = SSL_get_verify_result(stream->next_layer().native_handle());
            if (verify != X509_V_OK) {
                return Fail(std::string("WebSocket: TLS handshake failed: certificate verify failed: ") +
                            X509_verify_cert_error_string(verify));
            }
            return Fail("WebSocket: TLS handshake failed: " + ec.message());
        }
        beast::get_lowest_layer(*stream).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = options.handshakeTimeout;
        timeouts.idle_timeout = websocket::stream_base::none();  // silence is the game's to judge
        timeouts.keep_alive_pings = false;
        stream->set_option(timeouts);
        stream->set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(beast::http::field::user_agent, "Velmor"); }));
        stream->async_handshake(parsed->HostHeader(), parsed->target, [this](beast::error_code e) { OnHandshake(e); });
    }

    void OnHandshake(beast::error_code ec) {
        if (Stopped()) return;
        if (ec) return Fail("WebSocket: handshake failed: " + ec.message());
        {
            std::lock_guard lock(mutex);
            if (state == WebSocketState::Connecting) state = WebSocketState::Open;
        }
        open = true;
        stream->text(true);
        DoRead();
        if (!writeQueue.empty() && !writing) DoWrite();
    }

    void DoRead() {
        stream->async_read(readBuffer, [this](beast::error_code ec, std::size_t) { OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec) {
            if (closing) return;
            if (ec == websocket::error::closed) {
                const websocket::close_reason& reason = stream->reason();
                std::string why = "WebSocket: connection closed by the server (code " + std::to_string(reason.code);
                if (!reason.reason.empty()) why += ": " + std::string(reason.reason.data(), reason.reason.size());
                return Fail(why + ")");
            }
            return Fail("WebSocket: read failed: " + ec.message());
        }
        if (stream->got_text()) {
            std::string text = beast::buffers_to_string(readBuffer.data());
            bool overrun = false;
            {
                std::lock_guard lock(mutex);
                overrun = received.size() >= options.maxQueuedMessages ||
                          receivedBytes + text.size() > options.maxQueuedBytes;
                if (overrun) {
                    // Nothing of a flood is worth playing: the queue goes, the error comes next.
                    received.clear();
                    receivedBytes = 0;
                } else {
                    receivedBytes += text.size();
                    received.push_back(std::move(text));
                }
            }
            if (overrun) {
                return Fail("WebSocket: the server sends faster than the game can take (more than " +
                            std::to_string(options.maxQueuedMessages) + " messages or " +
                            std::to_string(options.maxQueuedBytes) + " bytes waiting)");
            }
        } else {
            Log::Warning("WebSocket: binary frame of " + std::to_string(readBuffer.size()) + " bytes dropped");
        }
        readBuffer.consume(readBuffer.size());
        DoRead();
    }

    void DoWrite() {
        writing = true;
        stream->async_write(asio::buffer(writeQueue.front()), [this](beast::error_code ec, std::size_t) { OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        writing = false;
        if (ec) {
            if (!closing) Fail("WebSocket: write failed: " + ec.message());
            return;
        }
        writeQueue.pop_front();
        if (!writeQueue.empty() && !closing) DoWrite();
    }

    // Ends the connection from the worker thread: a close handshake when open (bounded by a
    // timer), otherwise just the socket; then the worker's run is stopped. It is not left to run
    // out of work: a WebSocket handshake or close that is cut short (the socket closed under it,
    // the peer gone) leaves the library's own handshake timer armed, and waiting for that would
    // hold Close for the whole handshake timeout.
    void StartClose() {
        if (closing || !stream || !open) {
            closing = true;
            resolver.cancel();
            if (stream) {
                beast::error_code ignored;
                beast::get_lowest_layer(*stream).socket().close(ignored);
            }
            ioc.stop();
            return;
        }
        closing = true;
        closeTimer.expires_after(std::chrono::seconds(1));
        closeTimer.async_wait([this](beast::error_code ec) {
            if (ec) return;
            beast::get_lowest_layer(*stream).close();
            ioc.stop();
        });
        stream->async_close(websocket::close_code::normal, [this](beast::error_code) {
            closeTimer.cancel();
            beast::get_lowest_layer(*stream).close();
            ioc.stop();
        });
    }

    // Records the first error and drops the connection. Called on the worker thread, or on the
    // owner's thread before the worker exists.
    void Fail(const std::string& why) {
        {
            std::lock_guard lock(mutex);
            if (state == WebSocketState::Closed) return;
            if (lastError.empty()) lastError = why;
            state = WebSocketState::Failed;
        }
        open = false;
        closing = true;
        if (stream) beast::get_lowest_layer(*stream).close();
    }

    WebSocketOptions options;
    std::optional<WebSocketAddress> parsed;
    std::string parseError;

    asio::io_context ioc;
    ssl::context sslContext{ssl::context::tls_client};
    tcp::resolver resolver{ioc};
    asio::steady_timer closeTimer{ioc};
    std::optional<Stream> stream;
    beast::flat_buffer readBuffer;
    std::deque<std::string> writeQueue;  // front is being written
    bool open = false;
    bool writing = false;
    bool closing = false;
    std::thread worker;

    mutable std::mutex mutex;
    WebSocketState state = WebSocketState::Idle;
    std::deque<std::string> received;
    std::size_t receivedBytes = 0;  // of the texts in `received`
    std::string lastError;
};

WebSocketClient::WebSocketClient(std::string address, WebSocketOptions options)
    : m_Address(std::move(address)), m_Impl(std::make_unique<Impl>(m_Address, std::move(options))) {}

WebSocketClient::~WebSocketClient() { Close(); }

void WebSocketClient::Connect() { m_Impl->Connect(); }

WebSocketState WebSocketClient::State() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->state;
}

bool WebSocketClient::Send(const std::string& text, std::string& error) { return m_Impl->Send(text, error); }

std::optional<std::string> WebSocketClient::Poll() { return m_Impl->Poll(); }

std::string WebSocketClient::LastError() const {
    std::lock_guard lock(m_Impl->mutex);
    return m_Impl->lastError;
}

void WebSocketClient::Close() { m_Impl->Close(); }

}  // namespace Engine
