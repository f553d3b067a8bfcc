/*
 * Builds a card from one JSON object, filling its seven text fields through TableFields in the
 * constructor's initialiser list, one key per field.
 */
#include "data/CardInfo.h"

#include "data/TableFields.h"

namespace Velmor {

CardInfo::CardInfo(const boost::json::object& node)
    : _id(TableFields::String(node, "id")),
      _name(TableFields::String(node, "name")),
      _type(TableFields::String(node, "type")),
      _effect(TableFields::String(node, "effect")),
      _fx(TableFields::String(node, "fx")),
      _desc(TableFields::String(node, "desc")),
      _usedesc(TableFields::String(node, "use_desc")) {}

}  // namespace Velmor
