/*
 * Builds a small 16-bit PCM WAV file for audio tests: a 44-byte header whose sizes are computed
 * from the duration before anything is written, then the interleaved samples. The two lambdas emit
 * numbers low byte first, as the format wants, whatever the host's byte order.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace cf::testing {

// Writes a 16-bit PCM square wave, loud enough to find in captured output.
inline void WriteSquareWav(const std::filesystem::path& path, double seconds,
                           int sampleRate = 44100, int channels = 1) {
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    const std::uint32_t dataBytes = frames * channels * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes of its own tag and size, so 36 of the 44 header bytes
    // count.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(sampleRate));
    u32(static_cast<std::uint32_t>(sampleRate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        // The sign flips after 50 frames, so a period is 100 frames: 441 Hz at the default rate.
        const std::int16_t sample = (frame / 50) % 2 == 0 ? 12000 : -12000;
        for (int c = 0; c < channels; ++c)
            u16(static_cast<std::uint16_t>(sample));
    }
}

}  // namespace cf::testing
