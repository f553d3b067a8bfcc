#pragma once
// A short, printable form of outside text for a log line (control bytes replaced, cut at `limit`).
#include <cstddef>
#include <string>
#include <string_view>

namespace VelmorServer {

std::string Printable(std::string_view text, std::size_t limit = 64);

}  // namespace VelmorServer
