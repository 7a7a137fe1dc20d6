// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/exercise_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cmath>

#include "files/checked_file.h"
#include "model/floating_point.h"
#include "ui/main_window/control_ranges.h"

namespace ormelage {
namespace {

// Ordered as Exercise::Pump: Parse turns a mode's index into the enum, and WriteExercise uses the
// enum as the index back.
const char* const kPumpModes[] = {"vitesse 1", "vitesse 2", "vitesse 3", "variable"};
const char* const kKeys[] = {"version", "titre",      "enonce",           "resistances", "debits_souhaites",
                             "pompe",   "ouvertures", "positions_vannes", "cible",       "mesure"};
const char* const kPumpKeys[] = {"mode", "hauteur"};
const char* const kTargetKeys[] = {"tolerance", "hmnul_max", "puissance_max"};

// The first fault found, as the error box says it. `count` marks a list of the wrong length,
// which a decimal comma inside it may explain.
struct Refusal {
  QString reason;
  // Set only when a list has the wrong length, never when one of its items is not a number.
  bool count = false;
};

QString Valve(int k) { return k == 0 ? QStringLiteral("la vanne principale") : QStringLiteral("la vanne %1").arg(k); }

// Keys the format does not know are refused by name, unless kept for notes ("_...").
template <std::size_t N>
void OnlyKnownKeys(const QJsonObject& object, const char* const (&known)[N], const QString& where) {
  // Only keys starting with "_" pass unchecked, at any level where this is called; the first
  // unknown key found throws.
  for (const QString& key : object.keys()) {
    if (key.startsWith(u'_')) continue;
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == QLatin1String(k); })) {
      throw Refusal{
          QStringLiteral("%1« %2 » est inconnu (une note s'écrit sous un nom commençant par « _ »)").arg(where, key)};
    }
  }
}

// Missing means undefined; a null value is present, so the caller's type check refuses it instead.
QJsonValue Field(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(QLatin1String(name));
  if (value.isUndefined()) throw Refusal{QStringLiteral("le champ « %1 » manque").arg(QLatin1String(name))};
  return value;
}

QJsonArray Numbers(const QJsonObject& object, const char* name, int count) {
  const QJsonValue value = Field(object, name);
  const QString wrong =
      QStringLiteral("le champ « %1 » doit être une liste de %2 nombres").arg(QLatin1String(name)).arg(count);
  // A wrong length inside a real array marks the refusal for the comma hint, since "85,5" inside a
  // list reads as two numbers.
  if (!value.isArray() || value.toArray().size() != count) throw Refusal{wrong, value.isArray()};
  const QJsonArray numbers = value.toArray();
  for (const QJsonValue& number : numbers) {
    if (!number.isDouble()) throw Refusal{wrong};
  }
  return numbers;
}

bool WholeIn(double value, int low, int high) {
  // Refuses NaN, infinities and fractions: 12.0 passes, 12.5 does not.
  return std::isfinite(value) && value == std::floor(value) && value >= low && value <= high;
}

// A number of turns as whole hundredths, or -1 when it is not one within [0, limit].
int Hundredths(double turns, int limit, int step) {
  // The value is turned into counts of `step` positions. It is kept only when it lies within 1e-9
  // of a whole count between 0 and limit / step (integer division), and returned as positions, a
  // multiple of `step`.
  const double steps = turns * controls::kValvePositionsPerTurn / step;
  const double nearest = std::round(steps);
  // Checked as a double first: a huge value has no int to be turned into.
  const bool inRange = std::isfinite(steps) && std::fabs(steps - nearest) <= 1e-9 && nearest >= 0 &&
                       nearest <= static_cast<double>(limit / step);
  return inRange ? static_cast<int>(nearest) * step : -1;
}

QString Text(const QJsonObject& root, const char* name) {
  const QJsonValue value = Field(root, name);
  if (!value.isString()) throw Refusal{QStringLiteral("le champ « %1 » doit être un texte").arg(QLatin1String(name))};
  return value.toString();
}

void CheckTitle(const QString& title) {
  if (title.size() > kExerciseTitleLimit) {
    throw Refusal{QStringLiteral("le champ « titre » dépasse %1 caractères").arg(kExerciseTitleLimit)};
  }
  if (const QString control = TitleControlCharacter(title); !control.isEmpty()) {
    throw Refusal{QStringLiteral("le champ « titre » contient un caractère de contrôle (%1)").arg(control)};
  }
}

Exercise Parse(const QJsonObject& root) {
  Exercise exercise;
  const QJsonValue versionField = Field(root, "version");
  // A version that is missing its number, or is not a number, reads as 0 and is refused as
  // unknown.
  const double version = versionField.isDouble() ? versionField.toDouble() : 0;
  // The version is checked before the keys, so a file of a newer format is refused for its version
  // rather than for a key it adds.
  if (version != 1 && version != kExerciseFormatVersion) {
    throw Refusal{QStringLiteral("le champ « version » donne une version inconnue")};
  }
  const bool first = version == 1;
  OnlyKnownKeys(root, kKeys, QStringLiteral("le champ "));
  exercise.title = Text(root, "titre");
  CheckTitle(exercise.title);
  exercise.statement = Text(root, "enonce");

  const QJsonArray resistances = Numbers(root, "resistances", kCircuitCount);
  for (int k = 1; k <= kCircuitCount; ++k) {
    const double value = resistances[k - 1].toDouble();
    if (!WholeIn(value, controls::kResistanceMinimum, controls::kResistanceMaximum)) {
      throw Refusal{
          QStringLiteral("le champ « resistances » : la résistance du circuit %1 doit être un entier de %2 à %3")
              .arg(k)
              .arg(controls::kResistanceMinimum)
              .arg(controls::kResistanceMaximum)};
    }
    exercise.resistance[k] = static_cast<int>(value);
  }
  const QJsonArray flows = Numbers(root, "debits_souhaites", kCircuitCount);
  for (int k = 1; k <= kCircuitCount; ++k) {
    const double value = flows[k - 1].toDouble();
    if (!std::isfinite(value) || value <= 0) {
      throw Refusal{QStringLiteral("le champ « debits_souhaites » : le débit du circuit %1 doit être positif").arg(k)};
    }
    exercise.desiredFlow[k] = value;
  }
  if (root.contains(QLatin1String("pompe"))) {
    const QJsonValue field = root.value(QLatin1String("pompe"));
    if (!field.isObject()) throw Refusal{QStringLiteral("le champ « pompe » doit être un objet { \"mode\": … }")};
    const QJsonObject pump = field.toObject();
    OnlyKnownKeys(pump, kPumpKeys, QStringLiteral("dans le champ « pompe », le champ "));
    // A missing or non-text mode reads as empty and matches none of the four.
    const QString mode = pump.value(QLatin1String("mode")).toString();
    int found = -1;
    // The index found is the same as the enum value and as kSpeedHead's index minus one.
    for (int i = 0; i < 4; ++i) {
      if (mode == QLatin1String(kPumpModes[i])) found = i;
    }
    if (found < 0) {
      throw Refusal{
          QStringLiteral("le champ « pompe » : le mode doit être « vitesse 1 », « vitesse 2 », « vitesse 3 » "
                         "ou « variable »")};
    }
    exercise.pump = static_cast<Exercise::Pump>(found);
    const bool variable = exercise.pump == Exercise::Pump::Variable;
    // Version 1 knew a head only for the variable pump, and left any other unread.
    if (variable || (!first && pump.contains(QLatin1String("hauteur")))) {
      // A missing or non-numeric head reads as -1 and is refused by the range check.
      const double head = pump.value(QLatin1String("hauteur")).toDouble(-1);
      if (!WholeIn(head, controls::kPumpHeadMinimum, controls::kPumpHeadMaximum)) {
        throw Refusal{QStringLiteral("le champ « pompe » : la hauteur doit être un entier de %1 à %2 kPa")
                          .arg(controls::kPumpHeadMinimum)
                          .arg(controls::kPumpHeadMaximum)};
      }
      if (variable) {
        exercise.variableHead = static_cast<int>(head);
      } else if (static_cast<int>(head) != controls::kSpeedHead[found + 1]) {
        exercise.fixedHead = static_cast<int>(head);
      }
    }
  }
  if (root.contains(QLatin1String("ouvertures"))) {
    const QJsonArray openings = Numbers(root, "ouvertures", kValveCount);
    std::array<int, kValveCount> hundredths{};
    for (int k = 0; k < kValveCount; ++k) {
      // Version 1 allows only the valve's own range and step; version 2 allows any hundredth of a
      // turn up to kExerciseOpeningLimit.
      hundredths[k] = first ? Hundredths(openings[k].toDouble(), controls::kValveFullyOpen, controls::kValveStep)
                            : Hundredths(openings[k].toDouble(), kExerciseOpeningLimit, 1);
      if (hundredths[k] < 0) {
        throw Refusal{first ? QStringLiteral("le champ « ouvertures » : l'ouverture de %1 doit aller de 0 à 4 tours, "
                                             "par pas de 0,05")
                                  .arg(Valve(k))
                            : QStringLiteral("le champ « ouvertures » : l'ouverture de %1 doit aller de 0 à %2 tours, "
                                             "au centième de tour")
                                  .arg(Valve(k))
                                  .arg(kExerciseOpeningLimit / controls::kValvePositionsPerTurn)};
      }
    }
    exercise.openings = hundredths;
  }
  if (root.contains(QLatin1String("positions_vannes"))) {
    if (first) throw Refusal{QStringLiteral("le champ « positions_vannes » demande la version 2 du format")};
    // Positions are checked only after openings, which must come first so the default positions
    // can be derived from them.
    if (!exercise.openings) throw Refusal{QStringLiteral("le champ « positions_vannes » va avec « ouvertures »")};
    const QJsonArray positions = Numbers(root, "positions_vannes", kValveCount);
    std::array<int, kValveCount> spinners{};
    for (int k = 0; k < kValveCount; ++k) {
      const double value = positions[k].toDouble();
      if (!WholeIn(value, controls::kValveClosed, controls::kValveFullyOpen)) {
        throw Refusal{QStringLiteral("le champ « positions_vannes » : la position de %1 doit être un entier de %2 à %3")
                          .arg(Valve(k))
                          .arg(controls::kValveClosed)
                          .arg(controls::kValveFullyOpen)};
      }
      spinners[k] = static_cast<int>(value);
    }
    // Positions equal to those derived from the openings are dropped, so exercise.positions is set
    // only when it adds something.
    if (spinners != DefaultValvePositions(*exercise.openings)) exercise.positions = spinners;
  }
  if (root.contains(QLatin1String("cible"))) {
    // A program that knows only version 1 refuses the file rather than ignore its target.
    if (first) throw Refusal{QStringLiteral("le champ « cible » demande la version 2 du format")};
    const QJsonValue field = root.value(QLatin1String("cible"));
    if (!field.isObject()) throw Refusal{QStringLiteral("le champ « cible » doit être un objet { \"tolerance\": … }")};
    const QJsonObject target = field.toObject();
    OnlyKnownKeys(target, kTargetKeys, QStringLiteral("dans le champ « cible », le champ "));
    Exercise::Target wanted;
    // A missing or non-numeric tolerance reads as -1 and is refused; the accepted range excludes 0
    // and includes 100.
    wanted.tolerance = target.value(QLatin1String("tolerance")).toDouble(-1);
    if (!std::isfinite(wanted.tolerance) || wanted.tolerance <= 0 || wanted.tolerance > 100) {
      throw Refusal{QStringLiteral("le champ « cible » : la tolérance doit être un pourcentage de plus de 0 à 100")};
    }
    // Both limits are optional; a target may hold only its tolerance.
    if (target.contains(QLatin1String("hmnul_max"))) {
      const double head = target.value(QLatin1String("hmnul_max")).toDouble(-1);
      if (!WholeIn(head, controls::kPumpHeadMinimum, controls::kPumpHeadMaximum)) {
        throw Refusal{QStringLiteral("le champ « cible » : « hmnul_max » doit être un entier de %1 à %2 kPa")
                          .arg(controls::kPumpHeadMinimum)
                          .arg(controls::kPumpHeadMaximum)};
      }
      wanted.largestShutoffHead = static_cast<int>(head);
    }
    if (target.contains(QLatin1String("puissance_max"))) {
      const double power = target.value(QLatin1String("puissance_max")).toDouble(-1);
      if (!std::isfinite(power) || power <= 0) {
        throw Refusal{QStringLiteral("le champ « cible » : « puissance_max » doit être une puissance positive en W")};
      }
      wanted.largestPower = power;
    }
    exercise.target = wanted;
  }
  if (root.contains(QLatin1String("mesure"))) {
    // A program that knows only version 1 would show what the exercise hides.
    if (first) throw Refusal{QStringLiteral("le champ « mesure » demande la version 2 du format")};
    const QJsonValue field = root.value(QLatin1String("mesure"));
    if (!field.isBool()) throw Refusal{QStringLiteral("le champ « mesure » doit valoir true ou false")};
    // A false value is accepted and leaves measuring off; WriteExercise writes the key only when
    // it is true.
    exercise.measuring = field.toBool();
  }
  return exercise;
}

QString Refused(const QString& file, const QString& reason) {
  return QStringLiteral("Le fichier d'exercice %1 est refusé : %2.").arg(file, reason);
}

// A decimal comma where JSON wants a point: "85,5" reads as two numbers, or breaks the syntax.
QString CommaHint(const QByteArray& json) {
  // Any digit, comma, digit anywhere in the bytes triggers the hint, even inside a text. It only
  // adds advice and never decides a refusal.
  static const QRegularExpression comma(QStringLiteral("[0-9],[0-9]"));
  return QString::fromUtf8(json).contains(comma)
             ? QStringLiteral(" ; les nombres JSON s'écrivent avec un point (85.5), pas une virgule")
             : QString();
}

// Line and column (from 1, in characters) of a byte offset.
QString Place(const QByteArray& json, qsizetype offset) {
  const QByteArray before = json.left(offset);
  const qsizetype lineStart = before.lastIndexOf('\n') + 1;
  return QStringLiteral("ligne %1, colonne %2")
      .arg(before.count('\n') + 1)
      .arg(QString::fromUtf8(before.mid(lineStart)).size() + 1);
}

}  // namespace

QString TitleControlCharacter(const QString& title) {
  for (const QChar c : title) {
    const char16_t u = c.unicode();
    // C0 controls, DEL and the C1 range are reported with their code point in four upper-case
    // hexadecimal digits: a tab gives "U+0009".
    if (u < 0x20 || (u >= 0x7F && u < 0xA0)) return QStringLiteral("U+%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
  }
  return {};
}

std::array<int, kValveCount> DefaultValvePositions(const std::array<int, kValveCount>& openings) {
  std::array<int, kValveCount> positions{};
  // Each valve's default position is its opening, capped at fully open.
  for (int k = 0; k < kValveCount; ++k) positions[k] = std::min(openings[k], controls::kValveFullyOpen);
  return positions;
}

ExerciseReading ParseExercise(const QByteArray& json, const QString& file) {
  // The size is checked before decoding or parsing, so an oversized file costs no parsing.
  if (json.size() > kExerciseFileLimit) return {{}, Refused(file, QStringLiteral("il dépasse 1 Mio"))};
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(json);
  // Stateless decoding of the whole file at once, so any invalid byte sequence anywhere refuses
  // it.
  if (utf8.hasError()) return {{}, Refused(file, QStringLiteral("il n'est pas écrit en UTF-8"))};
  QJsonParseError parsing{};
  QJsonDocument document;
  {
    // The parser's own arithmetic (a number beyond 2^63 raises the invalid flag) is not the
    // model's: it must not be taken for a fault of the next computation.
    const PreservedFloatingPointFlags parserFlags;
    document = QJsonDocument::fromJson(json, &parsing);
  }
  if (parsing.error != QJsonParseError::NoError) {
    return {{},
            Refused(file,
                    QStringLiteral("ce n'est pas un fichier JSON valide (erreur %1)").arg(Place(json, parsing.offset)) +
                        CommaHint(json))};
  }
  // A valid JSON array or value at top level is not an exercise.
  if (!document.isObject()) return {{}, Refused(file, QStringLiteral("ce n'est pas un fichier JSON d'exercice"))};
  try {
    return {Parse(document.object()), {}};
  } catch (const Refusal& refusal) {
    // The comma hint is added only for wrong-length lists, where a decimal comma is a likely
    // cause.
    return {{}, Refused(file, refusal.reason + (refusal.count ? CommaHint(json) : QString()))};
  }
}

ExerciseReading ReadExerciseFile(const QString& file) {
  const std::string path = QFile::encodeName(file).toStdString();
  const FileContent content = ReadRegularFile(path, kExerciseFileLimit);
  if (content.failure == kFileTooLarge) return {{}, Refused(file, QStringLiteral("il dépasse 1 Mio"))};
  if (content.failure != 0) {
    struct stat link {};
    // A missing file that lstat still sees as a symbolic link is a link to a file that is absent,
    // and is named as such rather than as not found.
    const bool dangling = content.failure == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    const QString reason = dangling ? QStringLiteral("lien symbolique vers un fichier absent")
                                    : QString::fromStdString(FileFailureReason(content.failure));
    return {{}, Refused(file, QStringLiteral("il ne peut pas être lu (%1)").arg(reason))};
  }
  return ParseExercise(QByteArray::fromStdString(content.bytes), file);
}

namespace {

// One JSON value as text: texts escaped, numbers in their shortest exact form.
QString Json(const QJsonValue& value) {
  // Qt writes only arrays and objects, so the value is wrapped in a one-item array and the
  // brackets are cut off: a text comes out quoted and escaped.
  const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(list.mid(1, list.size() - 2));
}

template <typename Values>
QString JsonList(const Values& values, std::size_t from, double scale = 1) {
  QStringList items;
  // `from` skips leading slots, such as index 0 of the per-circuit arrays, whose circuits count
  // from 1; `scale` turns stored positions back into turns.
  for (std::size_t i = from; i < values.size(); ++i) items << Json(values[i] / scale);
  return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
}

}  // namespace

QByteArray WriteExercise(const Exercise& exercise) {
  // Written by hand rather than by QJsonDocument, which sorts the keys: a teacher who opens
  // the file finds them in the documented order, the version first.
  QStringList fields;
  const auto field = [&fields](const char* name, const QString& json) {
    fields << QStringLiteral("    \"%1\": %2").arg(QLatin1String(name), json);
  };
  field("version", Json(kExerciseFormatVersion));
  field("titre", Json(exercise.title));
  field("enonce", Json(exercise.statement));
  field("resistances", JsonList(exercise.resistance, 1));
  field("debits_souhaites", JsonList(exercise.desiredFlow, 1));
  if (exercise.pump) {
    const auto pump = static_cast<int>(*exercise.pump);
    QString json = QStringLiteral("{\"mode\": %1").arg(Json(QLatin1String(kPumpModes[pump])));
    // A variable pump always writes its head. A fixed speed writes its own head or, when the
    // exercise leaves it unset, the speed's usual one, which Parse will again leave unset.
    if (*exercise.pump == Exercise::Pump::Variable)
      json += QStringLiteral(", \"hauteur\": %1").arg(exercise.variableHead);
    if (*exercise.pump != Exercise::Pump::Variable) {
      json += QStringLiteral(", \"hauteur\": %1").arg(exercise.fixedHead.value_or(controls::kSpeedHead[pump + 1]));
    }
    field("pompe", json + QStringLiteral("}"));
  }
  if (exercise.openings) {
    field("ouvertures", JsonList(*exercise.openings, 0, controls::kValvePositionsPerTurn));
    // Positions are written only with openings, the order Parse requires.
    if (exercise.positions) field("positions_vannes", JsonList(*exercise.positions, 0));
  }
  if (exercise.target) {
    QString json = QStringLiteral("{\"tolerance\": %1").arg(Json(exercise.target->tolerance));
    if (exercise.target->largestShutoffHead) {
      json += QStringLiteral(", \"hmnul_max\": %1").arg(*exercise.target->largestShutoffHead);
    }
    if (exercise.target->largestPower) {
      json += QStringLiteral(", \"puissance_max\": %1").arg(Json(*exercise.target->largestPower));
    }
    field("cible", json + QStringLiteral("}"));
  }
  if (exercise.measuring) field("mesure", QStringLiteral("true"));
  // The fields are joined by ",\n" so that the last one has no trailing comma, which JSON refuses.
  return (QStringLiteral("{\n") + fields.join(QStringLiteral(",\n")) + QStringLiteral("\n}\n")).toUtf8();
}

}  // namespace ormelage
