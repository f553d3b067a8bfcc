/*
 * Passes the logic's messages and close requests to a weakly held client link; once that link is
 * gone, they are silently dropped.
 */
#include "server/session/Connection.h"

#include <boost/json/serialize.hpp>

namespace VelmorServer {

Connection::Connection(std::uint64_t id, std::string address, std::weak_ptr<IClientLink> link, TokenBucket signInBucket)
    : m_Id(id), m_Address(std::move(address)), m_Link(std::move(link)), m_SignInBucket(signInBucket) {}

// The link is locked first, so nothing is serialised for a client already gone.
void Connection::Send(const boost::json::object& message) {
    if (auto link = m_Link.lock()) link->SendText(boost::json::serialize(message));
}

void Connection::SendShared(const SharedText& text) {
    if (auto link = m_Link.lock()) link->SendShared(text);
}

void Connection::Close() {
    if (auto link = m_Link.lock()) link->Close();
}

void Connection::Abort() {
    if (auto link = m_Link.lock()) link->Abort();
}

// Returns a reference, so the empty case needs a string that outlives the call.
const std::string& Connection::UserId() const {
    static const std::string NONE;
    return m_Account ? m_Account->id : NONE;
}

}  // namespace VelmorServer
