// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

#include "model/network_state.h"

namespace ormelage::labels {

// Names of the main window's labels that the recompute cycle reads and writes; they are the
// controls' object names too. Circuit arrays are indexed 1..5 like the network (slot 0 unused).
using ValveNames = std::array<std::string_view, kValveCount>;
using CircuitNames = std::array<std::string_view, kCircuitCount + 1>;

// Inputs of record.
inline constexpr ValveNames kValveOpening{"Posvanne0", "Posvanne1", "Posvanne2", "Posvanne3", "Posvanne4", "Posvanne5"};
inline constexpr CircuitNames kDesiredFlow{"",           "DebitVoulu1", "DebitVoulu2", "DebitVoulu3", "DebitVoulu4",
                                           "DebitVoulu5"};
inline constexpr CircuitNames kCircuitSetting{
    "", "E_resistance1", "E_resistance2", "E_resistance3", "E_resistance4", "E_resistance5"};

// Results.
inline constexpr std::string_view kTotalFlow = "debit0";
inline constexpr CircuitNames kCircuitFlow{"", "debit1", "debit2", "debit3", "debit4", "debit5"};
inline constexpr CircuitNames kPercentage{"", "Pourcent1", "Pourcent2", "Pourcent3", "Pourcent4", "Pourcent5"};
inline constexpr CircuitNames kRoomTemperature{"", "E_Ti1", "E_Ti2", "E_Ti3", "E_Ti4", "E_Ti5"};
inline constexpr std::string_view kShutoffHead = "HMnul";
inline constexpr std::string_view kPumpHead = "Hmreelle";
inline constexpr std::string_view kPumpPower = "PuissancePompe";

// A table shorter than its count still compiles (the rest left empty): every slot of the
// valves and circuits must hold a name, so that the tables agree with the one count.
template <std::size_t N>
constexpr bool Complete(const std::array<std::string_view, N>& names, std::size_t from) {
  for (std::size_t i = from; i < N; ++i) {
    if (names[i].empty()) return false;
  }
  return true;
}
static_assert(Complete(kValveOpening, 0), "a valve has no opening label");
static_assert(Complete(kDesiredFlow, 1) && Complete(kCircuitSetting, 1), "a circuit has no label of record");
static_assert(Complete(kCircuitFlow, 1) && Complete(kPercentage, 1) && Complete(kRoomTemperature, 1),
              "a circuit has no result label");

// The nineteen result labels, in the order the display writes them.
inline constexpr std::array<std::string_view, 1 + 3 * kCircuitCount + 3> kResults{
    kTotalFlow,          kCircuitFlow[1],     kCircuitFlow[2],     kCircuitFlow[3],     kCircuitFlow[4],
    kCircuitFlow[5],     kPercentage[1],      kPercentage[2],      kPercentage[3],      kPercentage[4],
    kPercentage[5],      kRoomTemperature[1], kRoomTemperature[2], kRoomTemperature[3], kRoomTemperature[4],
    kRoomTemperature[5], kShutoffHead,        kPumpHead,           kPumpPower};
static_assert(Complete(kResults, 0), "a result label is missing from the display's order");

// A circuit's flow or percentage: what a measuring exercise leaves the student to measure.
constexpr bool Measured(std::string_view label) {
  for (int k = 1; k <= kCircuitCount; ++k) {
    if (label == kCircuitFlow[k] || label == kPercentage[k]) return true;
  }
  return false;
}

}  // namespace ormelage::labels
