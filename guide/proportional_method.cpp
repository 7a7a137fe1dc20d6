// SPDX-License-Identifier: GPL-3.0-or-later
#include "guide/proportional_method.h"

#include <vector>

namespace ormelage {
namespace {

// Gives the circuit number as decimal text for the French messages.
std::string Number(int k) { return std::to_string(k); }

// True only when every circuit from 1 to kCircuitCount has been measured; one missing measurement
// keeps the guide in Phase::Measure.
bool AllMeasured(const GuideObservation& now) {
  for (int k = 1; k <= kCircuitCount; ++k) {
    if (!now.measured[k]) return false;
  }
  return true;
}

// Written as a negated `<=` so a NaN ratio counts as unbalanced and never lets the guide reach
// Phase::Done.
bool Balanced(const GuideObservation& now) {
  for (int k = 1; k <= kCircuitCount; ++k) {
    if (!(Fabs(now.ratio[k] - 1) <= ProportionalGuide::kBalanced)) return false;
  }
  return true;
}

}  // namespace

// Runs Update straight away, so a guide built when every circuit is already measured starts at
// Phase::Reference.
ProportionalGuide::ProportionalGuide(const GuideObservation& now) { Update(now); }

// Strict `<` keeps the first circuit on ties: with ratios all equal, circuit 1 is returned.
int ProportionalGuide::LowestRatio(const GuideObservation& now) {
  int lowest = 1;
  for (int k = 2; k <= kCircuitCount; ++k) {
    if (now.ratio[k] < now.ratio[lowest]) lowest = k;
  }
  return lowest;
}

// Compares ratios relative to the reference: a reference of 0.80 and a circuit at 0.82 differ by
// 0.025. A reference ratio of zero or less never agrees, which also avoids dividing by zero.
bool ProportionalGuide::Agrees(int k, const GuideObservation& now) const {
  const Extended reference = now.ratio[reference_];
  return reference > 0 && Fabs(now.ratio[k] / reference - 1) <= kAgreement;
}

// Counts down from `from - 1` and skips the reference. NextCircuit(kCircuitCount + 1) gives the
// circuit farthest from the pump; with 5 circuits and reference 5 it gives 4. Returns 0 when no
// circuit is left.
int ProportionalGuide::NextCircuit(int from) const {
  for (int k = from - 1; k >= 1; --k) {
    if (k != reference_) return k;
  }
  return 0;
}

std::string ProportionalGuide::Title() const {
  switch (phase_) {
    case Phase::Measure:
      return "Étape 1 sur 4 : mesurer chaque circuit";
    case Phase::Reference:
      return "Étape 2 sur 4 : trouver le circuit de référence";
    case Phase::Circuits:
      return "Étape 3 sur 4 : régler les circuits, du bout du réseau vers la pompe";
    case Phase::Total:
      return "Étape 4 sur 4 : amener tous les circuits à 100 %";
    case Phase::Done:
      return "Réseau équilibré";
  }
  // Reached only for a phase value outside the enumerators.
  return {};
}

std::string ProportionalGuide::Instruction() const {
  switch (phase_) {
    case Phase::Measure:
      return "Mesurez le débit de chaque circuit, toutes vannes ouvertes, et divisez-le par son débit souhaité : "
             "c'est son rapport.";
    case Phase::Reference:
      return "Quel circuit a le plus petit rapport (débit ÷ débit souhaité) ? C'est le circuit de référence : sa "
             "vanne restera ouverte. Choisissez-le.";
    case Phase::Circuits:
      return "Fermez la vanne du circuit " + Number(circuit_) +
             " jusqu'à ce que son rapport soit égal à celui du "
             "circuit de référence " +
             Number(reference_) + " (à 5 % près). Mesurez de nouveau le circuit " + Number(reference_) +
             " : son débit monte un peu à chaque vanne fermée.";
    case Phase::Total:
      return "Les rapports de tous les circuits sont égaux. Amenez-les ensemble à 100 % (à 10 % près) avec la "
             "hauteur de la pompe (« Variable ») ou la vanne principale, sans toucher aux vannes des circuits.";
    case Phase::Done:
      return "Chaque circuit reçoit son débit souhaité à 10 % près : le réseau est équilibré.";
  }
  return {};
}

// Returns an empty string both on success and when called outside Phase::Reference, where it
// changes nothing. A non-empty string is the refusal shown to the student.
std::string ProportionalGuide::ChooseReference(int circuit, const GuideObservation& now) {
  if (phase_ != Phase::Reference) return {};
  const Extended lowest = now.ratio[LowestRatio(now)];
  // The range test comes first, so an out-of-range circuit is refused before ratio[circuit] is
  // read. A circuit within kSameRatio above the lowest ratio is accepted as well as the lowest
  // itself.
  if (circuit < 1 || circuit > kCircuitCount ||
      !(now.ratio[circuit] <= lowest * (Extended{1} + ProportionalGuide::kSameRatio))) {
    return "Le circuit " + Number(circuit) + " n'a pas le plus petit rapport : comparez de nouveau vos mesures.";
  }
  reference_ = circuit;
  phase_ = Phase::Circuits;
  circuit_ = NextCircuit(kCircuitCount + 1);
  Update(now);
  return {};
}

// The warning is chosen from the phase before Update runs, and Update runs even when there is a
// warning. So a change made out of turn can still move the guide on.
std::string ProportionalGuide::Changed(GuideInput input, int circuit, const GuideObservation& now) {
  std::string warning;
  const bool before = phase_ == Phase::Measure || phase_ == Phase::Reference || phase_ == Phase::Circuits;
  if ((input == GuideInput::Pump || input == GuideInput::MainValve) && before) {
    warning = std::string("Attention : ") + (input == GuideInput::Pump ? "la pompe" : "la vanne principale") +
              " ne se règle qu'à la fin, quand les rapports des circuits sont égaux à 5 % près ; la changer "
              "maintenant ne corrige pas les écarts entre les circuits.";
  } else if (input == GuideInput::CircuitValve) {
    if (phase_ == Phase::Measure || phase_ == Phase::Reference) {
      warning =
          "Attention : mesurez d'abord tous les circuits et trouvez le circuit de référence avant de toucher "
          "aux vannes.";
    } else if (phase_ == Phase::Circuits && circuit == reference_) {
      warning = "Attention : la vanne du circuit de référence " + Number(reference_) +
                " reste ouverte ; c'est la vanne du circuit " + Number(circuit_) + " qui se règle maintenant.";
    } else if (phase_ == Phase::Circuits && circuit != circuit_) {
      warning = "Attention : les circuits se règlent du bout du réseau vers la pompe ; c'est le tour du circuit " +
                Number(circuit_) + ", pas du circuit " + Number(circuit) + ".";
    } else if (phase_ == Phase::Total || phase_ == Phase::Done) {
      warning =
          "Attention : les circuits sont réglés en proportion ; ne touchez plus qu'à la pompe ou à la vanne "
          "principale.";
    }
  }
  Update(now);
  return warning;
}

// Update is the only way out of Phase::Measure and out of Phase::Circuits. Only ChooseReference
// leads from Phase::Reference to Phase::Circuits.
void ProportionalGuide::Update(const GuideObservation& now) {
  if (phase_ == Phase::Measure && AllMeasured(now)) phase_ = Phase::Reference;
  if (phase_ == Phase::Circuits) {
    while (circuit_ != 0 && Agrees(circuit_, now)) circuit_ = NextCircuit(circuit_);
    if (circuit_ != 0) return;
    // Every circuit was set: one changed since goes back to its turn.
    for (int k = NextCircuit(kCircuitCount + 1); k != 0; k = NextCircuit(k)) {
      if (!Agrees(k, now)) {
        circuit_ = k;
        return;
      }
    }
    phase_ = Phase::Total;
  }
  // Phase::Done is not final: if the ratios drift out of kBalanced, the guide goes back to
  // Phase::Total. A guide that has just left Phase::Circuits is checked here in the same call.
  if (phase_ == Phase::Total || phase_ == Phase::Done) phase_ = Balanced(now) ? Phase::Done : Phase::Total;
}

}  // namespace ormelage
