#include "platform/resources/paths.h"

#include <gtest/gtest.h>

#include "platform/temp_dir.h"

namespace {

using cf::resources::AssetRootFor;
using cf::resources::DataDirFor;

TEST(Paths, DataFolderComesFromOverrideThenXdgThenHome) {
    struct Case {
        cf::resources::DataDirInputs inputs;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"/tmp/mine", "/xdg", "/home/a"}, "/tmp/mine"},
        {{"", "/xdg", "/home/a"}, "/xdg/crumbfold"},
        {{"", "relative/xdg", "/home/a"}, "/home/a/.local/share/crumbfold"},
        {{"", "", "/home/a"}, "/home/a/.local/share/crumbfold"},
        {{"", "", "relative/home"}, ""},
        {{"", "", ""}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataDirFor(c.inputs), c.expected)
            << c.inputs.overrideDir << "|" << c.inputs.xdgDataHome << "|" << c.inputs.home;
    }
}

TEST(Paths, DataFolderIsCreatedOnDemand) {
    cf::testing::TempDir dir;
    const auto wanted = dir.Path() / "nested" / "data";
    cf::resources::SetDataDirOverride(wanted);
    EXPECT_EQ(cf::resources::DataDir(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    // The override outlives this test, so it is cleared before the temporary folder goes away.
    cf::resources::SetDataDirOverride({});
}

TEST(Paths, AssetRootPrefersEnvironmentThenExecutableThenBuildThenSource) {
    cf::testing::TempDir dir;
    const auto exeDir = dir.Path() / "bin";
    const auto build = dir.Path() / "build_assets";
    const auto source = dir.Path() / "source_assets";
    std::filesystem::create_directories(exeDir);

    // Folders are created from lowest to highest priority, so each new one must beat those already
    // present. The source folder is never created: it is the last resort and is returned even when
    // missing.
    EXPECT_EQ(AssetRootFor({"", exeDir, build, source}), source);
    std::filesystem::create_directories(build);
    EXPECT_EQ(AssetRootFor({"", exeDir, build, source}), build);
    std::filesystem::create_directories(exeDir / "assets");
    EXPECT_EQ(AssetRootFor({"", exeDir, build, source}), exeDir / "assets");
    EXPECT_EQ(AssetRootFor({"/opt/assets", exeDir, build, source}), "/opt/assets");
}

TEST(Paths, InstalledProgramUsesItsShareFolderBeforeTheBuildTree) {
    cf::testing::TempDir dir;
    const auto prefix = dir.Path() / "usr";
    const auto exeDir = prefix / "bin";
    const auto build = dir.Path() / "build_assets";
    const auto source = dir.Path() / "source_assets";
    std::filesystem::create_directories(exeDir);
    std::filesystem::create_directories(build);
    std::filesystem::create_directories(prefix / "share" / "crumbfold");

    EXPECT_EQ(AssetRootFor({"", exeDir, build, source}), prefix / "share" / "crumbfold");
    EXPECT_EQ(cf::resources::InstalledShareDir({}), std::filesystem::path());
}

}  // namespace
