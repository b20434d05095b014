/*
 * Checks where DataPaths places the persistent, cache, temporary and shipped-content folders, and
 * which of them it creates. Each test steers the result through environment variables or an
 * explicit setter, mostly pointing into a temporary folder so that the user's real data stays
 * untouched. The setters change state shared by the whole process, so the fixture resets it after
 * each test.
 */
#include <gtest/gtest.h>

#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/FileSystem.h"

namespace {

using namespace Engine;
namespace fs = std::filesystem;

class DataPathsTest : public ::testing::Test {
protected:
    // Without this, a folder set by one test would still win over the environment variables in the
    // next.
    void TearDown() override { DataPaths::Reset(); }

    PlatformTests::ScopedEnvironment _environment;
    PlatformTests::TempFolder _folder;
};

TEST_F(DataPathsTest, DefaultPersistentFolderFollowsXdgDataHomeThenHome) {
    _environment.Set("HOME", "/home/child");
    _environment.Set("XDG_DATA_HOME", "/data/home");
    EXPECT_EQ(DataPaths::DefaultPersistentDataPath(), fs::path("/data/home/planets"));
    // Unset, empty and relative values do not count.
    for (std::optional<std::string> ignored : {std::optional<std::string>(), std::optional<std::string>(""),
                                               std::optional<std::string>("relative/dir")}) {
        // In all three cases the result falls back to HOME with .local/share added.
        _environment.Set("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DataPaths::DefaultPersistentDataPath(), fs::path("/home/child/.local/share/planets"));
    }
}

TEST_F(DataPathsTest, PersistentFolderIsCreatedWhenFirstAskedFor) {
    _environment.Set("XDG_DATA_HOME", _folder.Path().string());
    // Checked before the first request, so the folder found afterwards must have been made by that
    // request.
    EXPECT_FALSE(FileSystem::Exists(_folder / "planets"));
    EXPECT_EQ(DataPaths::PersistentDataPath(), _folder / "planets");
    EXPECT_TRUE(FileSystem::IsDirectory(_folder / "planets"));
}

TEST_F(DataPathsTest, AnExplicitDataFolderWinsAndIsMadeAbsolute) {
    _environment.Set("XDG_DATA_HOME", (_folder / "xdg").string());
    DataPaths::SetPersistentDataPath(_folder / "run" / "data");
    EXPECT_EQ(DataPaths::PersistentDataPath(), _folder / "run" / "data");
    EXPECT_TRUE(FileSystem::IsDirectory(_folder / "run" / "data"));
    // The losing candidate must not be created as a side effect.
    EXPECT_FALSE(FileSystem::Exists(_folder / "xdg"));

    DataPaths::SetPersistentDataPath("relative-data");
    EXPECT_EQ(DataPaths::PersistentDataPath(), fs::current_path() / "relative-data");
    // Asking for the path created the folder in the working directory, outside the temporary
    // folder, so the test has to remove it itself.
    fs::remove(fs::current_path() / "relative-data");
}

TEST_F(DataPathsTest, CacheLiesInsideThePersistentFolder) {
    DataPaths::SetPersistentDataPath(_folder / "data");
    EXPECT_EQ(DataPaths::CachePath(), _folder / "data" / "Cache");
    EXPECT_TRUE(FileSystem::IsDirectory(_folder / "data" / "Cache"));
}

TEST_F(DataPathsTest, TemporaryFolderIsThisUsersBelowTheSystemTemporaryFolder) {
    _environment.Set("TMPDIR", _folder.Path().string());
    fs::path temporary = DataPaths::TemporaryPath();
    // Only the parent is compared, which leaves the name of the per-user folder open.
    EXPECT_EQ(temporary.parent_path(), _folder.Path());
    EXPECT_TRUE(FileSystem::IsDirectory(temporary));
}

TEST_F(DataPathsTest, ApplicationFolderSitsBesideTheExecutablesFolderUnlessSet) {
    // canonical resolves symbolic links and needs an existing path; the comparison holds because
    // the test executable is itself in the bin folder of the build.
    EXPECT_EQ(DataPaths::ExecutableDirectory(), fs::canonical(fs::path(PLANETS_BINARY_DIR) / "bin"));
    // One step up from bin and down into share/planets, so the content is found relative to the
    // program and not to the working directory.
    EXPECT_EQ(DataPaths::ApplicationDataPath(), fs::canonical(PLANETS_BINARY_DIR) / "share" / "planets");
    DataPaths::SetApplicationDataPath(_folder / "content");
    EXPECT_EQ(DataPaths::ApplicationDataPath(), _folder / "content");
    // Shipped content is read, never made.
    EXPECT_FALSE(FileSystem::Exists(_folder / "content"));
}

}  // namespace
