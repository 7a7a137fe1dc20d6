// SPDX-License-Identifier: GPL-3.0-or-later
// A class's summary: thirty students' works read, every state of their histories computed
// again and checked, judged, and the table made as text and as CSV.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "settings/class_summary.h"
#include "work_files.h"

namespace {

using namespace ormelage;
using namespace ormelage::testing;

void ClassOfThirty(benchmark::State& state) {
  QTemporaryDir folder;
  QStringList files;
  for (int i = 0; i < 30; ++i) {
    std::array<int, kValveCount> openings = i % 3 == 0 ? kFullyOpen : kBalanced;
    openings[1 + i % 5] -= 5 * (i % 4);
    Work work = MadeWork(QStringLiteral("Élève %1").arg(i), openings);
    if (i % 10 == 9) work.states.back().results[6] = QStringLiteral("100 %");  // edited by hand
    files << folder.filePath(QStringLiteral("%1.ormelage").arg(i));
    if (!WriteWorkFile(files.last(), work)) state.SkipWithError("the works could not be written");
  }
  for (auto _ : state) {
    const std::vector<SummaryRow> rows = SummariseWorks(files);
    benchmark::DoNotOptimize(SummaryText(rows));
    benchmark::DoNotOptimize(SummaryCsv(rows));
  }
}
BENCHMARK(ClassOfThirty)->Unit(benchmark::kMillisecond);

}  // namespace
