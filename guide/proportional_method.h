// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>

#include "extended/extended.h"
#include "model/network_state.h"

namespace ormelage {

// The proportional method of balancing, as a fitter follows it on site, step by step:
//   1. measure every circuit (its ratio: flow ÷ desired flow);
//   2. find the reference circuit, the one of lowest ratio, whose valve stays open;
//   3. from the far end of the network back towards the pump (circuit 5 to circuit 1), set
//      every other circuit's valve until its ratio equals the reference's, measured again;
//   4. once the ratios agree, bring them all to 100 % with the main valve or the pump head.
// The guide says what to do, checks what was done and warns when a step is taken out of
// order. It never gives a ratio: in a measuring exercise those are the student's to find.

// What the student can know of the network now, circuits 1..5 (slot 0 unused).
struct GuideObservation {
  std::array<Extended, kCircuitCount + 1> ratio{};  // flow ÷ desired flow
  std::array<bool, kCircuitCount + 1> measured{};   // read since the guide began
};

// What the student changed.
enum class GuideInput { CircuitValve, MainValve, Pump, Other };

class ProportionalGuide {
 public:
  enum class Phase { Measure, Reference, Circuits, Total, Done };

  // Two ratios agree within ±5 % of each other; balanced is every ratio within ±10 % of 100 %.
  static constexpr Extended kAgreement = ExtendedConstant(0x3FFA, 0xCCCCCCCCCCCCCCCDu);  // 0.05
  static constexpr Extended kBalanced = ExtendedConstant(0x3FFB, 0xCCCCCCCCCCCCCCCDu);   // 0.10
  // Two circuits may share the lowest ratio to this much: either is the reference.
  static constexpr Extended kSameRatio = ExtendedConstant(0x3FF7, 0xA3D70A3D70A3D70Au);  // 0.005

  explicit ProportionalGuide(const GuideObservation& now);

  Phase phase() const { return phase_; }
  int reference() const { return reference_; }  // 0 until found
  int circuit() const { return circuit_; }      // the circuit to set now, in Phase::Circuits

  // The step's title and what to do now, in French.
  std::string Title() const;
  std::string Instruction() const;

  // The student names the reference circuit: an empty answer when right (the guide goes on),
  // else why not.
  std::string ChooseReference(int circuit, const GuideObservation& now);
  // The student changed an input (`circuit` the valve's circuit, 0 for the main valve): a
  // warning when it is out of order, else empty. The guide then goes on as far as what the
  // network now shows allows.
  std::string Changed(GuideInput input, int circuit, const GuideObservation& now);
  // The guide goes on as far as the network allows, without a change (a new measurement).
  void Update(const GuideObservation& now);

  // The circuit of lowest ratio (the lowest number among equals).
  static int LowestRatio(const GuideObservation& now);
  // Whether circuit k's ratio agrees with the reference's.
  bool Agrees(int k, const GuideObservation& now) const;

 private:
  int NextCircuit(int from) const;  // the next to set after `from`, going towards the pump; 0 when none

  Phase phase_ = Phase::Measure;
  int reference_ = 0;
  int circuit_ = 0;
};

}  // namespace ormelage
