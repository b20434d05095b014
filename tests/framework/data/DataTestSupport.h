#pragma once
// A fixture that points the persistent data folder and the preferences store
// at a fresh temporary folder, with a way to simulate the next run.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DataPaths.h"
#include "engine/platform/LogRecorder.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/TempFolder.h"
#include "framework/data/DiskCache.h"
#include "framework/data/PlayerPrefsProxy.h"

namespace DataTests {

using PlatformTests::LogRecorder;

class PersistenceTest : public ::testing::Test {
protected:
    PersistenceTest() {
        Engine::DataPaths::SetPersistentDataPath(DataFolder());
        Engine::PreferencesStore::Configure(DataFolder());
        Framework::Data::PlayerPrefsProxy::ClearCaches();
        // Starts the cache's run afresh: no folder, so the next save makes it.
        EXPECT_TRUE(Framework::Data::DiskCache::DeleteAll());
    }
    ~PersistenceTest() override {
        // Before the folder goes, so nothing is left to write into it later.
        Engine::PreferencesStore::Instance().Save();
        Framework::Data::PlayerPrefsProxy::ClearCaches();
        Engine::DataPaths::Reset();
    }

    // Below the temporary folder, so a test can see that nothing is written beside it.
    std::filesystem::path DataFolder() const { return _root / "data"; }
    Engine::PreferencesStore& Store() { return Engine::PreferencesStore::Instance(); }

    // What the next start of the program finds: the store reloaded from its
    // file (after saving what the frame loop would have saved) and empty caches.
    void Restart() {
        Engine::PreferencesStore::Configure(DataFolder());
        Framework::Data::PlayerPrefsProxy::ClearCaches();
    }

    PlatformTests::TempFolder _root;
};

}  // namespace DataTests
