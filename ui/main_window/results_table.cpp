// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/results_table.h"

#include <vector>

#include "ui/main_window/label_names.h"

namespace ormelage {
namespace {

// The number of a label's text, without the unit the window writes after it.
std::string Number(const WindowSeam& window, std::string_view label) {
  // Cuts at the first space, so "21,5 °c" gives "21,5" and a text with no space stays whole.
  std::string text = window.LabelText(label);
  const std::size_t unit = text.find(' ');
  if (unit != std::string::npos) text.resize(unit);
  return text;
}

}  // namespace

std::string ResultsTable(const WindowSeam& window, CircuitFlows flows) {
  const bool shown = flows == CircuitFlows::Shown;
  std::string table =
      shown ? "Circuit\tOuverture (tours)\tDébit souhaité (l/h)\tDébit (l/h)\tPourcentage (%)\tTempérature (°C)\n"
            : "Circuit\tOuverture (tours)\tDébit souhaité (l/h)\tTempérature (°C)\n";
  for (int k = 1; k <= kCircuitCount; ++k) {
    table += std::to_string(k);
    // The cells follow the header's order: opening, desired flow, the two flow columns when shown,
    // then temperature.
    std::vector<std::string_view> columns{labels::kValveOpening[k], labels::kDesiredFlow[k]};
    // Only with flows shown do the flow and percentage columns join, matching the longer header.
    if (shown) columns.insert(columns.end(), {labels::kCircuitFlow[k], labels::kPercentage[k]});
    columns.push_back(labels::kRoomTemperature[k]);
    for (const std::string_view label : columns) {
      table += '\t';
      table += Number(window, label);
    }
    table += '\n';
  }
  // Index 0 of the valve openings is the main valve; the circuits use 1 to kCircuitCount.
  table += "Vanne principale (tours)\t" + Number(window, labels::kValveOpening[0]) + '\n';
  table += "Débit de la pompe (l/h)\t" + Number(window, labels::kTotalFlow) + '\n';
  table += "Hm débit nul (kPa)\t" + Number(window, labels::kShutoffHead) + '\n';
  table += "Hm réelle (kPa)\t" + Number(window, labels::kPumpHead) + '\n';
  table += "Puissance de la pompe (W)\t" + Number(window, labels::kPumpPower) + '\n';
  // Every row, the last included, ends with a newline.
  return table;
}

}  // namespace ormelage
