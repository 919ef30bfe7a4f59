#include "platform/random/random.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace {

using cf::random::Generator;
using cf::random::ListShuffle;

TEST(Random, MatchesThePublishedPcg32Sequence) {
    // The reference demo's first outputs for seed 42, stream 54: replays on other machines and
    // builds depend on this exact sequence.
    Generator generator;
    generator.Seed(42, 54);
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                   0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(generator.NextU32(), value);
    }
    // The range reduction is pinned too: a draw modulo n, after rejecting the few low draws.
    generator.Seed(42, 54);
    // The first output, 0xa15c02b7, is 2707161783, which ends in 3. The second, 0x7b47f409, is
    // 2068313097 and leaves 97 modulo 1000. Float takes the top 24 bits of the third, 0xba1d3330,
    // and scales them by 2^-24.
    EXPECT_EQ(generator.Int(10), 3);
    EXPECT_EQ(generator.Int(1000), 97);
    EXPECT_EQ(generator.Float(), 0xba1d33 * 0x1.0p-24f);
}

TEST(Random, ReseedingReplaysTheSameDraws) {
    Generator generator(1234);
    std::vector<std::int32_t> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(generator.Int(1000));
    }
    generator.Seed(1234);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(generator.Int(1000), first[static_cast<std::size_t>(i)]);
    }
    generator.Seed(1235);
    int same = 0;
    for (int i = 0; i < 50; ++i) {
        same += generator.Int(1000) == first[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    EXPECT_LT(same, 5);
}

TEST(Random, IntCoversExactlyItsRangeEvenly) {
    for (std::int32_t n : {1, 2, 3, 7, 10}) {
        SCOPED_TRACE(n);
        Generator generator(99);
        std::vector<int> counts(static_cast<std::size_t>(n));
        // Scaling by n gives an expected count of 20000 per value whatever the range. The allowed
        // 600 is over four standard deviations, which are at most about 141 here.
        const int draws = 20000 * n;
        for (int i = 0; i < draws; ++i) {
            std::int32_t value = generator.Int(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++counts[static_cast<std::size_t>(value)];
        }
        for (int count : counts) {
            EXPECT_NEAR(count, 20000, 600);
        }
    }
}

TEST(Random, IntReachesTheTopOfTheWidestRange) {
    Generator generator(7);
    // With n = 2147483647 the largest result is 2147483646. About half of the draws should reach n
    // / 2 = 1073741823; a generator that lost its top bit would show none.
    constexpr std::int32_t n = std::numeric_limits<std::int32_t>::max();
    int upperHalf = 0;
    for (int i = 0; i < 4000; ++i) {
        std::int32_t value = generator.Int(n);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, n);
        upperHalf += value >= n / 2 ? 1 : 0;
    }
    EXPECT_NEAR(upperHalf, 2000, 150);
}

TEST(Random, EmptyRangeGivesZeroWithoutDrawingAndNegativeIsAnError) {
    Generator generator(5);
    // A twin with the same seed. If either Int call below used up a draw, the final NextU32 values
    // would differ.
    Generator untouched(5);
    cf::log::Capture capture;
    EXPECT_EQ(generator.Int(0), 0);
    EXPECT_FALSE(capture.HasError());
    EXPECT_EQ(generator.Int(-3), 0);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("-3"), std::string::npos);
    EXPECT_EQ(generator.NextU32(), untouched.NextU32());
}

TEST(Random, FloatStaysBelowOneAndFillsTheInterval) {
    Generator generator(3);
    std::array<int, 10> deciles{};
    for (int i = 0; i < 100000; ++i) {
        float value = generator.Float();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        // The index stays within 0 to 9. The largest float below 1 is 1 - 2^-24, and ten times
        // that rounds to just under 10, so the cast gives 9.
        ++deciles[static_cast<std::size_t>(value * 10.0f)];
    }
    for (int count : deciles) {
        EXPECT_NEAR(count, 10000, 400);
    }
}

// Hands out scripted draws and records the ranges asked for.
struct ScriptedSource {
    std::vector<std::int32_t> draws;
    std::vector<std::int32_t> asked;
    std::size_t next = 0;
    std::int32_t Int(std::int32_t n) {
        asked.push_back(n);
        // at() throws once the script runs out, so a shuffle that draws too often fails instead of
        // reading past the end.
        return draws.at(next++);
    }
};

// For n from the length down to 2, a draw k below n swaps entries k and n - 1, after which entry n
// - 1 is final. Lists of length 0 or 1 ask for nothing. Changing this order would change the
// replay of a stored seed even if the result were just as random.
TEST(ListShuffle, DrawsFromTheLengthDownToTwoAndSwapsWithTheLastUnfixedEntry) {
    struct Case {
        std::vector<int> list;
        std::vector<std::int32_t> draws;
        std::vector<std::int32_t> asked;
        std::vector<int> result;
    };
    const std::vector<Case> cases = {
        {{}, {}, {}, {}},
        {{9}, {}, {}, {9}},
        {{1, 2}, {0}, {2}, {2, 1}},
        {{1, 2}, {1}, {2}, {1, 2}},
        // n=4, k=0: 4 2 3 1; n=3, k=2: unchanged; n=2, k=0: 2 4 3 1.
        {{1, 2, 3, 4}, {0, 2, 0}, {4, 3, 2}, {2, 4, 3, 1}},
        // n=5, k=1: 10 50 30 40 20; n=4, k=3; n=3, k=0: 30 50 10 40 20; n=2, k=1.
        {{10, 20, 30, 40, 50}, {1, 3, 0, 1}, {5, 4, 3, 2}, {30, 50, 10, 40, 20}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        ScriptedSource source{c.draws, {}, 0};
        ListShuffle::Shuffle(list, source);
        EXPECT_EQ(source.asked, c.asked);
        EXPECT_EQ(list, c.result);
    }
}

TEST(ListShuffle, ShuffleIsAPermutationAndReplaysWithTheSeed) {
    std::array<std::string, 6> colours = {"Color1", "Color2", "Color3",
                                          "Color4", "Color5", "Color6"};
    Generator one(77);
    auto first = colours;
    ListShuffle::Shuffle(first, one);
    Generator two(77);
    auto second = colours;
    ListShuffle::Shuffle(second, two);
    EXPECT_EQ(first, second);
    std::ranges::sort(first);
    EXPECT_EQ(first, colours);
}

}  // namespace

namespace {

TEST(Random, RestoredStateContinuesTheSameDraws) {
    Generator generator;
    generator.Seed(99, 7);
    generator.NextU32();
    const cf::random::GeneratorState saved = generator.State();
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < 20; ++i) {
        expected.push_back(generator.NextU32());
    }
    Generator other(5);
    other.Restore(saved);
    EXPECT_EQ(other.State(), saved);
    for (std::uint32_t value : expected) {
        EXPECT_EQ(other.NextU32(), value);
    }
}

TEST(Random, RestoringAnEvenIncrementMakesItAStream) {
    Generator generator;
    generator.Restore({.state = 12, .increment = 40});
    EXPECT_EQ(generator.State().increment, 41u);
}

}  // namespace
