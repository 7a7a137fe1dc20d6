// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/work_file.h"

#include <sodium.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "files/checked_file.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/input_operations.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

// In a measuring exercise the circuits' flows and percentages are saved as one digest under
// this key of "resultats": the work can be checked against the program's results, and the
// file does not give them in clear.
constexpr const char* kConcealedKey = "empreinte_debits";
// Counted at compile time from the display's list of results. A measuring state then carries this
// many fewer named results in "resultats".
constexpr auto kConcealedCount = static_cast<std::size_t>(std::ranges::count_if(labels::kResults, labels::Measured));
// Whether the result at `result` in the display's order is one kept as the digest.
bool Concealed(std::size_t result) { return labels::Measured(labels::kResults[result]); }

// Uses libsodium's SHA-256 over the raw bytes. The 32-byte digest is returned as 64 lowercase hex
// digits, the form ParseState's pattern requires.
QString Sha256Hex(const QByteArray& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.constData()),
                     static_cast<unsigned long long>(bytes.size()));
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex());
}

// The presence of this key in the root object is what tells a work file from an exercise file.
const char* const kWorkKey = "travail";
// Every key here but "mesures" is required: ParseWorkObject reads each through Field, which
// refuses one that is absent.
const char* const kWorkKeys[] = {"eleve", "classe",     "enregistre", "duree",  "correction_utilisee",
                                 "etats", "historique", "actuel",     "etapes", "mesures"};
// Each reading needs all four keys: a time, a valve index, and the pressure drop and flow texts as
// the student noted them.
const char* const kReadingKeys[] = {"heure", "vanne", "dp", "debit"};
constexpr int kReadingTextLimit = 40;
// StateJson writes the keys in this order, and ParseState requires all of them.
const char* const kStateKeys[] = {
    "ouvertures", "positions_vannes", "resistances", "positions_resistances", "debits_souhaites", "pompe", "resultats"};
// Each "pompe" object needs all four keys.
const char* const kPumpKeys[] = {"vitesse", "position", "utilisable", "hauteur_nulle"};
// Each step needs all nine keys. "sequence" and "geste" hold InputChange's counters.
const char* const kStepKeys[] = {"heure", "entree",   "indice",   "avant", "apres",
                                 "cause", "commande", "sequence", "geste"};
// The position in this list is the InputChange::Input enumerator, both on reading in ParseStep and
// on writing in StepJson. Reordering it changes what saved files mean.
const char* const kInputs[] = {"ouverture", "resistance", "debit_souhaite", "vitesse", "hauteur"};
// Positions follow InputChange::Cause in the same way, from Control to Redo.
const char* const kCauses[] = {"commande", "raz", "correction", "exercice", "annulation", "retablissement"};
constexpr int kTextLimit = 200;       // a name, a class, a command
constexpr int kLabelTextLimit = 100;  // a label's text

// Thrown by every parsing helper below. It is caught in ParseExerciseOrWork, which puts the file's
// name in front of the reason.
struct Refusal {
  QString reason;
};

// Refuses any key not listed, including keys beginning with "_": the teacher's-notes keys an
// exercise allows are not accepted in the work part.
template <std::size_t N>
void OnlyKnownKeys(const QJsonObject& object, const char* const (&known)[N], const QString& where) {
  for (const QString& key : object.keys()) {
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == QLatin1String(k); })) {
      throw Refusal{QStringLiteral("%1, le champ « %2 » est inconnu").arg(where, key)};
    }
  }
}

// Only an absent key is refused here. A key given as null passes, and is refused by the typed
// check that follows.
QJsonValue Field(const QJsonObject& object, const char* name, const QString& where) {
  const QJsonValue value = object.value(QLatin1String(name));
  if (value.isUndefined()) throw Refusal{QStringLiteral("%1, le champ « %2 » manque").arg(where, QLatin1String(name))};
  return value;
}

// The length is counted in UTF-16 units, and a control character anywhere refuses the text. A
// non-string first gives an empty text, which isString() then refuses.
QString Text(const QJsonObject& object, const char* name, const QString& where, int limit) {
  const QJsonValue value = Field(object, name, where);
  const QString text = value.toString();
  if (!value.isString() || text.size() > limit || !TitleControlCharacter(text).isEmpty()) {
    throw Refusal{QStringLiteral("%1, le champ « %2 » doit être un texte d'une ligne de %3 caractères au plus")
                      .arg(where, QLatin1String(name))
                      .arg(limit)};
  }
  return text;
}

qint64 Whole(const QJsonObject& object, const char* name, const QString& where, qint64 low, qint64 high) {
  const QJsonValue value = Field(object, name, where);
  const double number = value.toDouble(std::nan(""));
  if (!value.isDouble() || !std::isfinite(number) || number != std::floor(number) || number < low || number > high) {
    throw Refusal{QStringLiteral("%1, le champ « %2 » doit être un entier de %3 à %4")
                      .arg(where, QLatin1String(name))
                      .arg(low)
                      .arg(high)};
  }
  return static_cast<qint64>(number);
}

// Only JSON true or false passes: 0, 1 or "true" are refused.
bool Boolean(const QJsonObject& object, const char* name, const QString& where) {
  const QJsonValue value = Field(object, name, where);
  if (!value.isBool()) {
    throw Refusal{QStringLiteral("%1, le champ « %2 » doit valoir true ou false").arg(where, QLatin1String(name))};
  }
  return value.toBool();
}

// A `count` of -1 allows any size, and a `limit` of -1 sets no ceiling. The message gives the
// exact count when one is asked, else the ceiling.
QJsonArray List(const QJsonObject& object, const char* name, const QString& where, qsizetype count,
                qsizetype limit = -1) {
  const QJsonValue value = Field(object, name, where);
  const qsizetype size = value.toArray().size();
  if (!value.isArray() || (count >= 0 && size != count) || (limit >= 0 && size > limit)) {
    throw Refusal{count >= 0 ? QStringLiteral("%1, le champ « %2 » doit être une liste de %3 éléments")
                                   .arg(where, QLatin1String(name))
                                   .arg(count)
                             : QStringLiteral("%1, le champ « %2 » doit être une liste de %3 éléments au plus")
                                   .arg(where, QLatin1String(name))
                                   .arg(limit)};
  }
  return value.toArray();
}

// `what` is the subject of the message: "l'étape 3 doit être un objet { … }".
QJsonObject Object(const QJsonValue& value, const QString& what) {
  if (!value.isObject()) throw Refusal{QStringLiteral("%1 doit être un objet { … }").arg(what)};
  return value.toObject();
}

// Returns the position of `text` in `names`, or -1 when it is not there. Callers cast that
// position straight to an enumerator.
template <std::size_t N>
int Index(const QString& text, const char* const (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (text == QLatin1String(names[i])) return static_cast<int>(i);
  }
  return -1;
}

// A label's text that the window could show there: one line, and for an input of record a
// number the recompute reads back. `what` names it, made only for a refusal.
template <typename What>
QString LabelText(const QJsonValue& value, const What& what, bool number, bool integer = false) {
  // `what` is a callable, run only when refusing, so the message is built only for a refused text.
  // With `number`, the text must parse as the window would read it back, an integer for a
  // resistance setting.
  const QString text = value.toString();
  if (!value.isString() || text.size() > kLabelTextLimit || !TitleControlCharacter(text).isEmpty()) {
    throw Refusal{QStringLiteral("%1 doit être un texte d'une ligne").arg(what())};
  }
  if (number) {
    try {
      const PreservedFloatingPointFlags kept;
      if (integer) {
        ParseInteger(text.toStdString());
      } else {
        ParseDecimal(text.toStdString());
      }
    } catch (const ConversionError&) {
      throw Refusal{QStringLiteral("%1 n'est pas un nombre que la fenêtre relit (« %2 »)").arg(what(), text)};
    }
  }
  return text;
}

// Unlike Whole, the range is an int's. A non-number gives NaN, which fails the floor comparison
// and is refused.
template <typename What>
int WholeItem(const QJsonValue& value, const What& what, int low, int high) {
  const double number = value.toDouble(std::nan(""));
  if (!value.isDouble() || number != std::floor(number) || number < low || number > high) {
    throw Refusal{QStringLiteral("%1 doit être un entier de %2 à %3").arg(what()).arg(low).arg(high)};
  }
  return static_cast<int>(number);
}

// `n` counts the states from 0. where.mid(5) drops "dans ", so the object message reads "l'état 2
// de l'historique doit être un objet".
WorkState ParseState(const QJsonValue& value, int n, bool measuring) {
  const QString where = QStringLiteral("dans l'état %1 de l'historique").arg(n);
  const QJsonObject state = Object(value, where.mid(5));
  OnlyKnownKeys(state, kStateKeys, where);
  WorkState parsed;
  // Both valve lists hold kValveCount items, from index 0, the main valve first. The openings are
  // label texts, and the spinner positions whole numbers within the valve range.
  const QJsonArray openings = List(state, "ouvertures", where, kValveCount);
  const QJsonArray valves = List(state, "positions_vannes", where, kValveCount);
  for (int k = 0; k < kValveCount; ++k) {
    parsed.openings[k] = LabelText(
        openings[k], [&] { return QStringLiteral("%1, l'ouverture %2").arg(where).arg(k); }, true);
    parsed.valves[k] = WholeItem(
        valves[k], [&] { return QStringLiteral("%1, la position de la vanne %2").arg(where).arg(k); },
        controls::kValveClosed, controls::kValveFullyOpen);
  }
  // The circuit lists hold circuits 1 to 5 at JSON indices 0 to 4. They are stored at k in the
  // 1-based arrays, whose slot 0 stays empty.
  const QJsonArray settings = List(state, "resistances", where, kCircuitCount);
  const QJsonArray resistances = List(state, "positions_resistances", where, kCircuitCount);
  const QJsonArray flows = List(state, "debits_souhaites", where, kCircuitCount);
  for (int k = 1; k <= kCircuitCount; ++k) {
    parsed.settings[k] = LabelText(
        settings[k - 1], [&] { return QStringLiteral("%1, la résistance %2").arg(where).arg(k); }, true, true);
    parsed.resistances[k] = WholeItem(
        resistances[k - 1], [&] { return QStringLiteral("%1, la position de la résistance %2").arg(where).arg(k); },
        controls::kResistanceMinimum, controls::kResistanceMaximum);
    parsed.desiredFlows[k] = LabelText(
        flows[k - 1], [&] { return QStringLiteral("%1, le débit souhaité %2").arg(where).arg(k); }, true);
  }
  const QString pumpWhere = where + QStringLiteral(", dans « pompe »");
  const QJsonObject pump = Object(Field(state, "pompe", where), QStringLiteral("%1, « pompe »").arg(where));
  OnlyKnownKeys(pump, kPumpKeys, pumpWhere);
  // A speed of 0 means no speed is chosen. Values 1 to 4 map onto Exercise::Pump in order in
  // ExerciseOf.
  parsed.speed = static_cast<int>(Whole(pump, "vitesse", pumpWhere, 0, 4));
  parsed.pumpHeadPosition =
      static_cast<int>(Whole(pump, "position", pumpWhere, controls::kPumpHeadMinimum, controls::kPumpHeadMaximum));
  parsed.pumpHeadUsable = Boolean(pump, "utilisable", pumpWhere);
  parsed.shutoffHead =
      static_cast<std::int32_t>(Whole(pump, "hauteur_nulle", pumpWhere, 0, controls::kPumpHeadMaximum));
  const QJsonObject results = Object(Field(state, "resultats", where), QStringLiteral("%1, « resultats »").arg(where));
  // A measuring exercise keeps the circuits' flows and percentages as one digest.
  const std::size_t kept = labels::kResults.size() - (measuring ? kConcealedCount : 0);
  if (results.size() != static_cast<qsizetype>(kept + (measuring ? 1 : 0))) {
    throw Refusal{QStringLiteral("%1, « resultats » doit donner les %2 résultats%3")
                      .arg(where)
                      .arg(kept)
                      .arg(measuring ? QStringLiteral(" et « %1 »").arg(QLatin1String(kConcealedKey)) : QString())};
  }
  // In a measuring state, the concealed slots of parsed.results stay empty; RecomputeState fills
  // them from the state before.
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
    if (measuring && Concealed(i)) continue;
    const QString name = QString::fromUtf8(labels::kResults[i].data(), labels::kResults[i].size());
    if (!results.contains(name)) throw Refusal{QStringLiteral("%1, le résultat « %2 » manque").arg(where, name)};
    parsed.results[i] = LabelText(
        results.value(name), [&] { return QStringLiteral("%1, le résultat « %2 »").arg(where, name); }, false);
  }
  if (measuring) {
    const QString name = QLatin1String(kConcealedKey);
    // Read as a one-line text of at most 64 characters, then required to be exactly 64 lowercase
    // hex digits.
    parsed.concealedDigest = Text(results, kConcealedKey, where, 64);
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex.match(parsed.concealedDigest).hasMatch()) {
      throw Refusal{QStringLiteral("%1, « %2 » n'est pas une empreinte SHA-256").arg(where, name)};
    }
  }
  return parsed;
}

// `n` counts the steps from 1, as the messages show them to a person.
WorkStep ParseStep(const QJsonValue& value, int n) {
  const QString where = QStringLiteral("dans l'étape %1").arg(n);
  const QJsonObject step = Object(value, QStringLiteral("l'étape %1").arg(n));
  OnlyKnownKeys(step, kStepKeys, where);
  WorkStep parsed;
  // The time must carry milliseconds in ISO 8601, as StepJson writes it. An unreadable text gives
  // an invalid QDateTime and is refused.
  parsed.when = QDateTime::fromString(Text(step, "heure", where, 40), Qt::ISODateWithMs);
  if (!parsed.when.isValid()) throw Refusal{QStringLiteral("%1, « heure » n'est pas une date ISO 8601").arg(where)};
  const int input = Index(Text(step, "entree", where, 40), kInputs);
  const int cause = Index(Text(step, "cause", where, 40), kCauses);
  if (input < 0) throw Refusal{QStringLiteral("%1, « entree » est inconnue").arg(where)};
  if (cause < 0) throw Refusal{QStringLiteral("%1, « cause » est inconnue").arg(where)};
  parsed.change.input = static_cast<InputChange::Input>(input);
  parsed.change.cause = static_cast<InputChange::Cause>(cause);
  // The index is bounded by kCircuitCount for every input: it covers valves 0..5 and circuits 1..5
  // alike.
  parsed.change.index = static_cast<int>(Whole(step, "indice", where, 0, kCircuitCount));
  parsed.change.from = Text(step, "avant", where, kLabelTextLimit);
  parsed.change.to = Text(step, "apres", where, kLabelTextLimit);
  parsed.change.command = Text(step, "commande", where, kTextLimit);
  // 2^52 lies below 2^53, so every counter up to it is held exactly by the double a JSON number
  // becomes.
  constexpr qint64 kCounterLimit = qint64{1} << 52;  // exact in a JSON number
  parsed.change.sequence = static_cast<std::uint64_t>(Whole(step, "sequence", where, 0, kCounterLimit));
  parsed.change.gesture = static_cast<std::uint64_t>(Whole(step, "geste", where, 0, kCounterLimit));
  return parsed;
}

// `measuring` comes from the exercise part and decides the shape of every state's "resultats".
Work ParseWorkObject(const QJsonObject& work, bool measuring) {
  const QString where = QStringLiteral("dans « travail »");
  OnlyKnownKeys(work, kWorkKeys, where);
  Work parsed;
  parsed.student.name = Text(work, "eleve", where, kTextLimit);
  // The name must hold more than spaces. The class may be empty.
  if (parsed.student.name.trimmed().isEmpty()) throw Refusal{QStringLiteral("%1, « eleve » est vide").arg(where)};
  parsed.student.group = Text(work, "classe", where, kTextLimit);
  parsed.saved = QDateTime::fromString(Text(work, "enregistre", where, 40), Qt::ISODateWithMs);
  if (!parsed.saved.isValid())
    throw Refusal{QStringLiteral("%1, « enregistre » n'est pas une date ISO 8601").arg(where)};
  parsed.seconds = Whole(work, "duree", where, 0, qint64{1} << 40);
  parsed.correctionUsed = Boolean(work, "correction_utilisee", where);
  // At least one state is required. "historique" must then hold exactly one entry fewer: three
  // states need two steps.
  const QJsonArray states = List(work, "etats", where, -1, kWorkStateLimit);
  if (states.isEmpty()) throw Refusal{QStringLiteral("%1, « etats » est vide").arg(where)};
  for (int n = 0; n < states.size(); ++n) parsed.states.push_back(ParseState(states[n], n, measuring));
  // Each history entry is a command name and whether the teacher gave it.
  const QJsonArray history = List(work, "historique", where, states.size() - 1);
  for (int n = 0; n < history.size(); ++n) {
    const QString stepWhere = QStringLiteral("dans le pas %1 de l'historique").arg(n + 1);
    const QJsonObject step = Object(history[n], stepWhere.mid(5));
    // The two-name braced list binds to OnlyKnownKeys' array reference, with N deduced as 2.
    OnlyKnownKeys(step, {"commande", "enseignant"}, stepWhere);
    parsed.history.push_back({Text(step, "commande", stepWhere, kTextLimit), Boolean(step, "enseignant", stepWhere)});
  }
  // "actuel" must point at one of the states, from 0 to the last.
  parsed.current = static_cast<int>(Whole(work, "actuel", where, 0, states.size() - 1));
  const QJsonArray steps = List(work, "etapes", where, -1, kWorkStepLimit);
  parsed.steps.reserve(static_cast<std::size_t>(steps.size()));
  for (int n = 0; n < steps.size(); ++n) parsed.steps.push_back(ParseStep(steps[n], n + 1));
  // "mesures" may be left out, in which case the work has no readings.
  if (work.contains(QLatin1String("mesures"))) {
    const QJsonArray readings = List(work, "mesures", where, -1, kWorkStepLimit);
    for (int n = 0; n < readings.size(); ++n) {
      const QString readingWhere = QStringLiteral("dans la mesure %1").arg(n + 1);
      const QJsonObject reading = Object(readings[n], readingWhere.mid(5));
      OnlyKnownKeys(reading, kReadingKeys, readingWhere);
      MeterNote note;
      note.when = QDateTime::fromString(Text(reading, "heure", readingWhere, 40), Qt::ISODateWithMs);
      if (!note.when.isValid()) {
        throw Refusal{QStringLiteral("%1, « heure » n'est pas une date ISO 8601").arg(readingWhere)};
      }
      // The valve is an index from 0, the main valve, to kValveCount - 1.
      note.valve = static_cast<int>(Whole(reading, "vanne", readingWhere, 0, kValveCount - 1));
      note.pressureDrop = Text(reading, "dp", readingWhere, kReadingTextLimit);
      note.flow = Text(reading, "debit", readingWhere, kReadingTextLimit);
      parsed.readings.push_back(std::move(note));
    }
  }
  return parsed;
}

// Yields a sentence naming the file and the reason, ending with a full stop.
QString Refused(const QString& file, const QString& reason) {
  return QStringLiteral("Le fichier de travail %1 est refusé : %2.").arg(file, reason);
}

// JSON values written by hand, in a fixed order (QJsonDocument would sort the keys), and
// directly: a long history has tens of thousands of them.
QString Json(const QString& text) {
  QString json;
  json.reserve(text.size() + 2);
  json += u'"';
  for (const QChar c : text) {
    if (c == u'"' || c == u'\\') {
      json += u'\\';
      json += c;
    } else if (c.unicode() < 0x20) {
      json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      json += c;
    }
  }
  json += u'"';
  return json;
}
QString Json(QLatin1String text) { return Json(QString(text)); }
QString Json(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
QString Json(int value) { return QString::number(value); }

// `from` skips leading slots: 1 leaves out the unused slot 0 of the circuit arrays, and 0 keeps
// all six valves.
template <typename Values>
QString JsonList(const Values& values, std::size_t from) {
  QStringList items;
  for (std::size_t i = from; i < values.size(); ++i) items << Json(values[i]);
  return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// Writes the keys in kStateKeys' order. In a measuring exercise, the concealed results are left
// out and the digest takes their place.
QString StateJson(const WorkState& state, bool measuring) {
  QStringList results;
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
    if (measuring && Concealed(i)) continue;
    results << QStringLiteral("%1: %2").arg(
        Json(QString::fromUtf8(labels::kResults[i].data(), labels::kResults[i].size())), Json(state.results[i]));
  }
  if (measuring) {
    // A state read from such a file keeps the digest it came with.
    const QString digest = state.concealedDigest.isEmpty() ? ConcealedDigest(state) : state.concealedDigest;
    results << QStringLiteral("%1: %2").arg(Json(QLatin1String(kConcealedKey)), Json(digest));
  }
  return QStringLiteral(
             "{\"ouvertures\": %1, \"positions_vannes\": %2, \"resistances\": %3, \"positions_resistances\": %4, "
             "\"debits_souhaites\": %5, \"pompe\": {\"vitesse\": %6, \"position\": %7, \"utilisable\": %8, "
             "\"hauteur_nulle\": %9}, \"resultats\": {%10}}")
      .arg(JsonList(state.openings, 0), JsonList(state.valves, 0), JsonList(state.settings, 1),
           JsonList(state.resistances, 1), JsonList(state.desiredFlows, 1), QString::number(state.speed),
           QString::number(state.pumpHeadPosition), Json(state.pumpHeadUsable), QString::number(state.shutoffHead),
           results.join(QStringLiteral(", ")));
}

// Writes the input and the cause by their position in kInputs and kCauses, the names ParseStep
// maps back.
QString StepJson(const WorkStep& step) {
  const InputChange& change = step.change;
  return QStringLiteral(
             "{\"heure\": %1, \"entree\": %2, \"indice\": %3, \"avant\": %4, \"apres\": %5, \"cause\": %6, "
             "\"commande\": %7, \"sequence\": %8, \"geste\": %9}")
      // In one call: a text put in must not be taken for a later place holder.
      .arg(Json(step.when.toString(Qt::ISODateWithMs)), Json(QLatin1String(kInputs[static_cast<int>(change.input)])),
           QString::number(change.index), Json(change.from), Json(change.to),
           Json(QLatin1String(kCauses[static_cast<int>(change.cause)])), Json(change.command),
           QString::number(change.sequence), QString::number(change.gesture));
}

}  // namespace

// Gives the label texts a DetachedWindow starts from: openings, settings, desired flows and every
// result. A concealed result read from a measuring file is an empty text here.
DetachedWindow::Texts StateTexts(const WorkState& state) {
  DetachedWindow::Texts texts;
  for (int k = 0; k < kValveCount; ++k) texts.emplace(labels::kValveOpening[k], state.openings[k].toStdString());
  for (int k = 1; k <= kCircuitCount; ++k) {
    texts.emplace(labels::kCircuitSetting[k], state.settings[k].toStdString());
    texts.emplace(labels::kDesiredFlow[k], state.desiredFlows[k].toStdString());
  }
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
    texts.emplace(labels::kResults[i], state.results[i].toStdString());
  }
  return texts;
}

// Rebuilds a window from the saved texts, sets the head, recomputes, and compares. `previous` is
// the recomputation of the state before, whose texts stand in for this state's concealed results.
RecomputedState RecomputeState(const WorkState& state, const RecomputedState* previous) {
  RecomputedState recomputed;
  // The results not reached by a recompute that fails keep the saved texts, as the window
  // keeps those it showed before; the flows and percentages kept as a digest, those of the
  // state before, which the window showed.
  WorkState start = state;
  // Only a state carrying a digest, with a state before it, borrows the concealed texts. The first
  // state keeps its empty ones.
  if (!state.concealedDigest.isEmpty() && previous != nullptr) {
    for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
      if (Concealed(i)) start.results[i] = QString::fromStdString(previous->texts.find(labels::kResults[i])->second);
    }
  }
  DetachedWindow window(StateTexts(start));
  // The head at zero flow is not among the label texts, so it is set through SeamInputs before
  // Recompute.
  SeamInputs(recomputed.model, window).SetPumpHead(state.shutoffHead);
  try {
    const PreservedFloatingPointFlags kept;
    Recompute(recomputed.model, window);
  } catch (const Error& failure) {
    recomputed.error = QString::fromUtf8(failure.what());
  }
  recomputed.agrees = true;
  WorkState computed = state;
  const bool digested = !state.concealedDigest.isEmpty();
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
    const std::string text = window.LabelText(labels::kResults[i]);
    computed.results[i] = QString::fromStdString(text);
    // The concealed results are left out of the text comparison, since the file has no text for
    // them. They are checked as one digest on the next line.
    if (!(digested && Concealed(i))) recomputed.agrees = recomputed.agrees && text == state.results[i].toStdString();
    recomputed.texts.emplace(labels::kResults[i], text);
  }
  if (digested) recomputed.agrees = recomputed.agrees && ConcealedDigest(computed) == state.concealedDigest;
  // The inputs are added after the results, so that `texts` holds a whole window for the next
  // state's `previous`.
  for (int k = 0; k < kValveCount; ++k) {
    recomputed.texts.emplace(labels::kValveOpening[k], state.openings[k].toStdString());
  }
  for (int k = 1; k <= kCircuitCount; ++k) {
    recomputed.texts.emplace(labels::kCircuitSetting[k], state.settings[k].toStdString());
    recomputed.texts.emplace(labels::kDesiredFlow[k], state.desiredFlows[k].toStdString());
  }
  return recomputed;
}

// Turns a saved state back into an exercise. Parsing throws ConversionError on a text the window
// would not read back.
Exercise ExerciseOf(const WorkState& state) {
  Exercise exercise;
  for (int k = 1; k <= kCircuitCount; ++k) {
    exercise.resistance[k] = ParseInteger(state.settings[k].toStdString());
    exercise.desiredFlow[k] = static_cast<double>(ParseDecimal(state.desiredFlows[k].toStdString()));
  }
  // Speed 1 to 4 becomes Pump enumerators 0 to 3, so speed 4 is Variable. Speed 0 leaves `pump`
  // empty.
  if (state.speed != 0) exercise.pump = static_cast<Exercise::Pump>(state.speed - 1);
  exercise.variableHead = state.pumpHeadPosition;
  if (exercise.pump && *exercise.pump != Exercise::Pump::Variable &&
      state.shutoffHead != controls::kSpeedHead[state.speed]) {
    exercise.fixedHead = state.shutoffHead;  // the Correction's head under a fixed speed
  }
  // The openings as their labels show them (the Correction may pass 4,00 or leave the
  // spinner's steps), the spinners where they stand if that is elsewhere.
  std::array<int, kValveCount> openings{};
  for (int k = 0; k < kValveCount; ++k) {
    // Each opening label is read as a decimal and rounded half-even into hundredths of a turn, as
    // Exercise::openings holds them.
    openings[k] = static_cast<int>(
        RoundHalfEven(ParseDecimal(state.openings[k].toStdString()) * controls::kValvePositionsPerTurn));
  }
  exercise.openings = openings;
  // Positions are kept only where they differ from DefaultValvePositions, so spinners standing at
  // their openings write no "positions_vannes".
  if (state.valves != DefaultValvePositions(openings)) exercise.positions = state.valves;
  return exercise;
}

// Returns a work, an exercise, or a message, with at most one of them filled.
WorkReading ParseExerciseOrWork(const QByteArray& json, const QString& file) {
  QJsonParseError parsing{};
  QJsonDocument document;
  {
    const PreservedFloatingPointFlags parserFlags;
    document = QJsonDocument::fromJson(json, &parsing);
  }
  // Anything that is not an object with "travail" is an exercise, or refused as one; a work
  // may pass an exercise's size limit with a long history.
  if (parsing.error != QJsonParseError::NoError || !document.isObject() ||
      !document.object().contains(QLatin1String(kWorkKey))) {
    ExerciseReading reading = ParseExercise(json, file);
    return {{}, std::move(reading.exercise), std::move(reading.error)};
  }
  // The size limit is checked only once the text is known to be a work.
  if (json.size() > kWorkFileLimit) return {{}, {}, Refused(file, QStringLiteral("il dépasse 16 Mio"))};

  QJsonObject root = document.object();
  // take() removes "travail", so the rest is exactly an exercise object. An unlisted key would
  // otherwise be refused by ParseExercise.
  const QJsonValue workField = root.take(QLatin1String(kWorkKey));
  // A missing or non-numeric version reads as 0 and is refused, like any version other than 2.
  if (root.value(QLatin1String("version")).toDouble() != kExerciseFormatVersion) {
    return {{}, {}, Refused(file, QStringLiteral("un travail demande la version 2 du format"))};
  }
  // The teacher's part is read as an exercise file is, by the same checks.
  ExerciseReading exercise = ParseExercise(QJsonDocument(root).toJson(QJsonDocument::Compact), file);
  // The exercise's message already names the file, so it is passed on unchanged.
  if (!exercise.exercise) return {{}, {}, exercise.error};
  try {
    if (!workField.isObject()) throw Refusal{QStringLiteral("le champ « travail » doit être un objet { … }")};
    Work work = ParseWorkObject(workField.toObject(), exercise.exercise->measuring);
    work.exercise = std::move(*exercise.exercise);
    return {std::move(work), {}, {}};
  } catch (const Refusal& refusal) {
    return {{}, {}, Refused(file, refusal.reason)};
  }
}

// Reads up to kWorkFileLimit. On any reading failure, the file is read again as an exercise, so
// the message is worded as an exercise file's is.
WorkReading ReadExerciseOrWorkFile(const QString& file) {
  const FileContent content = ReadRegularFile(QFile::encodeName(file).toStdString(), kWorkFileLimit);
  // Every reading fault of the file is said as an exercise file's is.
  if (content.failure != 0) {
    ExerciseReading reading = ReadExerciseFile(file);
    return {{}, std::move(reading.exercise), std::move(reading.error)};
  }
  return ParseExerciseOrWork(QByteArray::fromStdString(content.bytes), file);
}

// The exercise's text comes first, and the work is spliced in before its final brace.
QByteArray WriteWork(const Work& work) {
  QByteArray exercise = WriteExercise(work.exercise);
  // The exercise's closing brace gives way to the work, so that the teacher's part reads as
  // it was written.
  exercise.chop(3);  // "\n}\n"
  QStringList states;
  for (const WorkState& state : work.states)
    states << QStringLiteral("            ") + StateJson(state, work.exercise.measuring);
  QStringList history;
  for (const WorkHistoryStep& step : work.history) {
    history << QStringLiteral("            {\"commande\": %1, \"enseignant\": %2}")
                   .arg(Json(step.what), Json(step.teacher));
  }
  QStringList steps;
  for (const WorkStep& step : work.steps) steps << QStringLiteral("            ") + StepJson(step);
  // An empty list is written as "[]". Otherwise each item goes on its own line, with the closing
  // bracket indented under "travail".
  const auto list = [](const QStringList& items) {
    return items.isEmpty() ? QStringLiteral("[]")
                           : QStringLiteral("[\n") + items.join(QStringLiteral(",\n")) + QStringLiteral("\n        ]");
  };
  // `text` ends with "\n    }\n}\n". The readings go in just before that ending, which is why they
  // come after "etapes".
  QString text =
      QStringLiteral(
          ",\n    \"travail\": {\n        \"eleve\": %1,\n        \"classe\": %2,\n        \"enregistre\": %3,\n"
          "        \"duree\": %4,\n        \"correction_utilisee\": %5,\n        \"actuel\": %6,\n"
          "        \"etats\": %7,\n        \"historique\": %8,\n        \"etapes\": %9\n    }\n}\n")
          .arg(Json(work.student.name), Json(work.student.group), Json(work.saved.toString(Qt::ISODateWithMs)),
               QString::number(work.seconds), Json(work.correctionUsed), QString::number(work.current), list(states),
               list(history), list(steps));
  QString readings;
  if (!work.readings.empty()) {
    QStringList items;
    for (const MeterNote& note : work.readings) {
      items << QStringLiteral("            {\"heure\": %1, \"vanne\": %2, \"dp\": %3, \"debit\": %4}")
                   .arg(Json(note.when.toString(Qt::ISODateWithMs)), QString::number(note.valve),
                        Json(note.pressureDrop), Json(note.flow));
    }
    // "mesures" is written only when there are readings, which is why the parser allows it to be
    // absent.
    readings = QStringLiteral(",\n        \"mesures\": ") + list(items);
  }
  // The readings, when there are any, after the steps.
  text.insert(text.size() - QStringLiteral("\n    }\n}\n").size(), readings);
  // The work's text is added to the exercise's bytes as UTF-8.
  return exercise + text.toUtf8();
}

// Hashes each concealed result's text in display order, each followed by a newline: the texts
// "120" and "98 %" give the bytes "120\n98 %\n". Any change in a label's spacing changes the
// digest.
QString ConcealedDigest(const WorkState& state) {
  QByteArray bytes;
  for (std::size_t i = 0; i < labels::kResults.size(); ++i) {
    if (Concealed(i)) bytes += state.results[i].toUtf8() + '\n';
  }
  return Sha256Hex(bytes);
}

// Depends only on the bytes WriteExercise produces, so two exercises written alike give the same
// digest.
QString ExerciseDigest(const Exercise& exercise) { return Sha256Hex(WriteExercise(exercise)); }

}  // namespace ormelage
