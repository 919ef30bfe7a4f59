#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cf::audio {

struct ClipInfo {
    std::filesystem::path path;  // empty for a clip known by name only
    double seconds = 0.0;
};

// The clips a device knows, by name. Shared by every AudioDevice so they agree on names and
// lengths.
class ClipCatalog {
public:
    // Adds every readable .wav in the folder (a damaged one is logged and skipped) and returns how
    // many were added.
    int AddFolder(const std::filesystem::path& folder);
    void Add(std::string name, ClipInfo info);

    const ClipInfo* Find(std::string_view name) const;
    int Size() const { return static_cast<int>(clips_.size()); }
    const std::map<std::string, ClipInfo, std::less<>>& All() const { return clips_; }

private:
    std::map<std::string, ClipInfo, std::less<>> clips_;
};

// Length of a PCM WAV file from its header, or nothing (logged) when the file is not one.
std::optional<double> ReadWavSeconds(const std::filesystem::path& path);

}  // namespace cf::audio
