#include "ui/sound_collection.h"

#include "platform/audio/clip_catalog.h"

namespace cf::ui {

SoundCollection LoadSoundCollection(std::string name, const std::filesystem::path& folder,
                                    audio::AudioDevice& device) {
    SoundCollection collection{std::move(name), {}};
    if (device.LoadClips(folder) == 0) {
        return collection;
    }
    // The catalogue lists the folder the way the device read it; lengths come from the device.
    audio::ClipCatalog listing;
    listing.AddFolder(folder);
    for (const auto& [clip, info] : listing.All()) {
        if (device.HasClip(clip)) {
            collection.Sounds.push_back({clip, device.ClipSeconds(clip)});
        }
    }
    return collection;
}

}  // namespace cf::ui
