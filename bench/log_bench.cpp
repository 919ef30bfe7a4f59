/*
 * Times a short info message logged while a capture is alive.
 */
#include "platform/log/log.h"

#include <benchmark/benchmark.h>

static void BM_LogToSink(benchmark::State& state) {
    cf::log::Capture capture;
    for (auto _ : state) {
        cf::log::Info("frame");
    }
}
BENCHMARK(BM_LogToSink);
