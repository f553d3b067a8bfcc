// The data tables of a downloaded bundle ("Table/Char", "Table/CardInfo", "Table/SoundInfo"): a
// JSON text whose rows are read as every kind of table record, as the table manager reads them.
#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "data/AudioData.h"
#include "data/CardInfo.h"
#include "data/CharacterInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    VelmorFuzz::QuietLog();
    boost::system::error_code ec;
    boost::json::parse_options options;
    options.max_depth = 64;
    const boost::json::value table =
        boost::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), ec, {}, options);
    if (ec || !table.is_array()) return 0;
    for (const boost::json::value& row : table.get_array()) {
        const boost::json::object* object = row.if_object();
        if (object == nullptr) continue;
        (void)Velmor::CharacterInfo::FromJson(*object);
        (void)Velmor::CardInfo(*object);
        (void)Velmor::AudioData::FromJson(*object);
    }
    return 0;
}
