/*
 * Runs OpenSSL over memory instead of a socket, so that the caller decides when to wait. ReadNow
 * takes what the socket has into a scratch area, Run performs one TLS step on it through the
 * custom BIO, and FlushSome sends the encrypted bytes collected in m_Pending. Run answers with
 * what it needs next: Need::Input asks for more from the socket before the same step is tried
 * again. Input that a step leaves unread is kept by KeepLeftover and handed out first the next
 * time. The BIO points back at its layer, so a move has to redirect it.
 */
#include "server/net/TlsLayer.h"

#include <boost/asio/error.hpp>
#include <boost/asio/ssl/error.hpp>

#include <openssl/err.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace VelmorServer {

namespace asio = boost::asio;

namespace {

// What one read takes from the socket: a request or two; a larger message takes several reads.
constexpr std::size_t READ_BYTES = 2 * 1024;
// Per-connection queues above this are given back once empty.
constexpr std::size_t KEPT_CAPACITY = 512;

// clear() keeps the allocated memory, so a large string is swapped with an empty one to free it; a
// capacity of 512 bytes or less is kept for reuse.
void Release(std::string& text) {
    if (text.capacity() > KEPT_CAPACITY) std::string().swap(text);
    else text.clear();
}

}  // namespace

// The BIO OpenSSL reads from and writes to: the layer's input and output.
struct TlsLayerBio {
    static TlsLayer* Of(BIO* bio) { return static_cast<TlsLayer*>(BIO_get_data(bio)); }

    // No input is reported as -1 with the retry flag, which SSL_get_error turns into
    // SSL_ERROR_WANT_READ and Run into Need::Input; a plain 0 could pass for the end of the
    // stream.
    static int Read(BIO* bio, char* out, int size) {
        BIO_clear_retry_flags(bio);
        const int n = Of(bio)->ReadInput(out, size);
        if (n == 0) {
            BIO_set_retry_read(bio);
            return -1;
        }
        return n;
    }

    // Takes the whole of the data, so OpenSSL does not have to ask for a retry on output and Run
    // needs no case for it.
    static int Write(BIO* bio, const char* data, int size) {
        BIO_clear_retry_flags(bio);
        Of(bio)->WriteOutput(data, size);
        return size;
    }

    static long Control(BIO* bio, int command, long, void*) {
        switch (command) {
            // OpenSSL flushes its BIO during the handshake and takes a result of 0 or less for a
            // failure.
            case BIO_CTRL_FLUSH: return 1;
            case BIO_CTRL_PENDING: return static_cast<long>(Of(bio)->InputAvailable());
            case BIO_CTRL_WPENDING: return 0;
            default: return 0;
        }
    }

    static int Create(BIO* bio) {
        BIO_set_init(bio, 1);
        return 1;
    }

    static BIO_METHOD* Method() {
        static BIO_METHOD* method = [] {
            BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "velmor-tls-layer");
            if (m == nullptr) throw std::runtime_error("cannot make the TLS layer's BIO");
            BIO_meth_set_read(m, &Read);
            BIO_meth_set_write(m, &Write);
            BIO_meth_set_ctrl(m, &Control);
            BIO_meth_set_create(m, &Create);
            return m;
        }();
        return method;
    }
};

TlsLayer::TlsLayer(asio::ip::tcp::socket socket, SSL_CTX* context) : m_Socket(std::move(socket)) {
    m_Ssl = SSL_new(context);
    m_Bio = m_Ssl != nullptr ? BIO_new(TlsLayerBio::Method()) : nullptr;
    if (m_Bio == nullptr) {
        SSL_free(m_Ssl);
        throw std::runtime_error("cannot make a TLS session");
    }
    BIO_set_data(m_Bio, this);
    SSL_set_bio(m_Ssl, m_Bio, m_Bio);   // one reference, taken by the SSL object
    SSL_set_accept_state(m_Ssl);
    boost::system::error_code ec;
    // FlushSome and ReadNow rely on would_block coming back instead of the call blocking the
    // thread.
    m_Socket.non_blocking(true, ec);
}

TlsLayer::~TlsLayer() {
    if (m_Ssl != nullptr) SSL_free(m_Ssl);
}

// m_Scratch stays valid when it points into m_Read, because the heap block changes owner and not
// address. The old layer's m_Ssl becomes null, so its destructor does not free the session.
TlsLayer::TlsLayer(TlsLayer&& other) noexcept
    : m_Socket(std::move(other.m_Socket)),
      m_Ssl(std::exchange(other.m_Ssl, nullptr)),
      m_Bio(std::exchange(other.m_Bio, nullptr)),
      m_Pending(std::move(other.m_Pending)),
      m_Leftover(std::move(other.m_Leftover)),
      m_LeftoverAt(other.m_LeftoverAt),
      m_Read(std::move(other.m_Read)),
      m_Scratch(std::exchange(other.m_Scratch, nullptr)),
      m_ScratchSize(std::exchange(other.m_ScratchSize, 0)),
      m_MoreToWrite(other.m_MoreToWrite),
      m_MoreQueued(other.m_MoreQueued),
      m_BeforeSocketRead(std::move(other.m_BeforeSocketRead)) {
    if (m_Bio != nullptr) BIO_set_data(m_Bio, this);
}

char* TlsLayer::GatherBuffer() {
    thread_local std::array<char, GATHER_BYTES> gather;
    return gather.data();
}

TlsLayer::Need TlsLayer::Run(Step step, void* data, std::size_t size, std::size_t& result,
                             boost::system::error_code& ec) {
    // SSL_get_error needs an empty error queue; clearing one that is empty already (nearly always)
    // would cost more than the look.
    if (ERR_peek_error() != 0) ERR_clear_error();
    const int limit = static_cast<int>(std::min<std::size_t>(size, std::numeric_limits<int>::max()));
    int rc = 1;
    switch (step) {
        case Step::Handshake: rc = SSL_do_handshake(m_Ssl); break;
        case Step::Read:
            if (limit == 0) return Need::Done;
            rc = SSL_read(m_Ssl, data, limit);
            break;
        case Step::Write:
            if (limit == 0) return Need::Done;
            rc = SSL_write(m_Ssl, data, limit);
            break;
        case Step::Shutdown:
            rc = SSL_shutdown(m_Ssl);
            KeepLeftover();
            return Need::Done;   // the peer's notice is not waited for
    }
    // Done before the result is looked at, so unread input survives on each way out below;
    // m_Scratch is borrowed and may be overwritten by the next ReadNow.
    KeepLeftover();
    if (rc > 0) {
        result = step == Step::Handshake ? 0 : static_cast<std::size_t>(rc);
        return Need::Done;
    }
    switch (SSL_get_error(m_Ssl, rc)) {
        case SSL_ERROR_WANT_READ: return Need::Input;
        // The peer's close notice is an orderly end; a connection that stops without one falls to
        // the default case as truncated.
        case SSL_ERROR_ZERO_RETURN: ec = asio::error::eof; return Need::Failed;
        case SSL_ERROR_SSL: {
            const unsigned long code = ERR_get_error();
            ec = boost::system::error_code(static_cast<int>(code), asio::error::get_ssl_category());
            ERR_clear_error();
            return Need::Failed;
        }
        default: ec = asio::ssl::error::stream_truncated; return Need::Failed;
    }
}

// True means all is sent. False with ec clear means the socket is full: of 5000 bytes with 3000
// taken, 2000 stay queued for the next call. False with ec set is a failure.
bool TlsLayer::FlushSome(boost::system::error_code& ec) {
    while (!m_Pending.empty()) {
        const std::size_t n = m_Socket.write_some(asio::buffer(m_Pending), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            ec.clear();
            return false;
        }
        if (ec) return false;
        m_Pending.erase(0, n);
    }
    Release(m_Pending);
    return true;
}

bool TlsLayer::ReadNow(boost::system::error_code& ec) {
    if (!m_Read) m_Read = std::make_unique<char[]>(READ_BYTES);
    const std::size_t n = m_Socket.read_some(asio::buffer(m_Read.get(), READ_BYTES), ec);
    if (ec == asio::error::would_block || ec == asio::error::try_again) {
        ec.clear();
        m_MoreQueued = false;
        return false;
    }
    if (ec) return false;
    m_Scratch = m_Read.get();
    m_ScratchSize = n;
    // A full 2048 bytes suggests that the socket holds more; a shorter read, say 300, means it was
    // emptied.
    m_MoreQueued = n == READ_BYTES;
    return true;
}

// Older bytes go first to keep the stream in order. With 10 left over, 100 in scratch and 50
// wanted, it copies 10 and then 40, leaving 60 in scratch.
int TlsLayer::ReadInput(char* out, int size) {
    std::size_t wanted = static_cast<std::size_t>(std::max(size, 0));
    std::size_t given = 0;
    if (m_LeftoverAt < m_Leftover.size()) {
        const std::size_t n = std::min(wanted, m_Leftover.size() - m_LeftoverAt);
        std::memcpy(out, m_Leftover.data() + m_LeftoverAt, n);
        m_LeftoverAt += n;
        given += n;
    }
    if (given < wanted && m_ScratchSize > 0) {
        const std::size_t n = std::min(wanted - given, m_ScratchSize);
        std::memcpy(out + given, m_Scratch, n);
        m_Scratch += n;
        m_ScratchSize -= n;
        given += n;
    }
    return static_cast<int>(given);
}

std::size_t TlsLayer::InputAvailable() const noexcept { return m_Leftover.size() - m_LeftoverAt + m_ScratchSize; }

void TlsLayer::KeepLeftover() {
    if (m_LeftoverAt >= m_Leftover.size()) {
        Release(m_Leftover);
        m_LeftoverAt = 0;
    }
    // New bytes are appended behind the unread old ones, after the part already consumed is cut
    // off.
    if (m_ScratchSize > 0) {
        if (m_LeftoverAt > 0) {
            m_Leftover.erase(0, m_LeftoverAt);
            m_LeftoverAt = 0;
        }
        m_Leftover.append(m_Scratch, m_ScratchSize);
    }
    m_Scratch = nullptr;
    m_ScratchSize = 0;
}

void teardown(boost::beast::role_type role, TlsLayer& stream, boost::system::error_code& ec) {
    // Only Beast's blocking close would call this; the server closes asynchronously. The close
    // notice is sent as far as the socket takes it at once.
    boost::system::error_code ignored;
    stream.next_layer().non_blocking(true, ignored);
    using boost::beast::websocket::teardown;
    teardown(role, stream.next_layer(), ec);
}

}  // namespace VelmorServer
