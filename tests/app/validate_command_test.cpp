#include "app/sim/validate_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "board/asset_root.h"

namespace {

TEST(ValidateCommand, ReportsEachProblemAndFailsOnABrokenCopy) {
    // The process id keeps test runs at the same time apart, and a folder left by an earlier
    // process with that id is removed first.
    const auto root = std::filesystem::temp_directory_path() /
                      ("crumbfold-validate-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(cf::board::AssetRoot() / "levels", root / "levels");
    std::filesystem::copy(cf::board::AssetRoot() / "config", root / "config");
    // Replaces the copied level with an object that is never closed. The stream is a temporary, so
    // the file is written and closed before the command reads it.
    std::ofstream(root / "levels" / "7.json") << "{\"Number\": 7";

    std::ostringstream out, err;
    EXPECT_EQ(cf::sim::ValidateCommand({"--assets", root.string()}, out, err), 1);
    EXPECT_NE(err.str().find("levels/7.json"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("problem"), std::string::npos);
    std::filesystem::remove_all(root);
}

TEST(ValidateCommand, FlagsALevelThatCopiesAnotherWithoutFailing) {
    const auto root = std::filesystem::temp_directory_path() /
                      ("crumbfold-validate-copy-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    std::filesystem::copy(cf::board::AssetRoot() / "levels", root / "levels");
    std::filesystem::copy(cf::board::AssetRoot() / "config", root / "config");
    std::filesystem::copy(cf::board::AssetRoot() / "catalogue", root / "catalogue");
    std::filesystem::create_directories(root / "svg");
    std::filesystem::copy(cf::board::AssetRoot() / "svg" / "sprites.txt", root / "svg");
    // Level 150 with level 149's board: sound content, but no level of its own.
    std::ifstream in(root / "levels" / "149.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string copy = text.str();
    const std::string number = "\"Number\": 149";
    const auto at = copy.find(number);
    ASSERT_NE(at, std::string::npos);
    copy.replace(at, number.size(), "\"Number\": 150");
    std::ofstream(root / "levels" / "150.json", std::ios::trunc) << copy;

    std::ostringstream out, err;
    EXPECT_EQ(cf::sim::ValidateCommand({"--assets", root.string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("distinct outlines"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("near-duplicate: levels 149 and 150 differ in 0.0 %"),
              std::string::npos)
        << out.str();
    std::filesystem::remove_all(root);
}

TEST(ValidateCommand, RejectsUnknownArguments) {
    std::ostringstream out, err;
    EXPECT_EQ(cf::sim::ValidateCommand({"--levels"}, out, err), 2);
    EXPECT_NE(err.str().find("unexpected '--levels'"), std::string::npos);
}

}  // namespace
