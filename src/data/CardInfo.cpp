#include "data/CardInfo.h"

#include "data/JsonFields.h"

namespace Velmor {

CardInfo::CardInfo(const boost::json::object& node)
    : _id(JsonFields::String(node, "id")),
      _name(JsonFields::String(node, "name")),
      _type(JsonFields::String(node, "type")),
      _effect(JsonFields::String(node, "effect")),
      _fx(JsonFields::String(node, "fx")),
      _desc(JsonFields::String(node, "desc")),
      _usedesc(JsonFields::String(node, "use_desc")) {}

}  // namespace Velmor
