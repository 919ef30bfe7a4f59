#pragma once

#include <string>
#include <vector>

namespace cf::synth {

// Writes 16-bit mono PCM; samples are clamped to [-1, 1]. Throws with the path on failure.
void WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate);

}  // namespace cf::synth
