#pragma once
// The main scene's start-up component: when the main scene starts it initialises every manager
// in a fixed order (so each registers its server-event listeners before any message can arrive)
// and last opens the server connection. Authored field:
//   "DevelopmentSetting": {"ConnectServer": 0 VELMOR | 1 LOCAL | 2 DEV}
#include <boost/json/object.hpp>

#include "core/eServerType.h"
#include "engine/scene/Component.h"

namespace Velmor {

class GameMain : public Engine::Component {
public:
    struct Develop {
        eServerType ConnectServer = eServerType::LOCAL;
    };

    Develop DevelopmentSetting;

    void Read(const boost::json::object& in);
    void Write(boost::json::object& out) const;

    // The start-up sequence (also callable by tests).
    void StartUp();

protected:
    void Start() override { StartUp(); }

private:
    bool m_Started = false;
};

}  // namespace Velmor
