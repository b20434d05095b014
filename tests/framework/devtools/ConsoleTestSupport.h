/*
 * Builds a fresh scene with one initialised, closed console for each test and takes it down again
 * afterwards. Tests log through the global log or call the console, then compare plain strings
 * read back through the helpers. The console is reached through static calls as well, so it has to
 * be gone before the next test sets up its own.
 */
#pragma once
// A console in a scene, ready to capture: a node with the GameConsole and its
// closed panel, initialised with development settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "framework/core/Settings.h"
#include "framework/devtools/DevtoolsTypes.h"
#include "framework/devtools/GameConsole.h"
#include "framework/mvvm/MvvmTypes.h"

namespace DevtoolsTest {

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Framework::Mvvm::RegisterMvvmTypes();
        Framework::Devtools::RegisterDevtoolsTypes();
        Engine::Log::SetErrorsOnly(false);
        Engine::Log::SetStderrEnabled(false);
        settings._version = {2, 1, 7};
        settings._versionCode = 42;
        Engine::Node* node = scene.CreateNode("GameConsole");
        console = node->AddComponent<Framework::Devtools::GameConsole>();
        Engine::Node* container = node->CreateChild("Container");
        container->SetActive(false);
        console->_container = container;
        console->Init(&settings);
    }
    void TearDown() override {
        // A test that destroys the console itself must set the pointer to null first, or this
        // would read a dead object.
        if (console && console->IsAlive()) Engine::DestroyImmediate(console->GetNode());
        Engine::Log::SetStderrEnabled(true);
    }

    // The texts of the lines the console shows now.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& line : console->_logs->Value()->Items) texts.push_back(line->Log);
        return texts;
    }
    // Every captured line, whatever the filter; right after SetUp this is just the help hint.
    std::vector<std::string> Captured() const {
        std::vector<std::string> texts;
        for (const auto& line : console->ConsoleLogs()->Items) texts.push_back(line->Log);
        return texts;
    }
    std::vector<std::string> CommandNames() const {
        std::vector<std::string> names;
        for (const auto& command : console->_commands->Value()->Items) {
            names.push_back(command->Category + "/" + command->Name);
        }
        return names;
    }

    // Declared before the scene, so it is destroyed after it: the console was given a pointer to
    // these settings.
    Framework::Settings settings;
    Engine::Scene scene;
    Framework::Devtools::GameConsole* console = nullptr;
};

}  // namespace DevtoolsTest
