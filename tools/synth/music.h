#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "synth/voice.h"

// A looping tune written as note patterns played by layered instruments.
//
// Patterns are strings of tokens "WHAT:BEATS": WHAT is a pitch ("C5", "F#4"), a chord of
// pitches joined by '+' ("C4+E4+G4"), "x" (a hit of a fixed-pitch instrument) or "r" (a rest).
// A lone "|" is a bar line and is ignored. Each track plays a sequence of patterns with one
// instrument and must fill the loop exactly.
namespace cf::synth {

struct Loop {
    double seconds = 0.0;
    std::vector<Voice> voices;  // starts lie inside the loop; tails wrap round to its start
};

Loop ParseMusic(const nlohmann::json& music, const std::string& where, std::uint32_t seed);

}  // namespace cf::synth
