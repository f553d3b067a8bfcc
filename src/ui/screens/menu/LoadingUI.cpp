/*
 * Turns the spinner 240 degrees per unscaled second, a full turn in 1.5 seconds; without a spinner
 * nothing happens.
 */
#include "ui/screens/menu/LoadingUI.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Velmor {

void LoadingUI::Update() {
    if (Engine::GameObject* spinner = gameObject()->Find("Contents/Spinner"))
        spinner->transform()->Rotate({0, 0, -SPIN_DEGREES_PER_SECOND * Engine::Time::unscaledDeltaTime()});
}

}  // namespace Velmor
