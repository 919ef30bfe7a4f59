/*
 * Checks the sound clips at three points: that the game's clip names are in the source table, that
 * each table entry has a built WAV, and that the samples in that WAV suit playback. ClipNames
 * supplies the names of one table group, and the built-clip tests turn each name into a path,
 * decode it with ReadWav and measure the result. ReadWav makes no assertions itself: it returns
 * its finding in the struct, so the calling test can put the clip's name in the message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/asset_files.h"

namespace {

// Every clip name the game asks the sound player for.
const char* const kGameSounds[] = {"ActiveBooster",
                                   "ActivePowerUp",
                                   "Add5Move",
                                   "AppearSpawnCake",
                                   "AwardBoosterPop",
                                   "BreakIce",
                                   "BreakWaffle",
                                   "BuyCoinsButton",
                                   "ClearBasket",
                                   "ClearElement",
                                   "coin",
                                   "CompleteGame",
                                   "Connect",
                                   "GameOver",
                                   "Hammer",
                                   "Jelly",
                                   "MagicRainbow",
                                   "MagicWand",
                                   "NormalElementDown",
                                   "Outofmove",
                                   "PowerUp1",
                                   "PowerUp2",
                                   "PowerUp3",
                                   "PowerUp4",
                                   "PowerUp5",
                                   "RescuedElement",
                                   "RollingPin",
                                   "SpawnCake",
                                   "Stone",
                                   "SuperBomb",
                                   "TaskComplete",
                                   "UpgradeCake",
                                   "Wood",
                                   "star1",
                                   "star2",
                                   "star3"};

// The remaining fields mean something only when valid is true; otherwise problem says why decoding
// stopped, and samples may be partly filled.
struct Wav {
    bool valid = false;
    std::string problem;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    // Decoded as 16-bit values whatever bits says, so a test has to check bits before it relies on
    // these numbers. With more than one channel the values would be interleaved.
    std::vector<int> samples;
};

// Walks the RIFF chunks rather than assuming a fixed header size.
Wav ReadWav(const std::filesystem::path& path) {
    Wav wav;
    const std::vector<std::uint8_t> b = cf::test::ReadBytes(path);
    // The size test comes first because the two comparisons after it read up to byte 12.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        wav.problem = "not a RIFF/WAVE file";
        return wav;
    }
    // The RIFF size leaves out the first eight bytes (the tag and the size itself): a 144-byte
    // file stores 136.
    if (cf::test::LittleEndian32(b, 4) + 8 != b.size()) {
        wav.problem = "RIFF size does not match the file size";
        return wav;
    }
    bool format = false;
    bool data = false;
    std::size_t at = 12;
    // A chunk header takes eight bytes, four for the id and four for the size, so fewer bytes than
    // that at the end finish the walk without an error.
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + static_cast<long>(at),
                             b.begin() + static_cast<long>(at) + 4);
        const std::size_t size = cf::test::LittleEndian32(b, at + 4);
        const std::size_t body = at + 8;
        // Must come before any read of the body, as the branches below index into it using the
        // size the file claims. A chunk that ends exactly at the end of the file passes.
        if (body + size > b.size()) {
            wav.problem = "chunk " + id + " runs past the end";
            return wav;
        }
        // The fields read here reach body + 15, hence the minimum of 16. A shorter format chunk is
        // passed over and leaves format false, which rejects the file after the loop.
        if (id == "fmt " && size >= 16) {
            format = b[body] == 1 && b[body + 1] == 0;  // PCM
            wav.channels = b[body + 2] | b[body + 3] << 8;
            wav.sampleRate = static_cast<int>(cf::test::LittleEndian32(b, body + 4));
            wav.bits = b[body + 14] | b[body + 15] << 8;
        } else if (id == "data") {
            data = true;
            // Takes two bytes at a time and drops an odd last byte: a size of 5 gives two samples.
            for (std::size_t i = body; i + 1 < body + size; i += 2) {
                // The cast to 16 bits restores the sign: bytes FF FF combine to 65535 and become
                // -1.
                wav.samples.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8));
            }
        }
        // RIFF pads chunks of odd size to an even length. A body at 20 with size 5 puts the next
        // chunk at 26; without the extra byte the next id would be read one byte too early.
        at = body + size + (size & 1);
    }
    if (!format || !data) {
        wav.problem = "no PCM format chunk or no data chunk";
        return wav;
    }
    wav.valid = true;
    return wav;
}

// Returns the keys of one group in the table and ignores what they map to. Malformed JSON or a
// missing group throws, which fails the calling test.
std::vector<std::string> ClipNames(const char* group) {
    const std::vector<std::uint8_t> bytes =
        cf::test::ReadBytes(cf::test::SourceAssets() / "sounds" / "sounds.json");
    const nlohmann::json table = nlohmann::json::parse(bytes.begin(), bytes.end());
    std::vector<std::string> names;
    for (const auto& [name, entry] : table.at(group).items()) {
        names.push_back(name);
    }
    return names;
}

// Gives 0 for an empty clip. The samples are held as int, so the lowest 16-bit value, -32768,
// still has a positive counterpart.
int Peak(const std::vector<int>& samples) {
    int peak = 0;
    for (int s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// Gathers the absent names into one string so that a single run reports them all. The check goes
// one way: a table entry that kGameSounds lacks does not fail.
TEST(SoundTable, ListsEverySoundTheGamePlays) {
    const std::vector<std::string> listed = ClipNames("sounds");
    std::string missing;
    for (const char* name : kGameSounds) {
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            missing += std::string(" ") + name;
        }
    }
    EXPECT_EQ(missing, "") << "sounds without an entry in assets/sounds/sounds.json";
}

TEST(BuiltSounds, EverySoundIsANormalisedCliplessMonoWav) {
    const std::vector<std::string> names = ClipNames("sounds");
    // With an empty group the loop would run zero times and the test would pass without checking a
    // clip.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const Wav wav = ReadWav(cf::test::BuiltAssets() / "sounds" / (name + ".wav"));
        // Stops the whole test at the first unreadable clip, since the checks below would then
        // judge default or partial values.
        ASSERT_TRUE(wav.valid) << name << ".wav: " << wav.problem;
        EXPECT_EQ(wav.channels, 1) << name;
        EXPECT_EQ(wav.sampleRate, 44100) << name;
        EXPECT_EQ(wav.bits, 16) << name;
        // 44100 / 50 is 882 samples, or 20 ms at the rate checked above. Being an ASSERT, it also
        // guarantees that front() and back() below have a sample to return.
        ASSERT_GT(wav.samples.size(), 44100u / 50) << name << " is shorter than 20 ms";
        const int peak = Peak(wav.samples);
        // Brought to a moderate level: clearly audible, never at full scale.
        EXPECT_GT(peak, 32767 / 10) << name << " is nearly silent";
        EXPECT_LT(peak, 32767 * 95 / 100) << name << " is at full scale";
        // Faded in and out, so it starts and stops without a click.
        EXPECT_LE(std::abs(wav.samples.front()), 32767 / 200) << name << " starts abruptly";
        // 32767 / 200 is 163, so each end may sit at most about half a percent of full scale away
        // from silence.
        EXPECT_LE(std::abs(wav.samples.back()), 32767 / 200) << name << " stops abruptly";
    }
}

TEST(BuiltSounds, MusicLoopsJoinWithoutAJump) {
    const std::vector<std::string> names = ClipNames("music");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const Wav wav = ReadWav(cf::test::BuiltAssets() / "sounds" / (name + ".wav"));
        ASSERT_TRUE(wav.valid) << name << ".wav: " << wav.problem;
        EXPECT_EQ(wav.channels, 1) << name;
        EXPECT_EQ(wav.sampleRate, 44100) << name;
        // More than 441000 samples, which is ten seconds of mono sound at 44100 Hz.
        EXPECT_GT(wav.samples.size(), 44100u * 10) << name << " is too short to loop";
        const int peak = Peak(wav.samples);
        EXPECT_GT(peak, 32767 / 10) << name;
        EXPECT_LT(peak, 32767 * 95 / 100) << name;
        // The step from the last sample back to the first is no bigger than the loop's own
        // steps: the largest step inside the clip bounds it.
        int largestStep = 0;
        // Starts at 1 because each step compares a sample with the one before it.
        for (std::size_t i = 1; i < wav.samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
        }
        // The seam may be at most a quarter of the largest inner step: if that step is 1000, the
        // first and last samples may differ by 250.
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep / 4)
            << name << " jumps where it loops";
    }
}

}  // namespace
