// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/operating_point.h"

#include <cmath>

#include "model/floating_point.h"

namespace ormelage {
namespace {

constexpr long double kRadiatorConductance = 4.186L / 90.0L;       // kW/K
constexpr long double kHalfRadiatorConductance = 4.186L / 180.0L;  // kW/K
constexpr long double kRoomLossConductance = 0.598L / 9.0L;        // kW/K, room to outdoors
constexpr long double kMassFlowPerUnit = 1.0L / 36.0L;             // kg/s per 100 l/h
constexpr long double kWaterHeatCapacity = 4.186L;                 // kJ/(kg K)
constexpr long double kSupplyTemperature = 80.0L;
constexpr long double kOutdoorTemperature = 15.0L;  // below zero: subtracted below
constexpr long double kPascalPerKilopascal = 1000.0L;
constexpr long double kFlowUnitsPerCubicMetrePerSecond = 36000.0L;

// Circuit k in parallel with everything beyond it: (1 / (1/sqrt(a) + 1/sqrt(b)))^2.
long double Parallel(long double a, long double b) {
  const long double root = 1.0L / (1.0L / std::sqrt(a) + 1.0L / std::sqrt(b));
  return root * root;
}

}  // namespace

void ReduceNetwork(NetworkState& s) {
  s.BranchResistance[5] = StoreDouble(static_cast<long double>(s.CircuitResistance[5]) + s.ValveResistance[5]);
  s.LadderResistance[5] = s.BranchResistance[5];
  for (int k = 4; k >= 1; --k) {
    s.BranchResistance[k] = StoreDouble(static_cast<long double>(s.CircuitResistance[k]) + s.ValveResistance[k]);
    const long double rest = static_cast<long double>(s.LadderResistance[k + 1]) + s.PipeResistance[k + 1];
    s.LadderResistance[k] = StoreDouble(Parallel(s.BranchResistance[k], rest));
  }
  s.NetworkResistance =
      StoreDouble(static_cast<long double>(s.LadderResistance[1]) + s.ValveResistance[0] + s.PipeResistance[1]);
}

long double RadiatorConductanceRatioAt(long double cf) {
  const long double effective = kRadiatorConductance * cf * kMassFlowPerUnit * kWaterHeatCapacity;
  const long double loss =
      (kMassFlowPerUnit * cf * kWaterHeatCapacity + kHalfRadiatorConductance) * kRoomLossConductance;
  return effective / loss;
}

long double RoomTemperatureAt(long double x) { return (kSupplyTemperature * x - kOutdoorTemperature) / (x + 1.0L); }

void SolveOperatingPoint(NetworkState& s) {
  const long double shutoff = s.ShutoffHead;
  s.TotalFlow = StoreDouble(std::sqrt(shutoff / (kPumpCurveCoefficient + s.NetworkResistance)));
  const long double total = s.TotalFlow;
  s.PumpHead = StoreDouble(shutoff - kPumpCurveCoefficient * (total * total));
  s.SegmentFlow[1] = s.TotalFlow;
  for (int k = 1; k <= kCircuitCount; ++k) {
    const long double share = std::sqrt(static_cast<long double>(s.LadderResistance[k]) / s.BranchResistance[k]);
    s.CircuitFlow[k] = StoreDouble(share * s.SegmentFlow[k]);
    s.RadiatorConductanceRatio[k] = StoreDouble(RadiatorConductanceRatioAt(s.CircuitFlow[k]));
    s.RoomTemperature[k] = StoreDouble(RoomTemperatureAt(s.RadiatorConductanceRatio[k]));
    if (k < kCircuitCount) {
      s.SegmentFlow[k + 1] = StoreDouble(static_cast<long double>(s.SegmentFlow[k]) - s.CircuitFlow[k]);
    }
  }
  s.PumpPower = StoreDouble((static_cast<long double>(s.PumpHead) * kPascalPerKilopascal) *
                            (static_cast<long double>(s.TotalFlow) / kFlowUnitsPerCubicMetrePerSecond));
}

}  // namespace ormelage
