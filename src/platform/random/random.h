#pragma once

#include <cstdint>
#include <iterator>
#include <ranges>
#include <utility>

// Uniform random draws. The algorithm (PCG32) and the range reduction are fixed here, so a seed
// gives the same draws on every machine and library version.
namespace cf::random {

// Everything a generator's future draws depend on: restoring it continues the same sequence.
struct GeneratorState {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;
    bool operator==(const GeneratorState&) const = default;
};

class Generator {
public:
    explicit Generator(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed) { Seed(seed, DefaultStream); }
    // The full PCG32 seeding: `stream` picks one of 2^63 independent sequences.
    void Seed(std::uint64_t seed, std::uint64_t stream);

    // For replays: a run saved mid-way goes on with the same draws once restored. An even
    // increment is no PCG stream; it is made odd (and logged) rather than kept.
    GeneratorState State() const { return {state_, increment_}; }
    void Restore(GeneratorState state);

    std::uint32_t NextU32();
    // Uniform in [0, n); 0 for n <= 0 without drawing (an empty range has one answer), and an
    // error is logged for a negative n.
    std::int32_t Int(std::int32_t n);
    // Uniform in [0, 1), in steps of 2^-24.
    float Float();

private:
    static constexpr std::uint64_t DefaultStream = 0xcf;

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// A seed from the wall clock, for a game that was given none; log it so the run can be replayed.
std::uint64_t ClockSeed();

// Backward Fisher–Yates: for n from the length down to 2, draw k in [0, n) and swap entries k and
// n - 1. The order of draws is part of the contract: replays depend on it.
struct ListShuffle {
    template <std::ranges::random_access_range List, typename Source>
    static void Shuffle(List& list, Source& source) {
        auto first = std::ranges::begin(list);
        auto length = static_cast<std::int32_t>(std::ranges::size(list));
        for (std::int32_t n = length; n >= 2; --n) {
            std::int32_t k = source.Int(n);
            using std::swap;
            swap(first[k], first[n - 1]);
        }
    }
};

}  // namespace cf::random
