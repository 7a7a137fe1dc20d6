// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/operating_point.h"

#include "model/floating_point.h"

namespace ormelage {
namespace {

// Circuit k in parallel with everything beyond it: (1 / (1/sqrt(a) + 1/sqrt(b)))^2.
Extended Parallel(Extended a, Extended b) {
  const Extended one = 1;
  // Conductances 1/√R add in parallel: two branches of 4 give 1/(0.5 + 0.5) = 1, so a resistance
  // of 1.
  const Extended root = one / (one / Sqrt(a) + one / Sqrt(b));
  return root * root;
}

}  // namespace

void ReduceNetwork(NetworkState& s) {
  // Circuit 5 has nothing beyond it, so its ladder is its branch; the loop runs inward since each
  // ladder needs the next one.
  s.BranchResistance[5] = StoreDouble(Extended(s.CircuitResistance[5]) + s.ValveResistance[5]);
  s.LadderResistance[5] = s.BranchResistance[5];
  for (int k = 4; k >= 1; --k) {
    s.BranchResistance[k] = StoreDouble(Extended(s.CircuitResistance[k]) + s.ValveResistance[k]);
    const Extended rest = Extended(s.LadderResistance[k + 1]) + s.PipeResistance[k + 1];
    s.LadderResistance[k] = StoreDouble(Parallel(s.BranchResistance[k], rest));
  }
  s.NetworkResistance = StoreDouble(Extended(s.LadderResistance[1]) + s.ValveResistance[0] + s.PipeResistance[1]);
}

Extended RadiatorConductanceRatioAt(Extended cf) {
  const Extended effective = kRadiatorConductance * cf * kMassFlowPerUnit * kWaterHeatCapacity;
  const Extended loss = (kMassFlowPerUnit * cf * kWaterHeatCapacity + kHalfRadiatorConductance) * kRoomLossConductance;
  return effective / loss;
}

// The room settles between 80 and −15, weighted x to 1: x = 1 gives (80 − 15)/2 = 32.5.
Extended RoomTemperatureAt(Extended x) { return (kSupplyTemperature * x - kOutdoorTemperature) / (x + 1); }

void SolveOperatingPoint(NetworkState& s) {
  const Extended shutoff = s.ShutoffHead;
  // Pump and network meet where ShutoffHead − 0.57·Q² = R·Q²: with shutoff 30 and a network of
  // 2.43, Q² = 30/3 = 10.
  s.TotalFlow = StoreDouble(Sqrt(shutoff / (kPumpCurveCoefficient + s.NetworkResistance)));
  const Extended total = s.TotalFlow;
  s.PumpHead = StoreDouble(shutoff - kPumpCurveCoefficient * (total * total));
  s.SegmentFlow[1] = s.TotalFlow;
  for (int k = 1; k <= kCircuitCount; ++k) {
    // The head across junction k is both LadderResistance[k]·SegmentFlow[k]² and
    // BranchResistance[k]·CircuitFlow[k]², whence the square-root share; segment k+1 then carries
    // what circuit k left.
    const Extended share = Sqrt(Extended(s.LadderResistance[k]) / s.BranchResistance[k]);
    s.CircuitFlow[k] = StoreDouble(share * s.SegmentFlow[k]);
    s.RadiatorConductanceRatio[k] = StoreDouble(RadiatorConductanceRatioAt(s.CircuitFlow[k]));
    s.RoomTemperature[k] = StoreDouble(RoomTemperatureAt(s.RadiatorConductanceRatio[k]));
    if (k < kCircuitCount) {
      s.SegmentFlow[k + 1] = StoreDouble(Extended(s.SegmentFlow[k]) - s.CircuitFlow[k]);
    }
  }
  // Head in pascals times flow in m³/s gives watts; 36000 flow units of 100 l/h make one m³/s.
  s.PumpPower = StoreDouble((Extended(s.PumpHead) * kPascalPerKilopascal) *
                            (Extended(s.TotalFlow) / kFlowUnitsPerCubicMetrePerSecond));
}

}  // namespace ormelage
