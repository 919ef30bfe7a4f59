#include "board/level_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/file_utils.h"
#include "platform/log/log.h"

namespace cf::board {
namespace {

const std::string kData = CRUMBFOLD_TEST_DATA;

TEST(LevelLibrary, ALevelLoadedTwiceIsTheSameRecord) {
    LevelLibrary library(kData);
    const auto first = library.Load(7);
    ASSERT_NE(first, nullptr);
    // Writes through the first pointer to show that callers share one mutable record: the 4 has to
    // be visible through the second load, which a copy or a fresh read of the file would not give.
    first->Goals[0].Total = 4;
    const auto second = library.Load(7);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Goals[0].Total, 4);
    EXPECT_EQ(library.Load(7)->Number, 7);
}

TEST(LevelLibrary, MissingLevelsAreNothing) {
    LevelLibrary library(kData);
    EXPECT_EQ(library.Load(99), nullptr);
    // Zero and negative numbers are treated like an absent level: null, with no exception.
    EXPECT_EQ(library.Load(0), nullptr);
    EXPECT_EQ(library.Load(-7), nullptr);
    EXPECT_FALSE(library.Contains(99));
    EXPECT_TRUE(library.Contains(7));
}

TEST(LevelLibrary, AFileMustHoldTheLevelItIsNamedFor) {
    LevelLibrary library(kData);
    try {
        // The file exists and can be read, so this is an error and not a missing level; the
        // library throws instead of returning null.
        library.Load(9);
        FAIL() << "levels/9.json holds level 10 and was accepted";
    } catch (const DataError& error) {
        EXPECT_STREQ(error.what(), "levels/9.json: Number is 10, but the file is level 9");
    }
}

TEST(LevelLibrary, ARegisteredFileReplacesTheLevelOfItsNumber) {
    LevelLibrary library(kData);
    const auto authored = library.Load(7);
    // Register is given a path and no number. The record replaces level 7 because of the number
    // read from the file, not because of the file's name.
    const auto registered = library.Register(kData + "/custom/level_7_variant.json");
    EXPECT_EQ(registered->Moves, 3);
    EXPECT_EQ(library.Load(7), registered);
    EXPECT_NE(library.Load(7), authored);
    // A registration that throws leaves the earlier one in force, as the next line checks.
    EXPECT_THROW(library.Register(kData + "/levels/bad/food_cell.json"), DataError);
    EXPECT_EQ(library.Load(7), registered);
}

TEST(LevelLibrary, AFolderOfItsOwnServesItsFilesUnderTheirPaths) {
    // tests/data/levels as the folder: 7.json is there, 9.json holds level 10.
    LevelLibrary library("/no/asset/root", kData + "/levels");
    EXPECT_TRUE(library.Contains(7));
    ASSERT_NE(library.Load(7), nullptr);
    EXPECT_EQ(library.Load(7)->Number, 7);
    EXPECT_EQ(library.Load(99), nullptr);
    try {
        library.Load(9);
        FAIL() << "9.json holds level 10 and was accepted";
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()),
                  kData + "/levels/9.json: Number is 10, but the file is level 9");
    }
}

// FileUtils is process-wide; each test starts it afresh on the test data and leaves it clean.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv("CRUMBFOLD_ASSETS")) {
            // Copied into a string at once, because the setenv call below may invalidate the
            // pointer that getenv returned.
            previous_ = previous;
        }
        setenv("CRUMBFOLD_ASSETS", kData.c_str(), 1);
        // Has to follow setenv, so that what FileUtils loads next comes from the test data and not
        // from state kept by an earlier test.
        FileUtils::Reset();
    }
    void TearDown() override {
        if (previous_) {
            setenv("CRUMBFOLD_ASSETS", previous_->c_str(), 1);
        } else {
            // A variable that was not set before is removed again rather than left as an empty
            // string.
            unsetenv("CRUMBFOLD_ASSETS");
        }
        FileUtils::Reset();
    }

    // Holds no value when the variable was not set, which keeps that case apart from a variable
    // set to an empty string.
    std::optional<std::string> previous_;
};

TEST_F(FileUtilsTest, LoadsLevelsByNumberAsSharedRecords) {
    const auto levels = FileUtils::NewLevelLibrary();
    const auto level = FileUtils::LoadLevel(*levels, 7);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(FileUtils::LoadLevel(*levels, 7), level);
    EXPECT_EQ(FileUtils::LoadLevel(*levels, 99), nullptr);
}

TEST_F(FileUtilsTest, KnowsLevelResourcesByPlainDecimalName) {
    const auto levels = FileUtils::NewLevelLibrary();
    const std::pair<const char*, bool> cases[] = {
        {"Levels/7", true},   {"Levels/8", true},   {"Levels/99", false}, {"Levels/07", false},
        {"Levels/+7", false}, {"Levels/", false},   {"Levels/7x", false}, {"levels/7", false},
        {"Popups/7", false},  {"Levels/-7", false},
    };
    for (const auto& [name, exists] : cases) {
        EXPECT_EQ(FileUtils::FileExists(*levels, name), exists) << name;
    }
}

TEST_F(FileUtilsTest, RegisteredLevelIsFoundByItsNumber) {
    const auto levels = FileUtils::NewLevelLibrary();
    const auto registered =
        FileUtils::RegisterLevel(*levels, kData + "/custom/level_7_variant.json");
    EXPECT_EQ(FileUtils::LoadLevel(*levels, 7), registered);
    EXPECT_EQ(FileUtils::LoadLevel(*levels, 7)->Moves, 3);
    // Another game's library still serves the level file.
    const auto other = FileUtils::LoadLevel(*FileUtils::NewLevelLibrary(), 7);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, registered);
    EXPECT_NE(other->Moves, 3);
}

TEST_F(FileUtilsTest, InvalidFilesAreLoggedAndYieldNothing) {
    const auto levels = FileUtils::NewLevelLibrary();
    log::Capture capture;
    EXPECT_EQ(FileUtils::LoadLevel(*levels, 9), nullptr);
    EXPECT_EQ(FileUtils::LoadGameConfiguration(), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_THAT(capture.Text(), ::testing::HasSubstr("levels/9.json: Number is 10"));
    EXPECT_THAT(capture.Text(),
                ::testing::HasSubstr("config/GameConfiguration.json: cannot be opened"));
}

TEST_F(FileUtilsTest, TheConfigurationIsOneSharedRecord) {
    // The test data has no configuration, as the test above relies on. The variable is dropped
    // before the first load, so that the configuration is found without it.
    unsetenv("CRUMBFOLD_ASSETS");
    const auto config = FileUtils::LoadGameConfiguration();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(FileUtils::LoadGameConfiguration(), config);
}

}  // namespace
}  // namespace cf::board
