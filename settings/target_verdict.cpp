// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/target_verdict.h"

#include <QLocale>

#include "model/errors.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

// The number a result label shows ("  98 %", "30 Watts"), or nothing when it shows none.
std::optional<Extended> Shown(const WindowSeam& window, std::string_view label) {
  // The unit is cut off and the decimal comma read. An empty label, or one with no number, throws
  // ConversionError, and Judge then counts it as failed.
  try {
    return ParseDecimal(ShownNumber(window.LabelText(label)));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

// Uses the French locale for a decimal comma and six significant digits: 100 - 7.5 gives "92,5",
// and 100 - 10 gives "90".
QString Number(double value) { return QLocale(QLocale::French).toString(value, 'g', 6); }

// simplified() trims and collapses the label's padding: "  98 %" becomes "98 %".
QString Percent(const WindowSeam& window, int k) {
  return QString::fromStdString(window.LabelText(labels::kPercentage[k])).simplified();
}

}  // namespace

// Cuts from the first '%' or 'W' onwards, then trims spaces at both ends: "  98 %" gives "  98 "
// and then "98". "30 Watts" gives "30 " and then "30".
std::string ShownNumber(std::string text) {
  if (const auto unit = text.find_first_of("%W"); unit != std::string::npos) text.erase(unit);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// `passed` starts true and is ANDed with each part. The bounds are inclusive and computed in
// Extended: with tolerance 10, a label showing 110 passes and one showing 110,1 does not.
Verdict Judge(const Exercise::Target& target, const WindowSeam& window) {
  Verdict verdict;
  verdict.passed = true;
  for (int k = 1; k <= kCircuitCount; ++k) {
    const std::optional<Extended> percent = Shown(window, labels::kPercentage[k]);
    // A label with no readable number leaves `percent` empty, and that circuit is then out of
    // target.
    verdict.circuit[k] =
        percent && *percent >= Extended(100) - target.tolerance && *percent <= Extended(100) + target.tolerance;
    verdict.passed = verdict.passed && verdict.circuit[k];
  }
  // Judged only when the target sets a largest head. Otherwise `shutoffHead` stays empty, and
  // VerdictWords and VerdictMarks leave that part out.
  if (target.largestShutoffHead) {
    const std::optional<Extended> head = Shown(window, labels::kShutoffHead);
    verdict.shutoffHead = head && *head <= *target.largestShutoffHead;
    verdict.passed = verdict.passed && *verdict.shutoffHead;
  }
  // Judged the same way for the power. The target's limit is a double here, and an integer for the
  // head.
  if (target.largestPower) {
    const std::optional<Extended> power = Shown(window, labels::kPumpPower);
    verdict.power = power && *power <= *target.largestPower;
    verdict.passed = verdict.passed && *verdict.power;
  }
  return verdict;
}

// Every circuit is named in order. With CircuitFlows::Shown, each gets its label's text in
// brackets, as the window shows it.
QString VerdictWords(const Exercise::Target& target, const Verdict& verdict, const WindowSeam& window,
                     CircuitFlows flows) {
  QStringList parts;
  for (int k = 1; k <= kCircuitCount; ++k) {
    QString part = QStringLiteral("circuit %1 %2")
                       .arg(k)
                       .arg(verdict.circuit[k] ? QStringLiteral("dans la cible") : QStringLiteral("hors cible"));
    if (flows == CircuitFlows::Shown) part += QStringLiteral(" (%1)").arg(Percent(window, k));
    parts << part;
  }
  // Tolerance 10 gives "Cible de 90 à 110 % : circuit 1 dans la cible (98 %), …".
  QString words =
      QStringLiteral("Cible de %1 à %2 % : %3")
          .arg(Number(100 - target.tolerance), Number(100 + target.tolerance), parts.join(QStringLiteral(", ")));
  if (verdict.shutoffHead) {
    words += QStringLiteral(" ; hauteur à débit nul %1 (%2 kPa au plus)")
                 .arg(*verdict.shutoffHead ? QStringLiteral("dans la cible") : QStringLiteral("trop grande"))
                 .arg(*target.largestShutoffHead);
  }
  if (verdict.power) {
    words += QStringLiteral(" ; puissance %1 (%2 W au plus)")
                 .arg(*verdict.power ? QStringLiteral("dans la cible") : QStringLiteral("trop grande"),
                      Number(*target.largestPower));
  }
  // The closing clause comes from `passed` alone, so it agrees with every mark above only because
  // Judge ANDs them all.
  return words +
         (verdict.passed ? QStringLiteral(" ; équilibrage réussi.") : QStringLiteral(" ; équilibrage non atteint."));
}

// Uses ✔ and ✘ for each part: "Cible 90–110 % : 1 ✔  2 ✘ … HMnul ✔ — hors cible". The parts are
// separated by two spaces.
QString VerdictMarks(const Exercise::Target& target, const Verdict& verdict) {
  const auto mark = [](bool good) { return good ? QStringLiteral("✔") : QStringLiteral("✘"); };
  QStringList parts;
  for (int k = 1; k <= kCircuitCount; ++k) parts << QStringLiteral("%1 %2").arg(k).arg(mark(verdict.circuit[k]));
  if (verdict.shutoffHead) parts << QStringLiteral("HMnul %1").arg(mark(*verdict.shutoffHead));
  if (verdict.power) parts << QStringLiteral("P %1").arg(mark(*verdict.power));
  return QStringLiteral("Cible %1–%2 % : %3 — %4")
      .arg(Number(100 - target.tolerance), Number(100 + target.tolerance), parts.join(QStringLiteral("  ")),
           verdict.passed ? QStringLiteral("réussi") : QStringLiteral("hors cible"));
}

}  // namespace ormelage
