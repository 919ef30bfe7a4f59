#include "platform/prefs/preferences.h"

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/temp_dir.h"

namespace {

using cf::prefs::Preferences;
using cf::prefs::Value;

// Gives a test its own folder, removing the need to clean up between tests. The helpers look at
// the folder directly, not through Preferences, so they can judge what the store really wrote.
class PreferencesFile : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir_.Path() / "prefs.json"; }

    // Each save renames a new file into place, so the inode tells how many saves happened.
    ino_t Inode() const {
        struct stat info {};
        // 0 stands for a missing file, so a test that compares inodes first has to rule out 0.
        return ::stat(File().c_str(), &info) == 0 ? info.st_ino : 0;
    }

    // Binary mode and a whole-buffer copy keep zero bytes and line ends as they are, which the
    // comparison with damaged input relies on.
    std::string Contents(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Finds the copies by their prefix alone, since the rest of the name is chosen by the store.
    std::vector<std::filesystem::path> DamagedCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            if (entry.path().filename().string().starts_with("prefs.json.damaged-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Writes by length, so embedded zero bytes reach the file, and truncates whatever an earlier
    // case left.
    void WriteRaw(std::string_view bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    cf::testing::TempDir dir_;
};

TEST_F(PreferencesFile, EveryTypeAndAwkwardValueSurvivesReopening) {
    const std::vector<std::pair<std::string, Value>> values = {
        {"", 7},
        {"int_min", std::numeric_limits<std::int32_t>::min()},
        {"int_max", std::numeric_limits<std::int32_t>::max()},
        {"tenth", 0.1f},
        {"whole_float", 3.0f},
        {"negative_zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"infinite", -std::numeric_limits<float>::infinity()},
        {"empty_string", std::string()},
        {"quoted", std::string("line \"one\"\nline\ttwo \\ end")},
        {"unicode", std::string("g\xC3\xA2teau \xF0\x9F\x8D\xB0")},
    };
    {
        Preferences store(File());
        for (const auto& [key, value] : values) {
            // The type held by the variant picks the setter, so a value is stored under the same
            // type that is later read back.
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::int32_t>) {
                        store.SetInt(k, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        store.SetFloat(k, v);
                    } else {
                        store.SetString(k, v);
                    }
                },
                value);
        }
        // NaN is kept out of the table because it compares unequal to itself and its exact bits
        // are not part of the promise; isnan checks it at the end.
        store.SetFloat("not_a_number", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Flush());
    }
    cf::log::Capture capture;
    Preferences reopened(File());
    EXPECT_FALSE(capture.HasError()) << capture.Text();
    // The table's 11 entries plus not_a_number make 12 keys.
    EXPECT_EQ(reopened.Keys().size(), values.size() + 1);
    for (const auto& [key, value] : values) {
        ASSERT_TRUE(reopened.Has(key)) << key;
        if (const auto* f = std::get_if<float>(&value)) {
            float back = reopened.GetFloat(key, 42.0f);
            // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
            // The default 42 is not in the table, so a failed lookup can't pass for a stored
            // value.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(*f)) << key;
        } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
            EXPECT_EQ(reopened.GetInt(key, 42), *i) << key;
        } else {
            EXPECT_EQ(reopened.GetString(key, "default"), std::get<std::string>(value)) << key;
        }
    }
    EXPECT_TRUE(std::isnan(reopened.GetFloat("not_a_number", 1.0f)));
}

// Nothing is converted between types: the string "12" does not read as the int 12, nor the float
// 1.0 as 1. A key holds one type at a time, and the latest set decides it.
TEST(Preferences, ReadingAnotherTypeGivesTheDefaultAndSettingReplacesTheType) {
    Preferences store;
    store.SetInt("level", 12);
    store.SetFloat("volume", 1.0f);
    store.SetString("name", "12");
    EXPECT_EQ(store.GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("level", "none"), "none");
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetInt("absent", 5), 5);

    store.SetFloat("level", 2.5f);
    EXPECT_EQ(store.GetInt("level", -1), -1);
    EXPECT_EQ(store.GetFloat("level", 0.0f), 2.5f);
    // Still three keys, with "level" first: the float took the int's place instead of adding a
    // second entry.
    ASSERT_EQ(store.Keys().size(), 3u);
    EXPECT_EQ(cf::prefs::TypeOf(store.Keys()[0].value), cf::prefs::ValueType::Float);
    EXPECT_EQ(store.Keys()[0].key, "level");
}

TEST_F(PreferencesFile, SetsWithinAFrameCostOneSaveAndUnchangedValuesNone) {
    Preferences store(File());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    // Taken after a first save so that there is a file to compare with; the later checks ask only
    // whether this number changes.
    ino_t first = Inode();
    ASSERT_NE(first, 0u);

    for (int i = 0; i < 20; ++i) {
        store.SetInt("key_" + std::to_string(i), i);
    }
    EXPECT_EQ(Inode(), first) << "a set wrote before the flush";
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Flush());
    ino_t second = Inode();
    EXPECT_NE(second, first);
    // A second store reads the file while the first is still open. It changes nothing, so its
    // destruction must not save either, or the last inode check would fail.
    EXPECT_EQ(Preferences(File()).GetInt("key_19", -1), 19);

    ASSERT_TRUE(store.Flush());
    // Setting the value already held and deleting an absent key both leave the store without
    // unsaved changes.
    store.SetInt("a", 1);
    store.Delete("never_set");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Inode(), second) << "a flush with nothing changed rewrote the file";
}

// The inner scopes matter: each one ends with a change that was not flushed, and the store's
// destructor has to write it before the next store opens the file.
TEST_F(PreferencesFile, DeletionsAndPendingChangesAreSavedOnDestruction) {
    {
        Preferences store(File());
        store.SetInt("kept", 1);
        store.SetInt("dropped", 2);
        store.Flush();
        store.Delete("dropped");
    }
    {
        Preferences store(File());
        EXPECT_TRUE(store.Has("kept"));
        EXPECT_FALSE(store.Has("dropped"));
        store.DeleteAll();
    }
    EXPECT_TRUE(Preferences(File()).Keys().empty());
}

TEST_F(PreferencesFile, DamagedStoreIsKeptAsideAndFreshPreferencesCarryOn) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"garbage bytes", std::string("\x00\xff\x13garbage\x80", 11)},
        {"empty file", ""},
        {"cut short", R"({"int": {"next_level": 1)"},
        {"not an object", "[1, 2, 3]"},
        {"nested a million deep", std::string(1'000'000, '[') + std::string(1'000'000, ']')},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        for (const auto& old : DamagedCopies()) {
            std::filesystem::remove(old);
        }
        WriteRaw(bytes);
        {
            cf::log::Capture capture;
            Preferences store(File());
            EXPECT_EQ(capture.ErrorCount(), 1);
            EXPECT_NE(capture.Text().find(File().string()), std::string::npos) << capture.Text();
            EXPECT_TRUE(store.Keys().empty());
            auto copies = DamagedCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(Contents(copies[0]), bytes);
            EXPECT_NE(capture.Text().find(copies[0].string()), std::string::npos);

            store.SetInt("next_level", 3);
            ASSERT_TRUE(store.Flush());
        }
        cf::log::Capture capture;
        EXPECT_EQ(Preferences(File()).GetInt("next_level", 0), 3);
        EXPECT_FALSE(capture.HasError()) << capture.Text();
    }
}

// One bad value must not cost the player the rest of the progress.
TEST_F(PreferencesFile, DamagedValuesAreLeftOutAndEveryGoodValueKept) {
    const std::string good = R"("next_level": 6, "player_stars": 14)";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"int is fractional", R"({"int": {)" + good + R"(, "num_lives": 1.5}})"},
        {"int too large", R"({"int": {"num_lives": 2147483648, )" + good + "}}"},
        {"float is a word", R"({"int": {)" + good + R"(}, "float": {"num_lives": "fast"}})"},
        {"string is a number", R"({"int": {)" + good + R"(}, "string": {"num_lives": 3}})"},
        {"value is a deep list",
         R"({"int": {)" + good + R"(, "num_lives": )" + std::string(100'000, '[') +
             std::string(100'000, ']') + "}}"},
        {"unknown section", R"({"bool": {"num_lives": 1}, "int": {)" + good + "}}"},
        {"section not an object", R"({"string": [1], "int": {)" + good + "}}"},
        {"key repeated", R"({"int": {)" + good + R"(, "player_stars": 99}})"},
        {"key in two sections", R"({"int": {)" + good + R"(}, "string": {"next_level": "1"}})"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        for (const auto& old : DamagedCopies()) {
            std::filesystem::remove(old);
        }
        WriteRaw(bytes);
        {
            cf::log::Capture capture;
            Preferences store(File());
            EXPECT_EQ(store.GetInt("next_level"), 6);
            EXPECT_EQ(store.GetInt("player_stars"), 14);
            EXPECT_FALSE(store.Has("num_lives"));
            // The damaged part, then the summary with where the copy went.
            EXPECT_EQ(capture.ErrorCount(), 2) << capture.Text();
            const auto copies = DamagedCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(Contents(copies[0]), bytes);
            EXPECT_TRUE(store.HasUnsavedChanges());
        }
        cf::log::Capture capture;
        Preferences reopened(File());
        EXPECT_EQ(reopened.Keys().size(), 2u);
        EXPECT_FALSE(capture.HasError()) << capture.Text();
    }
}

// A directory at the store's path exists but can't be read as a file. It is renamed aside as a
// whole, which frees the name for a regular file on the next save.
TEST_F(PreferencesFile, UnreadableStoreIsMovedAsideToo) {
    std::filesystem::create_directory(File());
    cf::log::Capture capture;
    Preferences store(File());
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(DamagedCopies().size(), 1u);
    store.SetString("name", "baker");
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
}

TEST_F(PreferencesFile, FailedSaveIsLoggedOnceAndRetriedUntilItWorks) {
    const std::filesystem::path blocker = dir_.Path() / "data";
    WriteRaw("");
    std::filesystem::rename(File(), blocker);  // a file where the folder should be
    // Opened before the capture starts, so the count below covers the saves alone.
    Preferences store(blocker / "prefs.json");
    cf::log::Capture capture;
    store.SetInt("coins", 10);
    EXPECT_FALSE(store.Flush());
    store.SetInt("coins", 11);
    EXPECT_FALSE(store.Flush());
    // Two flushes failed but one error was logged, so a game that flushes every frame does not
    // flood the log.
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_TRUE(store.HasUnsavedChanges());

    // With the blocker gone there is no "data" folder either, so the flush has to create it. The
    // value saved is 11, the latest one set, not the 10 of the first failed attempt.
    std::filesystem::remove(blocker);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(Preferences(blocker / "prefs.json").GetInt("coins", 0), 11);
}

TEST_F(PreferencesFile, TemporaryFileLeftByAKilledSaveIsIgnored) {
    // The temporary store is destroyed at the end of this statement, which saves 5 before the
    // leftover file is made.
    Preferences(File()).SetInt("coins", 5);
    std::filesystem::path temp = File();
    temp += ".tmp";
    { std::ofstream(temp) << R"({"int": {"coins": 9)"; }
    cf::log::Capture capture;
    Preferences store(File());
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    EXPECT_FALSE(capture.HasError());
    // Opening the store also clears the leftover away; its cut-off value 9 must not win over the
    // saved 5.
    EXPECT_FALSE(std::filesystem::exists(temp));
}

}  // namespace
