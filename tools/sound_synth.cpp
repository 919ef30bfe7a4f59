// Synthesises every clip of a parameter table into WAV files.
//
//   sound_synth sounds.json OUT_DIR
//
// Writes OUT_DIR/<name>.wav (16-bit mono) for every entry of "sounds" and "music".

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "synth/sound_table.h"
#include "synth/wav_file.h"

// Turns a JSON parameter table into one WAV file per clip, passing the parsed table to the
// renderer and each result to the writer. The whole table is parsed before the output directory is
// created, so a bad entry ends the run with nothing written, whereas a clip that fails while
// rendering leaves the earlier ones on disk. The exit code is 2 for wrong usage and 1 for a
// reported exception.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_synth sounds.json OUT_DIR\n");
        return 2;
    }
    const std::string tablePath = argv[1];
    const std::string outDir = argv[2];
    // Messages name the table by its bare file name, without the directory.
    const std::string file = std::filesystem::path(tablePath).filename().string();
    try {
        std::ifstream in(tablePath);
        if (!in) {
            throw std::runtime_error("cannot read " + tablePath);
        }
        nlohmann::json json;
        try {
            json = nlohmann::json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error(file + ": not valid JSON: " + e.what());
        }
        const cf::synth::SoundTable table = cf::synth::ParseSoundTable(json, file);
        std::filesystem::create_directories(outDir);
        for (const cf::synth::Clip& clip : table.clips) {
            cf::synth::WriteWav(outDir + "/" + clip.name + ".wav",
                                cf::synth::RenderClip(clip, table), table.sampleRate);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
