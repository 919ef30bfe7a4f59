#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/prefs/preferences.h"

namespace {

// A store about the size of a late-game save: a few hundred level keys.
void Fill(cf::prefs::Preferences& store, int keys) {
    for (int i = 0; i < keys; ++i) {
        store.SetInt("level_stars_" + std::to_string(i), i % 4);
    }
}

// What one frame's flush costs on the main thread after the game changed a key.
void BM_FlushAfterOneSet(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "crumbfold-bench-XXXXXX");
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    {
        cf::prefs::Preferences store(std::filesystem::path(folder) / "prefs.json");
        Fill(store, static_cast<int>(state.range(0)));
        int value = 0;
        for (auto _ : state) {
            store.SetInt("num_coins", ++value);
            benchmark::DoNotOptimize(store.Flush());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushAfterOneSet)->Arg(50)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_GetIntInMemory(benchmark::State& state) {
    cf::prefs::Preferences store;
    Fill(store, 600);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("level_stars_" + std::to_string(i++ % 600), 0));
    }
}
BENCHMARK(BM_GetIntInMemory);

}  // namespace
