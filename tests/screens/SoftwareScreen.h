#pragma once
// The software renderer at 1280×720 as the drawing device for the lifetime of a test, so that
// a test's world can be shot headless; Shoot writes the picture into the build folder.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/render/Graphics.h"

namespace VelmorTest {

struct SoftwareScreen {
    SoftwareScreen() : device(std::make_unique<Engine::SoftwareRenderer>(1280, 720)) { Engine::Graphics::SetDevice(device.get()); }
    ~SoftwareScreen() { Engine::Graphics::SetDevice(nullptr); }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    // The frame drawn last, written as `file` (a name) into the build folder; false when it could
    // not be written.
    static bool Shoot(const std::string& file, std::string* path = nullptr) {
        const char* build = std::getenv("VELMOR_BUILD_DIR");
        const std::string p = std::string(build != nullptr ? build : ".") + "/" + file;
        if (path != nullptr) *path = p;
        return Engine::Graphics::Screenshot(p);
    }

    std::unique_ptr<Engine::SoftwareRenderer> device;
};

}  // namespace VelmorTest
