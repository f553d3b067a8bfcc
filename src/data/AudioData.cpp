#include "data/AudioData.h"

#include "data/TableFields.h"

namespace Velmor {

AudioData AudioData::FromJson(const boost::json::object& node) {
    AudioData a;
    a.ID = TableFields::String(node, "ID");
    // Any number is kept as read: a kind other than ONE and LOOP loads but never plays.
    a.Type = static_cast<SoundType>(TableFields::Int(node, "Type", 0));
    a.FileName = TableFields::String(node, "FileName");
    a.Path = TableFields::String(node, "Path");
    a.Volume = TableFields::Float(node, "Volume", 1.0f);
    a.Delay = TableFields::Float(node, "Delay", 0.0f);
    return a;
}

}  // namespace Velmor
