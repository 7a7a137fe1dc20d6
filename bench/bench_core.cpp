// SPDX-License-Identifier: GPL-3.0-or-later
#include <benchmark/benchmark.h>

#include "fake_window.h"
#include "model/recompute.h"
#include "ui/main_window/number_text.h"

namespace {

using ormelage::testing::FakeWindow;

// One full cycle as a spinner step runs it: parse the 16 labels of record, compute,
// format and write the 19 result labels.
void BM_Recompute(benchmark::State& bench) {
  ormelage::NetworkState state;
  state.ShutoffHead = 100;
  FakeWindow window;
  window.recordWrites = false;
  window["Posvanne2"] = "3,95";
  for (auto _ : bench) {
    ormelage::Recompute(state, window);
    benchmark::DoNotOptimize(state.TotalFlow);
  }
}
BENCHMARK(BM_Recompute);

void BM_FormatFixed(benchmark::State& bench) {
  long double value = 171.14L;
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
