#pragma once
// One sound of the sound table "Table/SoundInfo".
#include "core/SoundType.h"

#include <boost/json/object.hpp>

#include <string>

namespace Velmor {

class AudioData {
public:
    static AudioData FromJson(const boost::json::object& node);

    std::string ID;
    SoundType Type = SoundType::ONE;
    std::string FileName;
    std::string Path;
    float Volume = 1.0f;
    float Delay = 0.0f;
};

}  // namespace Velmor
