/*
 * Reads the length of WAV files from their headers and keeps the results in a map keyed by clip
 * name. AddFolder lists a folder, passes each .wav path to ReadWavSeconds and stores the successes
 * through Add, which Find later looks up. A file that fails to parse is logged and left out
 * without stopping the rest.
 */
#include "platform/audio/clip_catalog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/log/log.h"

namespace cf::audio {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
    // The top byte is cast first because shifting a promoted int left by 24 could reach its sign
    // bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::optional<double> ReadWavSeconds(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        log::Error(path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::array<std::uint8_t, 12> riff{};
    if (!file.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        !std::equal(riff.begin(), riff.begin() + 4, "RIFF") ||
        !std::equal(riff.begin() + 8, riff.end(), "WAVE")) {
        log::Error(path.string() + ": not a WAV file (no RIFF/WAVE header)");
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    std::array<std::uint8_t, 8> chunk{};
    while (file.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::uint32_t size = Le32(chunk.data() + 4);
        if (std::equal(chunk.begin(), chunk.begin() + 4, "fmt ")) {
            // The byte rate occupies bytes 8 to 11, so a shorter chunk is refused; the upper bound
            // keeps a corrupt size from causing a huge allocation.
            if (size < 16 || size > 1024) {
                break;
            }
            std::vector<std::uint8_t> format(size);
            if (!file.read(reinterpret_cast<char*>(format.data()), size)) {
                break;
            }
            byteRate = Le32(format.data() + 8);
            if (size % 2 == 1) {
                file.ignore(1);
            }
        } else if (std::equal(chunk.begin(), chunk.begin() + 4, "data")) {
            if (byteRate == 0) {
                log::Error(path.string() + ": WAV data comes before a usable fmt chunk");
                return std::nullopt;
            }
            // For example, 176400 data bytes at 88200 bytes per second give 2.0 seconds. The
            // samples themselves are never read.
            return static_cast<double>(size) / byteRate;
        } else {
            // Chunks are padded to even length, so a 5-byte chunk skips 6 bytes.
            file.ignore(size + size % 2);
        }
    }
    log::Error(path.string() + ": WAV file has no data chunk or a short fmt chunk");
    return std::nullopt;
}

int ClipCatalog::AddFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        log::Error(folder.string() + ": cannot list sound clips (" + error.message() + ")");
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : it) {
        if (entry.is_regular_file() && entry.path().extension() == ".wav") {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes load and log order repeatable.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& file : files) {
        if (const auto seconds = ReadWavSeconds(file)) {
            Add(file.stem().string(), {file, *seconds});
            ++added;
        }
    }
    return added;
}

void ClipCatalog::Add(std::string name, ClipInfo info) {
    // A repeated name replaces the earlier clip, so Size() may grow by less than AddFolder
    // returns.
    clips_[std::move(name)] = std::move(info);
}

const ClipInfo* ClipCatalog::Find(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

}  // namespace cf::audio
