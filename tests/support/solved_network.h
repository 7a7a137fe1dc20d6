// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "model/component_laws.h"
#include "model/network_state.h"
#include "model/operating_point.h"

namespace ormelage::testing {

// The inputs of a network solved directly by the model's laws, without a window: the state
// after start-up unless told otherwise (every valve fully open, every circuit setting 1, a
// shut-off head of 100).
struct Inputs {
  std::array<double, kValveCount> openings{4, 4, 4, 4, 4, 4};
  CircuitSettings settings{0, 1, 1, 1, 1, 1};
  std::int32_t shutoffHead = 100;
};

inline NetworkState Solve(const Inputs& in) {
  NetworkState s;
  for (int k = 0; k < kValveCount; ++k) s.ValveOpening[k] = in.openings[k];
  s.ShutoffHead = in.shutoffHead;
  ComputeCircuitResistances(s, in.settings);
  ComputeValveResistances(s);
  ReduceNetwork(s);
  SolveOperatingPoint(s);
  return s;
}

}  // namespace ormelage::testing

Q_DECLARE_METATYPE(ormelage::testing::Inputs)
