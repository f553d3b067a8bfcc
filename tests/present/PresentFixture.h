#pragma once
// A fresh world for presentation tests: fixed-step engine, a 1280×720 software renderer installed
// as the device (real fonts and pictures, no display) and the presentation systems in the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/SoftwareRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/time/TestEngine.h"
#include "engine/ui/Presentation.h"

class PresentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<Engine::TestEngine>();
        m_Renderer = std::make_unique<Engine::SoftwareRenderer>(1280, 720);
        ASSERT_TRUE(m_Renderer->IsValid());
        Engine::Graphics::SetDevice(m_Renderer.get());
        Engine::Presentation::Install();
    }
    void TearDown() override {
        Engine::TestEngine::ResetWorld();
        Engine::Graphics::SetDevice(nullptr);
        m_Renderer.reset();
        m_Engine.reset();
    }

    // A tap at a screen point, played out over the frames it takes.
    void Tap(Engine::Vector2 p) {
        Engine::Input::InjectTap(p);
        m_Engine->Frames(2);
    }

    static std::string SourcePath(const std::string& relative) {
        const char* root = std::getenv("VELMOR_SOURCE_DIR");
        return std::string(root != nullptr ? root : ".") + "/" + relative;
    }
    // A file of the build tree (VELMOR_BUILD_DIR), or of the system's temporary folder when the
    // program runs outside CTest — never of the working folder.
    static std::string BuildPath(const std::string& relative) {
        const char* root = std::getenv("VELMOR_BUILD_DIR");
        const std::string base = root != nullptr ? std::string(root) : std::filesystem::temp_directory_path().string();
        return base + "/" + relative;
    }

    std::unique_ptr<Engine::TestEngine> m_Engine;
    std::unique_ptr<Engine::SoftwareRenderer> m_Renderer;
};
