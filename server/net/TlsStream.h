#pragma once
// The stream every accepted connection speaks after its first byte, and the WebSocket over it.
#include "server/net/TlsLayer.h"

#include <boost/beast/websocket/stream.hpp>

namespace VelmorServer {

using TlsStream = TlsLayer;
using WsStream = boost::beast::websocket::stream<TlsStream>;

}  // namespace VelmorServer
