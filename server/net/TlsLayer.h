#pragma once
// A thin server-side TLS layer over a TCP socket, an asynchronous stream for Beast. OpenSSL reads
// and writes through a BIO of our own: what arrives is read from the socket into a small read
// buffer once the socket is readable (bytes OpenSSL has not taken yet are kept aside), what OpenSSL writes waits in a
// per-connection queue that is released whenever the socket has taken it, and what is written is
// gathered in one buffer shared by the thread. An idle connection therefore holds its SSL object,
// the read buffer and little else (OpenSSL's own record buffers are released too,
// SSL_MODE_RELEASE_BUFFERS).
//
// One read and one write (or handshake, or shutdown) may be under way at once, as Beast uses it.
#include <utility>   // before Asio, for older Boost

#include <boost/asio/compose.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include <openssl/ssl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace VelmorServer {

class TlsLayer {
public:
    using executor_type = boost::asio::ip::tcp::socket::executor_type;
    using next_layer_type = boost::asio::ip::tcp::socket;

    // `context` is the server's; the layer takes its own SSL object from it.
    TlsLayer(boost::asio::ip::tcp::socket socket, SSL_CTX* context);
    ~TlsLayer();
    TlsLayer(TlsLayer&& other) noexcept;
    TlsLayer& operator=(TlsLayer&&) = delete;
    TlsLayer(const TlsLayer&) = delete;
    TlsLayer& operator=(const TlsLayer&) = delete;

    executor_type get_executor() noexcept { return m_Socket.get_executor(); }
    next_layer_type& next_layer() noexcept { return m_Socket; }

    template <class Token>
    auto async_handshake(Token&& token) {
        return Start<void(boost::system::error_code)>(Step::Handshake, nullptr, 0, std::forward<Token>(token));
    }

    template <class Buffers, class Token>
    auto async_read_some(const Buffers& buffers, Token&& token) {
        // The first non-empty buffer is filled; Beast reads into one buffer at a time.
        for (auto it = boost::asio::buffer_sequence_begin(buffers); it != boost::asio::buffer_sequence_end(buffers); ++it) {
            const boost::asio::mutable_buffer b(*it);
            if (b.size() > 0)
                return Start<void(boost::system::error_code, std::size_t)>(Step::Read, b.data(), b.size(),
                                                                          std::forward<Token>(token));
        }
        return Start<void(boost::system::error_code, std::size_t)>(Step::Read, nullptr, 0, std::forward<Token>(token));
    }

    template <class Buffers, class Token>
    auto async_write_some(const Buffers& buffers, Token&& token) {
        // The sequence (a frame header and its payload, say) goes out as one TLS record: it is
        // gathered first, up to one record's worth.
        std::size_t size = 0;
        char* gather = GatherBuffer();
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers) && size < GATHER_BYTES; ++it)
            size += boost::asio::buffer_copy(boost::asio::mutable_buffer(gather + size, GATHER_BYTES - size),
                                             boost::asio::const_buffer(*it));
        return Start<void(boost::system::error_code, std::size_t)>(Step::Write, gather, size, std::forward<Token>(token));
    }

    // Sends the close notice; does not wait for the peer's.
    template <class Token>
    auto async_shutdown(Token&& token) {
        return Start<void(boost::system::error_code)>(Step::Shutdown, nullptr, 0, std::forward<Token>(token));
    }

    // Set by the writer while more messages wait behind the one it writes: what a finished write
    // gave OpenSSL then stays queued (up to HELD_BYTES) and leaves with the next write's, so a
    // burst of queued messages costs one socket write instead of one each. The last message of a
    // burst is written with it unset, which sends everything.
    void SetMoreToWrite(bool more) noexcept { m_MoreToWrite = more; }

    // Called each time a read has taken everything received and turns to the socket for more: the
    // writer's cue that the messages answering what was read can go out together.
    void SetBeforeSocketRead(std::function<void()> call) { m_BeforeSocketRead = std::move(call); }

    // The bytes waiting to be sent and those received but not yet taken by OpenSSL.
    std::size_t HeldBytes() const noexcept { return m_Pending.capacity() + m_Leftover.capacity(); }

private:
    static constexpr std::size_t GATHER_BYTES = 16 * 1024;
    static constexpr std::size_t HELD_BYTES = 16 * 1024;
    enum class Step { Handshake, Read, Write, Shutdown };
    enum class Need { Done, Input, Failed };

    template <class Signature, class Token>
    auto Start(Step step, void* data, std::size_t size, Token&& token) {
        return boost::asio::async_compose<Token, Signature>(Operation<Signature>(*this, step, data, size), token, m_Socket);
    }

    // One asynchronous operation: run its OpenSSL step, send what it wrote, read more when it
    // needs more, until it is done.
    template <class Signature>
    struct Operation {
        Operation(TlsLayer& l, Step s, void* d, std::size_t n) : layer(l), step(s), data(d), size(n) {}

        TlsLayer& layer;
        Step step;
        void* data;
        std::size_t size;
        bool suspended = false;   // has waited at least once: completing now is not inline
        bool finished = false;
        bool stepDone = false;
        bool waiting = false;   // for the socket to have bytes
        std::size_t result = 0;
        boost::system::error_code error;

        template <class Self>
        void operator()(Self& self, boost::system::error_code ec = {}, std::size_t = 0) {
            if (finished) return Complete(self);
            if (waiting) {
                waiting = false;
                if (!ec && !layer.ReadNow(ec) && !ec) return Wait(self);   // woken with nothing to read
            }
            if (ec) return Finish(self, ec);
            for (;;) {
                if (!stepDone) {
                    // Runs before anything waits: a write's gathered bytes are taken at once.
                    const Need need = layer.Run(step, data, size, result, ec);
                    if (need == Need::Failed) return Finish(self, ec);
                    stepDone = need == Need::Done;
                }
                // What OpenSSL wrote goes out first (during the handshake the peer waits for
                // it). A read never waits for the socket to take it: the writer does, and a peer
                // that does not read must not stop the server from reading.
                if (!layer.m_Pending.empty() && !layer.Holds(step, stepDone) && !layer.FlushSome(ec)) {
                    if (ec) return Finish(self, ec);
                    if (step != Step::Read) {
                        suspended = true;
                        return layer.m_Socket.async_wait(boost::asio::socket_base::wait_write, std::move(self));
                    }
                }
                if (stepDone) return Finish(self, {});
                if (layer.m_BeforeSocketRead) layer.m_BeforeSocketRead();
                // The socket is read once it has bytes, so a message costs one receive (a read
                // that tries at once finds nothing after each answer). Only after a read that
                // filled the buffer, when more is likely waiting, it is read at once.
                if (layer.m_MoreQueued && layer.ReadNow(ec)) continue;
                if (ec) return Finish(self, ec);
                return Wait(self);
            }
        }

        template <class Self>
        void Wait(Self& self) {
            suspended = true;
            waiting = true;
            layer.m_Socket.async_wait(boost::asio::socket_base::wait_read, std::move(self));
        }

        template <class Self>
        void Finish(Self& self, const boost::system::error_code& ec) {
            error = ec;
            finished = true;
            if (suspended) return Complete(self);
            // Never complete from inside the call that started the operation.
            suspended = true;
            boost::asio::post(layer.get_executor(), std::move(self));
        }

        template <class Self>
        void Complete(Self& self) {
            if constexpr (std::is_same_v<Signature, void(boost::system::error_code)>)
                self.complete(error);
            else
                self.complete(error, error ? 0 : result);
        }
    };

    static char* GatherBuffer();
    // Runs the step's OpenSSL call once.
    Need Run(Step step, void* data, std::size_t size, std::size_t& result, boost::system::error_code& ec);
    // True when a finished write's output is to wait for the next write (SetMoreToWrite).
    bool Holds(Step step, bool stepDone) const noexcept {
        return step == Step::Write && stepDone && m_MoreToWrite && m_Pending.size() < HELD_BYTES;
    }
    // Writes what waits without blocking; true once nothing waits.
    bool FlushSome(boost::system::error_code& ec);
    // One read of what the socket holds, without waiting: true when bytes came; false when none
    // were there or the read failed (`ec`).
    bool ReadNow(boost::system::error_code& ec);
    // Keeps what OpenSSL left of the scratch buffer (the next connection reuses it).
    void KeepLeftover();

    // The BIO's side.
    friend struct TlsLayerBio;
    int ReadInput(char* out, int size);
    void WriteOutput(const char* data, int size) { m_Pending.append(data, static_cast<std::size_t>(size)); }
    std::size_t InputAvailable() const noexcept;

    boost::asio::ip::tcp::socket m_Socket;
    SSL* m_Ssl = nullptr;
    BIO* m_Bio = nullptr;              // owned by m_Ssl
    std::string m_Pending;             // written by OpenSSL, not yet taken by the socket
    std::string m_Leftover;            // received, not yet taken by OpenSSL
    std::size_t m_LeftoverAt = 0;
    std::unique_ptr<char[]> m_Read;    // what the socket delivers, before OpenSSL takes it
    const char* m_Scratch = nullptr;   // the part of m_Read just received, not yet taken
    std::size_t m_ScratchSize = 0;
    bool m_MoreToWrite = false;
    bool m_MoreQueued = false;         // the last read filled the read buffer
    std::function<void()> m_BeforeSocketRead;
};

// Beast closes a WebSocket over this layer by sending the TLS close notice and then closing the
// TCP connection the way it does for a plain socket.
void teardown(boost::beast::role_type role, TlsLayer& stream, boost::system::error_code& ec);

// The asynchronous teardown: the close notice, then Beast's own teardown of the TCP socket.
struct TlsTeardown {
    TlsLayer& stream;
    boost::beast::role_type role;
    int state = 0;

    template <class Self>
    void operator()(Self& self, boost::system::error_code ec = {}, std::size_t = 0) {
        if (state == 0) {
            state = 1;
            return stream.async_shutdown(std::move(self));
        }
        if (state == 1) {
            state = 2;
            using boost::beast::websocket::async_teardown;
            return async_teardown(role, stream.next_layer(), std::move(self));
        }
        self.complete(ec);
    }
};

template <class Handler>
void async_teardown(boost::beast::role_type role, TlsLayer& stream, Handler&& handler) {
    boost::asio::async_compose<Handler, void(boost::system::error_code)>(TlsTeardown{stream, role, 0}, handler, stream);
}

}  // namespace VelmorServer
