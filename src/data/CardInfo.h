#pragma once
// One fortune card of the card table "Table/CardInfo"; every member is text.
#include <boost/json/object.hpp>

#include <string>

namespace Velmor {

class CardInfo {
public:
    CardInfo() = default;
    // Reads the members "id", "name", "type", "effect", "fx", "desc" and "use_desc".
    explicit CardInfo(const boost::json::object& node);

    const std::string& ID() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Type() const { return _type; }
    const std::string& Effect() const { return _effect; }
    const std::string& Fx() const { return _fx; }
    const std::string& Desc() const { return _desc; }
    const std::string& UseDesc() const { return _usedesc; }

private:
    std::string _id, _name, _type, _effect, _fx, _desc, _usedesc;
};

}  // namespace Velmor
