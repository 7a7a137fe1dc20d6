// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise/exercise_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "ui/main_window/control_ranges.h"

namespace ormelage {
namespace {

// Mode texts in the order of Exercise::Pump's enumerators. Reading and writing both use the index
// as the enum value, so this order must stay Speed1, Speed2, Speed3, Variable.
const char* const kPumpModes[] = {"vitesse 1", "vitesse 2", "vitesse 3", "variable"};

// The first fault found, as the error box says it.
struct Refusal {
  // A lowercase phrase with no final period, placed by Refused after "est refusé : ".
  QString reason;
};

QJsonValue Field(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(QLatin1String(name));
  // Only a key that is absent is refused here; a key present with null passes and is judged by the
  // caller's type check.
  if (value.isUndefined()) throw Refusal{QStringLiteral("le champ « %1 » manque").arg(QLatin1String(name))};
  return value;
}

// Requires exactly `count` entries, all JSON numbers. A list of four for count 5 and a list
// holding a string get the same message.
QJsonArray Numbers(const QJsonObject& object, const char* name, int count) {
  const QJsonValue value = Field(object, name);
  if (!value.isArray() || value.toArray().size() != count) {
    throw Refusal{
        QStringLiteral("le champ « %1 » doit être une liste de %2 nombres").arg(QLatin1String(name)).arg(count)};
  }
  const QJsonArray numbers = value.toArray();
  for (const QJsonValue& number : numbers) {
    if (!number.isDouble()) {
      throw Refusal{
          QStringLiteral("le champ « %1 » doit être une liste de %2 nombres").arg(QLatin1String(name)).arg(count)};
    }
  }
  return numbers;
}

bool WholeIn(double value, int low, int high) {
  // NaN and infinities fail, and so do fractions: 12.0 passes, 12.5 does not. Both bounds are
  // inclusive.
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

// Fields are checked in a fixed order and the first fault throws, so the message names only that
// field. Keys not read here are ignored.
Exercise Parse(const QJsonObject& root) {
  Exercise exercise;
  const QJsonValue version = Field(root, "version");
  // The version is compared as a number: 1 and 1.0 pass, while the text "1" is refused.
  if (!version.isDouble() || version.toDouble() != kExerciseFormatVersion) {
    throw Refusal{QStringLiteral("le champ « version » donne une version inconnue")};
  }
  // The title and statement must be present and be strings; empty strings are accepted, and no
  // length limit is checked here.
  for (const auto& [name, text] : {std::pair{"titre", &exercise.title}, std::pair{"enonce", &exercise.statement}}) {
    const QJsonValue value = Field(root, name);
    if (!value.isString()) throw Refusal{QStringLiteral("le champ « %1 » doit être un texte").arg(QLatin1String(name))};
    *text = value.toString();
  }
  const QJsonArray resistances = Numbers(root, "resistances", 5);
  for (int k = 1; k <= 5; ++k) {
    const double value = resistances[k - 1].toDouble();
    if (!WholeIn(value, controls::kResistanceMinimum, controls::kResistanceMaximum)) {
      throw Refusal{
          QStringLiteral("le champ « resistances » : la résistance du circuit %1 doit être un entier de %2 à %3")
              .arg(k)
              .arg(controls::kResistanceMinimum)
              .arg(controls::kResistanceMaximum)};
    }
    // File entry k-1 goes to slot k; slot 0 stays 0.
    exercise.resistance[k] = static_cast<int>(value);
  }
  const QJsonArray flows = Numbers(root, "debits_souhaites", 5);
  for (int k = 1; k <= 5; ++k) {
    const double value = flows[k - 1].toDouble();
    // A flow only has to be finite and above zero; 0, negatives and non-finite values are refused,
    // and there is no upper limit.
    if (!std::isfinite(value) || value <= 0) {
      throw Refusal{QStringLiteral("le champ « debits_souhaites » : le débit du circuit %1 doit être positif").arg(k)};
    }
    exercise.desiredFlow[k] = value;
  }
  if (root.contains(QLatin1String("pompe"))) {
    // A "pompe" that is not an object reads as empty, so its mode is empty and it is refused just
    // below.
    const QJsonObject pump = root.value(QLatin1String("pompe")).toObject();
    const QString mode = pump.value(QLatin1String("mode")).toString();
    int found = -1;
    for (int i = 0; i < 4; ++i) {
      if (mode == QLatin1String(kPumpModes[i])) found = i;
    }
    if (found < 0) {
      throw Refusal{
          QStringLiteral("le champ « pompe » : le mode doit être « vitesse 1 », « vitesse 2 », « vitesse 3 » "
                         "ou « variable »")};
    }
    exercise.pump = static_cast<Exercise::Pump>(found);
    if (exercise.pump == Exercise::Pump::Variable) {
      // A missing or non-numeric hauteur is read as -1 and goes through the same range check.
      const double head = pump.value(QLatin1String("hauteur")).toDouble(-1);
      if (!WholeIn(head, controls::kPumpHeadMinimum, controls::kPumpHeadMaximum)) {
        throw Refusal{QStringLiteral("le champ « pompe » : la hauteur doit être un entier de %1 à %2 kPa")
                          .arg(controls::kPumpHeadMinimum)
                          .arg(controls::kPumpHeadMaximum)};
      }
      exercise.variableHead = static_cast<int>(head);
    }
  }
  if (root.contains(QLatin1String("ouvertures"))) {
    const QJsonArray openings = Numbers(root, "ouvertures", 6);
    std::array<int, 6> positions{};
    for (int k = 0; k <= 5; ++k) {
      // Turns are converted to spinner steps: with 100 positions a turn and a step of 5, 1.25
      // turns gives 25 steps. Anything more than 1e-9 off a whole step is refused.
      const double steps = openings[k].toDouble() * controls::kValvePositionsPerTurn / controls::kValveStep;
      const double nearest = std::round(steps);
      // Checked as a double first: a huge value has no int to be turned into.
      const bool inRange = std::isfinite(steps) && std::fabs(steps - nearest) <= 1e-9 &&
                           nearest >= controls::kValveClosed / controls::kValveStep &&
                           nearest <= controls::kValveFullyOpen / controls::kValveStep;
      // Converts back to spinner units (steps × step). The -1 is never stored, because the throw
      // just below comes first.
      const int position = inRange ? static_cast<int>(nearest) * controls::kValveStep : -1;
      if (!inRange) {
        throw Refusal{QStringLiteral("le champ « ouvertures » : l'ouverture de la vanne %1 doit aller de 0 à 4 tours, "
                                     "par pas de 0,05")
                          .arg(k)};
      }
      positions[k] = position;
    }
    // The openings are set only once all six valves have passed, so a refused file leaves no
    // partial openings.
    exercise.openings = positions;
  }
  return exercise;
}

QString Refused(const QString& file, const QString& reason) {
  return QStringLiteral("Le fichier d'exercice %1 est refusé : %2.").arg(file, reason);
}

}  // namespace

ExerciseReading ParseExercise(const QByteArray& json, const QString& file) {
  // The size is checked before any JSON parsing, so an oversized buffer costs nothing to refuse.
  if (json.size() > kExerciseFileLimit) return {{}, Refused(file, QStringLiteral("il dépasse 1 Mio"))};
  QJsonParseError parsing{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &parsing);
  // A syntax error and a top level that is not an object get the same message.
  if (parsing.error != QJsonParseError::NoError || !document.isObject()) {
    return {{}, Refused(file, QStringLiteral("ce n'est pas un fichier JSON d'exercice"))};
  }
  try {
    // On success the error is empty; on refusal the exercise is empty, so exactly one of the two
    // is set.
    return {Parse(document.object()), {}};
  } catch (const Refusal& refusal) {
    return {{}, Refused(file, refusal.reason)};
  }
}

ExerciseReading ReadExerciseFile(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return {{}, Refused(file, QStringLiteral("il ne peut pas être lu"))};
  if (in.size() > kExerciseFileLimit) return {{}, Refused(file, QStringLiteral("il dépasse 1 Mio"))};
  // Reads at most one byte past the limit, so a file that grew after the size check still fails
  // ParseExercise's size test.
  return ParseExercise(in.read(kExerciseFileLimit + 1), file);
}

// Writes the keys Parse reads, with the current version. The optional sections are written only
// when set, and openings go out as turns: with 100 positions a turn, 395 is written as 3.95.
QByteArray WriteExercise(const Exercise& exercise) {
  QJsonObject root;
  root.insert(QStringLiteral("version"), kExerciseFormatVersion);
  root.insert(QStringLiteral("titre"), exercise.title);
  root.insert(QStringLiteral("enonce"), exercise.statement);
  QJsonArray resistances, flows;
  for (int k = 1; k <= 5; ++k) {
    resistances.append(exercise.resistance[k]);
    flows.append(exercise.desiredFlow[k]);
  }
  root.insert(QStringLiteral("resistances"), resistances);
  root.insert(QStringLiteral("debits_souhaites"), flows);
  if (exercise.pump) {
    QJsonObject pump;
    pump.insert(QStringLiteral("mode"), QLatin1String(kPumpModes[static_cast<int>(*exercise.pump)]));
    // hauteur is written only with Variable, the only mode in which Parse reads it.
    if (*exercise.pump == Exercise::Pump::Variable) pump.insert(QStringLiteral("hauteur"), exercise.variableHead);
    root.insert(QStringLiteral("pompe"), pump);
  }
  if (exercise.openings) {
    QJsonArray openings;
    for (const int position : *exercise.openings) openings.append(position / double(controls::kValvePositionsPerTurn));
    root.insert(QStringLiteral("ouvertures"), openings);
  }
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace ormelage
