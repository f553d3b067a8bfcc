#pragma once
// Puts the text of a string-table key on the label of its object when it wakes, in the chosen
// language; the layout's own text stays when the table has no such key. Authored fields: "key",
// and "arg" for a key that is a format (its "{0}" becomes the argument).
#include <boost/json/object.hpp>

#include <string>

#include "engine/scene/Component.h"

namespace Velmor {

class LocalizedLabel : public Engine::Component {
public:
    std::string key;
    std::string arg;

    // Writes the key's text on the label now.
    void Apply();

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

protected:
    void Awake() override { Apply(); }
};

}  // namespace Velmor
