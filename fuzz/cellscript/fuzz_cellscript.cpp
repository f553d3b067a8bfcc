// Feeds arbitrary text to the cell script parser and steps through every function it finds.
#include "FuzzQuiet.h"
#include "data/cScriptParser.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VelmorFuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    cScriptParser parser(text);
    for (const auto& function : parser.List()) {
        auto copy = function->Clone();
        while (auto command = copy->Next()) {
            (void)command->ParamToJSON();
            (void)command->ToString();
        }
        if (!copy->IsEnd()) __builtin_trap();
        (void)function->ToString();
    }
    parser.Dispose();
    return 0;
}
