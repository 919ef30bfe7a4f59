#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace cf::levelgen {

// SplitMix64. Written out rather than taken from <random> because the standard distributions
// differ between library versions, and the levels must come out the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n ≥ 1. The modulo bias is far below anything a level could show.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }

    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(static_cast<int>(items.size()))];
    }
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (int n = static_cast<int>(items.size()); n > 1; --n) {
            std::swap(items[Below(n)], items[n - 1]);
        }
    }

private:
    std::uint64_t state_;
};

// One independent stream per level and purpose, so changing one level leaves the others alone.
inline std::uint64_t StreamSeed(std::uint64_t seed, int level, int purpose) {
    Rng mix(seed * 0x100000001B3ull + static_cast<std::uint64_t>(level) * 1000003ull +
            static_cast<std::uint64_t>(purpose));
    return mix.Next();
}

}  // namespace cf::levelgen
