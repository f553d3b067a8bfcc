/*
 * Makes a one-line copy for logs; with `limit` 64, a 70-byte text becomes 67 bytes.
 */
#include "server/core/Printable.h"

namespace VelmorServer {

std::string Printable(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char c : text.substr(0, limit)) {
        // Where char is signed, bytes from 0x80 up would otherwise count as below 0x20.
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > limit) out += "...";
    return out;
}

}  // namespace VelmorServer
