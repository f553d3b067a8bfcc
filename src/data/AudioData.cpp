#include "data/AudioData.h"

#include "data/JsonFields.h"

namespace Velmor {

AudioData AudioData::FromJson(const boost::json::object& node) {
    AudioData a;
    a.ID = JsonFields::String(node, "ID");
    // Any number is kept as read: a kind other than ONE and LOOP loads but never plays.
    a.Type = static_cast<SoundType>(JsonFields::Int(node, "Type", 0));
    a.FileName = JsonFields::String(node, "FileName");
    a.Path = JsonFields::String(node, "Path");
    a.Volume = JsonFields::Float(node, "Volume", 1.0f);
    a.Delay = JsonFields::Float(node, "Delay", 0.0f);
    return a;
}

}  // namespace Velmor
