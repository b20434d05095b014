#pragma once
// What the localization tests share: a fresh preferences store, an
// application data folder whose packed dictionaries each test writes, and
// the log lines the service wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataPaths.h"
#include "framework/data/DataTestSupport.h"

namespace LocalizationTests {

// Dictionaries as the shipped ones look, cut down.
inline constexpr const char* ENGLISH = R"({"play": "Play", "sounds": "Sounds"})";
inline constexpr const char* SPANISH = R"({"play": "Jugar", "sounds": "Sonidos"})";

class LocalizationTest : public DataTests::PersistenceTest {
protected:
    LocalizationTest() {
        Engine::Log::SetErrorsOnly(false);
        Engine::Log::SetStderrEnabled(false);
        std::filesystem::create_directories(Resources());
        Engine::DataPaths::SetApplicationDataPath(ApplicationData());
    }
    ~LocalizationTest() override { Engine::Log::SetStderrEnabled(true); }

    std::filesystem::path ApplicationData() const { return _root / "share"; }
    std::filesystem::path Resources() const { return ApplicationData() / "Localization"; }

    // Writes `<application data>/Localization/<code>.json`.
    void WriteDictionary(const std::string& code, const std::string& text) const {
        std::ofstream(Resources() / (code + ".json"), std::ios::binary) << text;
    }
    void WriteBothDictionaries() const {
        WriteDictionary("en", ENGLISH);
        WriteDictionary("es", SPANISH);
    }

    std::vector<std::string> Lines(Engine::LogKind kind) const { return _log.Texts(kind); }
    // The service's own information lines (the store writes some too).
    std::vector<std::string> Infos() const {
        std::vector<std::string> own;
        for (std::string& line : Lines(Engine::LogKind::Log)) {
            if (line.starts_with("[Localization]")) own.push_back(std::move(line));
        }
        return own;
    }
    std::vector<std::string> Warnings() const { return _log.Warnings(); }

    DataTests::LogRecorder _log;
};

}  // namespace LocalizationTests
