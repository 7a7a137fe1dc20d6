// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "fake_window.h"
#include "model/component_laws.h"
#include "model/operating_point.h"
#include "model/recompute.h"
#include "ui/main_window/number_text.h"

namespace {

using ormelage::testing::FakeWindow;

// The network both cycle benchmarks start from: every valve open but the second at 3,95.
struct BenchNetwork {
  BenchNetwork() {
    state.ShutoffHead = 100;
    window.recordWrites = false;
    window["Posvanne2"] = "3,95";
  }
  ormelage::NetworkState state;
  FakeWindow window;
};

// One full cycle as a spinner step runs it: parse the 16 labels of record, compute,
// format and write the 19 result labels.
void BM_Recompute(benchmark::State& bench) {
  BenchNetwork network;
  auto& [state, window] = network;
  for (auto _ : bench) {
    ormelage::Recompute(state, window);
    benchmark::DoNotOptimize(state.TotalFlow);
  }
}
BENCHMARK(BM_Recompute);

// The model's arithmetic alone, without the texts: valve laws, the reduction of the network
// and the operating point. Where the extended arithmetic is computed in software, this is
// what grows the most.
void BM_Solve(benchmark::State& bench) {
  BenchNetwork network;
  auto& [state, window] = network;
  ormelage::Recompute(state, window);
  for (auto _ : bench) {
    ormelage::ComputeValveResistances(state);
    ormelage::ReduceNetwork(state);
    ormelage::SolveOperatingPoint(state);
    benchmark::DoNotOptimize(state.TotalFlow);
  }
}
BENCHMARK(BM_Solve);

void BM_FormatFixed(benchmark::State& bench) {
  ormelage::Extended value = ormelage::ParseDecimal("171,14");
  for (auto _ : bench) {
    benchmark::DoNotOptimize(value);
    auto text = ormelage::FormatFixed(value, 5, 0);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatFixed);

void BM_ParseDecimal(benchmark::State& bench) {
  for (auto _ : bench) benchmark::DoNotOptimize(ormelage::ParseDecimal("3,95"));
}
BENCHMARK(BM_ParseDecimal);

}  // namespace
