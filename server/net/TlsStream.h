#pragma once
// The TLS stream every accepted connection starts on, and the WebSocket stream over it.
#include <utility>   // before Asio, for older Boost

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace VelmorServer {

using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
using WsStream = boost::beast::websocket::stream<TlsStream>;

}  // namespace VelmorServer
