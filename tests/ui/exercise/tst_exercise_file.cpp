// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise files: a good one read back as written, and a table of bad ones, each refused
// with a French message naming the file and its first bad field.

#include <sys/stat.h>
#include <sys/types.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cfenv>

#include "fake_window.h"
#include "settings/exercise_file.h"
#include "settings/exercise_inputs.h"
#include "settings/target_verdict.h"
#include "settings/work_steps.h"
#include "system_limits.h"

using namespace ormelage;

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that QFETCH reads
// in the slot of the same name without the suffix, and that slot runs once per row.
class ExerciseFileTest : public QObject {
  Q_OBJECT

 private slots:
  void writtenReadsBack();
  void writtenInTheDocumentedOrder();
  void appliedInTheStartUpOrder();
  void stepsAsTheReportListsThem();
  void targetReadAndWritten();
  void verdict_data();
  void verdict();
  void timeSpent_data();
  void timeSpent();
  void refused_data();
  void refused();
  void notesAndTheParsersArithmetic();
  void unreadable_data();
  void unreadable();
};

namespace {

// A round-trip sample with an accented title, a statement holding a line break and French quotes,
// a flow with a fraction and one of 1e-3, a variable pump with its own head, and openings down to
// 0. Circuits sit at indices 1 to 5, as the five-entry lists of the files and the loops from 1
// elsewhere read them; entry 0 is set to 0 here.
Exercise Sample() {
  Exercise exercise;
  exercise.title = QStringLiteral("Réseau déséquilibré");
  exercise.statement = QStringLiteral("Équilibrez les circuits à « 50 l/h ».\nBon courage !");
  exercise.resistance = {0, 1, 5, 20, 50, 100};
  exercise.desiredFlow = {0, 50, 12.5, 150, 80, 1e-3};
  exercise.pump = Exercise::Pump::Variable;
  exercise.variableHead = 250;
  // Openings are in hundredths of a turn, one per valve from the main valve at index 0 to valve 5:
  // 395 is written 3.95 turns and 5 is written 0.05. Both are on the 0.05-turn steps that a
  // version 1 file allows.
  exercise.openings = std::array<int, 6>{400, 395, 5, 0, 205, 400};
  return exercise;
}

// What the Correction leaves under a fixed speed: openings off the spinner's steps, one above
// 4 turns with its spinner at 400, and a head that is not the speed's own.
Exercise Corrected() {
  Exercise exercise = Sample();
  exercise.pump = Exercise::Pump::Speed2;
  // A fixed speed 2 given a head of its own; writtenInTheDocumentedOrder expects it written inside
  // the pump object beside the mode.
  exercise.fixedHead = 126;
  exercise.openings = std::array<int, 6>{400, 207, 258, 319, 442, 500};
  // Positions hold the spinners' steps from 0 to 400 beside the openings: valve 4 at 442
  // hundredths has its spinner at 400, and valve 5 at 500 has it at 395. The two arrays therefore
  // differ and must both be kept, and a file with "positions_vannes" must be version 2.
  exercise.positions = std::array<int, 6>{400, 207, 258, 319, 400, 395};
  return exercise;
}

// A valid file with one field replaced by the JSON `value`, or left out when it is empty.
QByteArray With(const char* field, const char* value, int version = 1) {
  // The base passes every check of a version 1 file: five resistances from 1 to 100, five positive
  // flows, a fixed speed without a head, and six openings on 0.05-turn steps up to 4. A row that
  // changes one field therefore fails only on that field.
  QJsonObject json = QJsonDocument::fromJson(R"({"version": 1, "titre": "T", "enonce": "E",
      "resistances": [1, 2, 3, 4, 5], "debits_souhaites": [50, 50, 50, 50, 50],
      "pompe": {"mode": "vitesse 2"}, "ouvertures": [4, 3.95, 2, 0.05, 0, 1]})")
                         .object();
  // The version is set before the field is replaced, so With("version", "3") and With("version",
  // "") override it.
  json.insert(QStringLiteral("version"), version);
  // An empty C string means the field is left out, which is how writtenReadsBack drops the
  // optional pump.
  if (*value) {
    // The value is parsed inside {"v": …} because a QJsonDocument holds only an object or an
    // array, so a bare number, text or boolean would not parse on its own; With("titre", "3")
    // makes the title the number 3.
    json.insert(QLatin1String(field),
                QJsonDocument::fromJson(QByteArray(R"({"v": )") + value + "}").object().value("v"));
  } else {
    json.remove(QLatin1String(field));
  }
  // Indented JSON from QJsonDocument: ParseExercise must take this layout, and not only the one
  // WriteExercise produces.
  return QJsonDocument(json).toJson();
}

}  // namespace

// Every field that Sample sets must come back equal after a write and a parse. The file name given
// to ParseExercise only appears in error messages, so any name serves.
void ExerciseFileTest::writtenReadsBack() {
  const Exercise written = Sample();
  const ExerciseReading read = ParseExercise(WriteExercise(written), "a.ormelage");
  // QVERIFY2 prints the parser's message, so a failure names the refused field and returns before
  // the dereference below.
  QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
  const Exercise& back = *read.exercise;
  QCOMPARE(back.title, written.title);
  QCOMPARE(back.statement, written.statement);
  QCOMPARE(back.resistance, written.resistance);
  QCOMPARE(back.desiredFlow, written.desiredFlow);
  QCOMPARE(back.pump, written.pump);
  QCOMPARE(back.variableHead, written.variableHead);
  QCOMPARE(back.openings, written.openings);

  // The optional fields left out.
  const ExerciseReading plain = ParseExercise(With("pompe", ""), "b.ormelage");
  QVERIFY2(plain.error.isEmpty(), qPrintable(plain.error));
  // The pump is optional: a file without "pompe" still parses, and the reading has no pump at all
  // rather than a default one.
  QVERIFY(!plain.exercise->pump);
}

// A teacher who opens a saved file finds the version first and the keys as the help lists them.
void ExerciseFileTest::writtenInTheDocumentedOrder() {
  // Byte positions are checked in the written text rather than in a parsed object, since a parsed
  // QJsonObject does not keep the order of its keys.
  const QByteArray json = WriteExercise(Corrected());
  // Starting at -1 lets "version" be found at position 0; a missing key gives indexOf -1 and fails
  // the check.
  qsizetype last = -1;
  for (const char* key :
       {"version", "titre", "enonce", "resistances", "debits_souhaites", "pompe", "ouvertures", "positions_vannes"}) {
    // The quote, key, quote and colon are searched together, so a key name that appears inside a
    // value, or that is the start or end of another key, is not taken.
    const qsizetype at = json.indexOf(QByteArray("\"") + key + "\":");
    QVERIFY2(at > last, key);
    last = at;
  }
  // Version 2 comes first, with four-space indentation; Corrected holds valve positions and a
  // fixed speed's head.
  QVERIFY(json.startsWith("{\n    \"version\": 2,\n"));
  // The pump is written on one line, mode then head; 126 is the head that Corrected set.
  QVERIFY(json.contains("\"pompe\": {\"mode\": \"vitesse 2\", \"hauteur\": 126}"));
  // Openings are written in turns from hundredths: 207 becomes 2.07, 442 becomes 4.42, and 400 and
  // 500 drop their zeros to become 4 and 5.
  QVERIFY(json.contains("\"ouvertures\": [4, 2.07, 2.58, 3.19, 4.42, 5]"));
}

// An exercise is applied through the operations on the inputs, in the order the teacher's
// typing and the start-up initialisation write them.
void ExerciseFileTest::appliedInTheStartUpOrder() {
  // The fake window keeps, in window.writes, the name of each label written in order, and its
  // operator[] gives or sets a label's text.
  testing::FakeWindow window;
  // The state is value-initialised, so ShutoffHead starts at 0 and the 126 checked below can only
  // come from the write.
  NetworkState state{};
  SeamInputs inputs(state, window);
  const Exercise exercise = Corrected();
  // The head passed here, 126, is the one the state receives. It goes to the state without a label
  // of its own, which is why no pump label appears in the expected writes.
  WriteExerciseInputs(exercise, 126, inputs);
  std::vector<std::string> expected;
  // The expected order is the five circuit resistances, then the five desired flows, then the six
  // valve openings starting with the main valve at index 0. A different order fails the comparison
  // even when every value is the same.
  for (int k = 1; k <= kCircuitCount; ++k) expected.emplace_back(labels::kCircuitSetting[k]);
  for (int k = 1; k <= kCircuitCount; ++k) expected.emplace_back(labels::kDesiredFlow[k]);
  for (int k = 0; k < kValveCount; ++k) expected.emplace_back(labels::kValveOpening[k]);
  QCOMPARE(window.writes, expected);
  QCOMPARE(state.ShutoffHead, 126);
  // Valve 1's 207 hundredths is written with a decimal comma, "2,07", as the window shows it.
  QCOMPARE(window[labels::kValveOpening[1]], std::string("2,07"));
  // A resistance is written as a plain integer, 20 for circuit 3 in Corrected.
  QCOMPARE(window[labels::kCircuitSetting[3]], std::to_string(exercise.resistance[3]));
}

// One line a command, or a spinner's press however many steps it made; numbered, timed.
void ExerciseFileTest::stepsAsTheReportListsThem() {
  using Input = InputChange::Input;
  using Cause = InputChange::Cause;
  // A fixed clock time, so the expected lines can spell out the times; each step adds its own
  // offset in seconds.
  const QDateTime at(QDate(2026, 12, 16), QTime(9, 5, 7));
  const auto step = [&](int second, InputChange change) { return WorkStep{at.addSecs(second), std::move(change)}; };
  // The last two numbers of each change decide the grouping, as the expected lines show. The first
  // three changes share the final 7 and make one line ending "(3 pas)", while the fourth, numbered
  // 8, starts a new line. The two pump changes share the 5 before it and make one line joined by "
  // ; ".
  const std::vector<WorkStep> steps{
      // A held arrow: three steps of one press.
      step(0, {Input::ValveOpening, 2, "4,00", "3,95", Cause::Control, "vanne 2", 1, 7}),
      step(1, {Input::ValveOpening, 2, "3,95", "3,90", Cause::Control, "vanne 2", 2, 7}),
      step(1, {Input::ValveOpening, 2, "3,90", "3,85", Cause::Control, "vanne 2", 3, 7}),
      // Another press of the same arrow.
      step(5, {Input::ValveOpening, 2, "3,85", "3,80", Cause::Control, "vanne 2", 4, 8}),
      // One command, two inputs.
      step(9, {Input::PumpSpeed, 0, "Variable", "Vitesse 1", Cause::Control, "vitesse 1", 5, 0}),
      step(9, {Input::PumpHead, 0, "150", "100", Cause::Control, "vitesse 1", 5, 0}),
      step(12, {Input::PumpSpeed, 0, "Vitesse 1", "Variable", Cause::Undo, "vitesse 1", 6, 0}),
      step(70, {Input::DesiredFlow, 3, "100", "60", Cause::Control, "débit souhaité du circuit 3", 7, 0}),
      step(80, {Input::Resistance, 4, "1", "5", Cause::Control, "résistance du circuit 4", 8, 3}),
  };
  // Each line takes its time from its first change: +0 gives 09:05:07, +5 gives 09:05:12, +9 gives
  // 09:05:16, +12 gives 09:05:19, +70 gives 09:06:17 and +80 gives 09:06:27. A merged line runs
  // from the first change's old text to the last one's new text (4,00 → 3,85), so nine changes
  // make six numbered lines.
  const QStringList expected{
      "1. 09:05:07  Ouverture de la vanne 2 : 4,00 → 3,85 (3 pas)",
      "2. 09:05:12  Ouverture de la vanne 2 : 3,85 → 3,80",
      "3. 09:05:16  Pompe : Variable → Vitesse 1 ; hauteur à débit nul : 150 → 100 kPa",
      "4. 09:05:19  Annulé (vitesse 1) : pompe : Vitesse 1 → Variable",
      "5. 09:06:17  Débit souhaité du circuit 3 : 100 → 60 l/h",
      "6. 09:06:27  Résistance du circuit 4 : 1 → 5",
  };
  QCOMPARE(StepLines(steps), expected);
  // With no steps there are no lines, not even a heading.
  QVERIFY(StepLines({}).isEmpty());
}

void ExerciseFileTest::targetReadAndWritten() {
  Exercise written = Corrected();
  // The target's three values are the tolerance, the largest head at zero flow and the largest
  // power, in the order of the JSON keys checked below.
  written.target = Exercise::Target{7.5, 150, 40.5};
  const QByteArray json = WriteExercise(written);
  // The target is written on one line in that key order, with fractions written using a decimal
  // point.
  QVERIFY2(json.contains("\"cible\": {\"tolerance\": 7.5, \"hmnul_max\": 150, \"puissance_max\": 40.5}"), json);
  const ExerciseReading read = ParseExercise(json, "c.ormelage");
  QVERIFY2(read.exercise, qPrintable(read.error));
  QCOMPARE(read.exercise->target, written.target);
  // Only the tolerance is given: the two maxima stay empty and must come back empty rather than as
  // 0.
  written.target = Exercise::Target{10, {}, {}};
  QCOMPARE(ParseExercise(WriteExercise(written), "d.ormelage").exercise->target, written.target);
  // A file without "cible" has no target.
  QVERIFY(!ParseExercise(With("pompe", ""), "e.ormelage").exercise->target);

  // The measuring mode: written only when asked for, read back as written.
  QVERIFY(!json.contains("mesure"));
  // The file written above had no "mesure" key; once the mode is asked for, the key is written.
  written.measuring = true;
  const QByteArray measuring = WriteExercise(written);
  QVERIFY2(measuring.contains("\"mesure\": true"), measuring);
  QVERIFY(ParseExercise(measuring, "f.ormelage").exercise->measuring);
  // Written as false in a version 2 file, the mode reads back as false; a version 1 file refuses
  // the key, as refused_data shows.
  QVERIFY(!ParseExercise(With("mesure", "false", 2), "g.ormelage").exercise->measuring);
}

// Judged on the numbers the labels show, bounds included; a label that shows no number fails.
void ExerciseFileTest::verdict_data() {
  // Each row gives the five percentage texts padded with spaces as the labels show them, the head
  // and power texts, and the marks expected under a 10 % tolerance, a 150 kPa head and a 30 W
  // power.
  QTest::addColumn<QStringList>("percentages");
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("power");
  QTest::addColumn<QString>("marks");
  // For a 10 % tolerance the bounds are 90 and 110, and both pass, as do the values between them.
  const QStringList good{"  90 %", " 110 %", "  99 %", " 100 %", " 101 %"};
  QTest::newRow("all within, bounds included") << good << "150"
                                               << "30 Watts"
                                               << "Cible 90–110 % : 1 ✔  2 ✔  3 ✔  4 ✔  5 ✔  HMnul ✔  P ✔ — réussi";
  QStringList low = good;
  // 89 is one below the lower bound; only circuit 1 fails, yet one failure makes the whole result
  // "hors cible".
  low[0] = "  89 %";
  QTest::newRow("one circuit short") << low << "150"
                                     << "30 Watts"
                                     << "Cible 90–110 % : 1 ✘  2 ✔  3 ✔  4 ✔  5 ✔  HMnul ✔  P ✔ — hors cible";
  QStringList high = good;
  high[4] = " 111 %";
  QTest::newRow("one circuit over") << high << "150"
                                    << "30 Watts"
                                    << "Cible 90–110 % : 1 ✔  2 ✔  3 ✔  4 ✔  5 ✘  HMnul ✔  P ✔ — hors cible";
  // 151 is one above hmnul_max 150, so only the head fails.
  QTest::newRow("head too large") << good << "151"
                                  << "30 Watts"
                                  << "Cible 90–110 % : 1 ✔  2 ✔  3 ✔  4 ✔  5 ✔  HMnul ✘  P ✔ — hors cible";
  // 31 W is above the 30 W maximum; the number is read from a text that also carries its unit.
  QTest::newRow("power too large") << good << "150"
                                   << "31 Watts"
                                   << "Cible 90–110 % : 1 ✔  2 ✔  3 ✔  4 ✔  5 ✔  HMnul ✔  P ✘ — hors cible";
  QStringList none = good;
  // An empty label shows no number and counts as a failure, not a pass.
  none[2] = "";
  QTest::newRow("a percentage not shown") << none << "150"
                                          << "30 Watts"
                                          << "Cible 90–110 % : 1 ✔  2 ✔  3 ✘  4 ✔  5 ✔  HMnul ✔  P ✔ — hors cible";
}

void ExerciseFileTest::verdict() {
  QFETCH(QStringList, percentages);
  QFETCH(QString, head);
  QFETCH(QString, power);
  QFETCH(QString, marks);
  testing::FakeWindow window;
  // percentages[k - 1] feeds circuit k, since circuits are numbered from 1 and the list from 0.
  for (int k = 1; k <= kCircuitCount; ++k) window[labels::kPercentage[k]] = percentages[k - 1].toStdString();
  window[labels::kShutoffHead] = head.toStdString();
  window[labels::kPumpPower] = power.toStdString();
  // A tolerance of 10 gives the 90–110 % band of every expected line.
  const Exercise::Target target{10, 150, 30};
  // Judge reads the labels from the window, so the judgement rests on what is shown.
  const Verdict verdict = Judge(target, window);
  QCOMPARE(VerdictMarks(target, verdict), marks);
  // Only the start and end of the words are checked, since the middle follows each label's text.
  const QString words = VerdictWords(target, verdict, window);
  QVERIFY2(words.startsWith(QStringLiteral("Cible de 90 à 110 % : circuit 1 ")), qPrintable(words));
  QVERIFY(words.endsWith(verdict.passed ? QStringLiteral("équilibrage réussi.") : QStringLiteral("non atteint.")));
  // passed must agree with the last word of the marks line.
  QCOMPARE(verdict.passed, marks.endsWith(QStringLiteral("réussi")));
}

void ExerciseFileTest::timeSpent_data() {
  QTest::addColumn<qint64>("seconds");
  QTest::addColumn<QString>("said");
  // Under a minute only seconds are given; under an hour, minutes and two-digit seconds, so 723 s
  // gives "12 min 03 s". From an hour on, hours and two-digit minutes are given with the seconds
  // dropped, so 3959 s gives "1 h 05 min"; a negative span reads as 0 s.
  QTest::newRow("none") << qint64(0) << "0 s";
  QTest::newRow("seconds") << qint64(45) << "45 s";
  QTest::newRow("minutes") << qint64(12 * 60 + 3) << "12 min 03 s";
  QTest::newRow("hours") << qint64(3600 + 5 * 60 + 59) << "1 h 05 min";
  QTest::newRow("a clock put back") << qint64(-30) << "0 s";
}

void ExerciseFileTest::timeSpent() {
  QFETCH(qint64, seconds);
  QFETCH(QString, said);
  QCOMPARE(DurationText(seconds), said);
}

void ExerciseFileTest::refused_data() {
  // Each row holds a file's bytes and the reason expected after "est refusé : ". Rows made with
  // With are version 1 unless the third argument is 2.
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("reason");
  // Syntax errors carry the line and column where the parser stopped, so the mistake can be found
  // in an editor.
  QTest::newRow("not JSON") << QByteArray("titre = T")
                            << "ce n'est pas un fichier JSON valide (erreur ligne 1, colonne 2)";
  // The colon after "enonce" is missing on the third line, which follows a line holding a
  // non-ASCII character.
  QTest::newRow("syntax error on line 3") << QByteArray("{\"version\": 1,\n  \"titre\": \"é\",\n  \"enonce\" \"E\"}")
                                          << "ce n'est pas un fichier JSON valide (erreur ligne 3, colonne 13)";
  // Inside an object, 85,5 leaves a 5 where a key should be, so parsing fails, and the message
  // adds the hint about decimal points.
  QTest::newRow("decimal comma breaking the syntax")
      << QByteArray(R"({"version": 1, "pompe": {"mode": "variable", "hauteur": 85,5}})")
      << "ce n'est pas un fichier JSON valide (erreur ligne 1, colonne 61) ; les nombres JSON s'écrivent avec un point "
         "(85.5), pas une virgule";
  // Inside a list, 85,5 parses as two numbers, which makes six flows instead of five. The list is
  // refused for its count, and the same hint is added.
  QTest::newRow("decimal comma in a list")
      << QByteArray(R"({"version": 1, "titre": "T", "enonce": "E", "resistances": [1, 1, 1, 1, 1],
                       "debits_souhaites": [85,5, 50, 50, 50, 50]})")
      << "le champ « debits_souhaites » doit être une liste de 5 nombres ; les nombres JSON s'écrivent avec un point "
         "(85.5), pas une virgule";
  // A string holding a byte that is not valid UTF-8.
  QTest::newRow("not UTF-8") << QByteArray("{\"version\": 1, \"titre\": \"R\xe9seau\"}")
                             << "il n'est pas écrit en UTF-8";
  // An unknown key is refused by name unless it starts with "_", which marks a note; "ouverture"
  // for "ouvertures" is caught the same way.
  QTest::newRow("misspelt key")
      << With("pompes", R"({"mode": "vitesse 2"})")
      << "le champ « pompes » est inconnu (une note s'écrit sous un nom commençant par « _ »)";
  QTest::newRow("singular openings") << With("ouverture", "[4, 4, 4, 4, 4, 4]")
                                     << "le champ « ouverture » est inconnu (une note s'écrit sous un nom commençant "
                                        "par « _ »)";
  // Keys inside the pump object are checked too, and the message names the enclosing field first.
  QTest::newRow("misspelt key of the pump") << With("pompe", R"({"mode": "variable", "hauteurs": 100})")
                                            << "dans le champ « pompe », le champ « hauteurs » est inconnu (une note "
                                               "s'écrit sous un nom commençant par « _ »)";
  QTest::newRow("escape in the title") << With("titre", "\"Titre\\u001b[31m\"")
                                       << "le champ « titre » contient un caractère de contrôle (U+001B)";
  // 201 characters is one beyond the 200 allowed.
  QTest::newRow("title of 201 characters") << With("titre", QByteArray("\"" + QByteArray(201, 'x') + "\"").constData())
                                           << "le champ « titre » dépasse 200 caractères";
  // In version 2 an opening runs from 0 to 7 turns in hundredths: 7.01 is above the range, and
  // 2.071 has a thousandth. Index 1 of the list is named "vanne 1".
  QTest::newRow("version 2: opening 7.01")
      << With("ouvertures", "[4, 7.01, 2, 0.05, 0, 1]", 2)
      << "le champ « ouvertures » : l'ouverture de la vanne 1 doit aller de 0 à 7 tours, au centième de tour";
  QTest::newRow("version 2: opening 2.071")
      << With("ouvertures", "[4, 2.071, 2, 0.05, 0, 1]", 2)
      << "le champ « ouvertures » : l'ouverture de la vanne 1 doit aller de 0 à 7 tours, au centième de tour";
  // Spinner positions are integers from 0 to 400, and 401 is one above.
  QTest::newRow("version 2: spinner at 401")
      << With("positions_vannes", "[400, 401, 200, 5, 0, 100]", 2)
      << "le champ « positions_vannes » : la position de la vanne 1 doit être un entier de 0 à 400";
  // A positions list that is valid in itself is refused in a version 1 file for the version alone.
  QTest::newRow("version 1: spinner positions") << With("positions_vannes", "[400, 400, 200, 5, 0, 100]")
                                                << "le champ « positions_vannes » demande la version 2 du format";
  // In version 2 a fixed speed may carry a head, which has the same 1 to 500 kPa range as the
  // variable pump's; 0 is below it.
  QTest::newRow("version 2: fixed speed, head 0")
      << With("pompe", R"({"mode": "vitesse 1", "hauteur": 0})", 2)
      << "le champ « pompe » : la hauteur doit être un entier de 1 à 500 kPa";
  // Valid JSON whose top level is not an object.
  QTest::newRow("a list") << QByteArray("[1, 2]") << "ce n'est pas un fichier JSON d'exercice";
  // With replaces the version given by its third argument, so an unknown version and a missing one
  // are both made through it.
  QTest::newRow("unknown version") << With("version", "3") << "le champ « version » donne une version inconnue";
  QTest::newRow("no version") << With("version", "") << "le champ « version » manque";
  QTest::newRow("title not a text") << With("titre", "3") << "le champ « titre » doit être un texte";
  QTest::newRow("four resistances") << With("resistances", "[1, 2, 3, 4]")
                                    << "le champ « resistances » doit être une liste de 5 nombres";
  // Resistances are integers from 1 to 100: 0 and 101 fall outside, and 2.5 is not an integer. The
  // message counts circuits from 1, so the second entry is circuit 2.
  QTest::newRow("resistance 0")
      << With("resistances", "[1, 0, 3, 4, 5]")
      << "le champ « resistances » : la résistance du circuit 2 doit être un entier de 1 à 100";
  QTest::newRow("resistance 101")
      << With("resistances", "[1, 2, 3, 4, 101]")
      << "le champ « resistances » : la résistance du circuit 5 doit être un entier de 1 à 100";
  QTest::newRow("resistance 2.5")
      << With("resistances", "[2.5, 2, 3, 4, 5]")
      << "le champ « resistances » : la résistance du circuit 1 doit être un entier de 1 à 100";
  // Flows must be above 0, so 0 and -1 are refused while Sample's 1e-3 passes. A number written as
  // text fails the list check rather than the sign check.
  QTest::newRow("flow 0") << With("debits_souhaites", "[50, 50, 0, 50, 50]")
                          << "le champ « debits_souhaites » : le débit du circuit 3 doit être positif";
  QTest::newRow("negative flow") << With("debits_souhaites", "[-1, 50, 50, 50, 50]")
                                 << "le champ « debits_souhaites » : le débit du circuit 1 doit être positif";
  QTest::newRow("flow as text") << With("debits_souhaites", R"([50, "50", 50, 50, 50])")
                                << "le champ « debits_souhaites » doit être une liste de 5 nombres";
  // Only the three speeds and "variable" are accepted modes.
  QTest::newRow("unknown pump mode")
      << With("pompe", R"({"mode": "vitesse 4"})")
      << "le champ « pompe » : le mode doit être « vitesse 1 », « vitesse 2 », « vitesse "
         "3 » ou « variable »";
  // A variable pump needs its head, from 1 to 500 kPa, so a missing head and 501 give the same
  // message.
  QTest::newRow("variable without head") << With("pompe", R"({"mode": "variable"})")
                                         << "le champ « pompe » : la hauteur doit être un entier de 1 à 500 kPa";
  QTest::newRow("head 501") << With("pompe", R"({"mode": "variable", "hauteur": 501})")
                            << "le champ « pompe » : la hauteur doit être un entier de 1 à 500 kPa";
  // In version 1 an opening goes by 0.05 turn up to 4: 3.97 is off the step and 4.05 is above the
  // top. Index 0 is named "vanne principale".
  QTest::newRow("opening 3.97") << With("ouvertures", "[4, 3.97, 2, 0.05, 0, 1]")
                                << "le champ « ouvertures » : l'ouverture de la vanne 1 doit aller de 0 à 4 tours, par "
                                   "pas de 0,05";
  QTest::newRow("opening 4.05") << With("ouvertures", "[4.05, 4, 2, 0.05, 0, 1]")
                                << "le champ « ouvertures » : l'ouverture de la vanne principale doit aller de 0 à 4 "
                                   "tours, par pas de 0,05";
  // 1e300 is far beyond any integer count of hundredths, and it is refused as out of range, with
  // the same message as 4.05.
  QTest::newRow("opening far beyond any int")
      << With("ouvertures", "[1e300, 4, 2, 0.05, 0, 1]")
      << "le champ « ouvertures » : l'ouverture de la vanne principale doit aller de 0 à "
         "4 tours, par pas de 0,05";
  // Six openings are needed: one for the main valve and one per circuit.
  QTest::newRow("five openings") << With("ouvertures", "[4, 4, 4, 4, 4]")
                                 << "le champ « ouvertures » doit être une liste de 6 nombres";
  // A target needs version 2, so that a program that cannot judge it refuses the file.
  QTest::newRow("target in version 1") << With("cible", R"({"tolerance": 10})")
                                       << "le champ « cible » demande la version 2 du format";
  // A target requires a tolerance above 0 and at most 100. A missing tolerance, 0 or a text all
  // give the same message.
  QTest::newRow("target without tolerance")
      << With("cible", R"({"hmnul_max": 150})", 2)
      << "le champ « cible » : la tolérance doit être un pourcentage de plus de 0 "
         "à 100";
  QTest::newRow("tolerance of 0") << With("cible", R"({"tolerance": 0})", 2)
                                  << "le champ « cible » : la tolérance doit être un pourcentage de plus de 0 à 100";
  QTest::newRow("tolerance as text") << With("cible", R"({"tolerance": "10"})", 2)
                                     << "le champ « cible » : la tolérance doit être un pourcentage de plus de 0 à 100";
  // hmnul_max follows the pump's 1 to 500 kPa range, and puissance_max must be above 0 W.
  QTest::newRow("head beyond the pump") << With("cible", R"({"tolerance": 10, "hmnul_max": 501})", 2)
                                        << "le champ « cible » : « hmnul_max » doit être un entier de 1 à 500 kPa";
  QTest::newRow("power of 0") << With("cible", R"({"tolerance": 10, "puissance_max": 0})", 2)
                              << "le champ « cible » : « puissance_max » doit être une puissance positive en W";
  // Keys inside the target object are checked like the pump's.
  QTest::newRow("misspelt target key") << With("cible", R"({"tolerence": 10})", 2)
                                       << "dans le champ « cible », le champ « tolerence » est inconnu (une note "
                                          "s'écrit sous un nom commençant par « _ »)";
  // A bare number is refused as a target.
  QTest::newRow("target not an object") << With("cible", "10", 2)
                                        << "le champ « cible » doit être un objet { \"tolerance\": … }";
  // The measuring mode needs version 2 and must be a JSON boolean, so the text "oui" is refused.
  QTest::newRow("measuring in version 1")
      << With("mesure", "true") << "le champ « mesure » demande la version 2 du format";
  QTest::newRow("measuring as text") << With("mesure", R"("oui")", 2)
                                     << "le champ « mesure » doit valoir true ou false";
}

void ExerciseFileTest::refused() {
  QFETCH(QByteArray, json);
  QFETCH(QString, reason);
  // The path goes into the message as given, so the expected text can be built from it.
  const ExerciseReading read = ParseExercise(json, "/tmp/x.ormelage");
  // A refused file yields no exercise at all, not a partial one.
  QVERIFY(!read.exercise);
  // Every refusal has the same frame: the path, "est refusé : ", the reason and a full stop.
  QCOMPARE(read.error, QStringLiteral("Le fichier d'exercice /tmp/x.ormelage est refusé : %1.").arg(reason));
}

// Keys for notes are left alone, and a number in one too large for the parser's integers
// leaves no floating-point fault for the next computation to report.
void ExerciseFileTest::notesAndTheParsersArithmetic() {
  // A note holding accents and digits is kept out of every check.
  QJsonObject json = QJsonDocument::fromJson(With("_note", "\"À faire en 20 min\"")).object();
  // 1e19 is above the largest 64-bit integer, about 9.2e18, so converting it to one would
  // overflow.
  json.insert(QStringLiteral("_grand"), 1e19);
  // The flags are cleared just before parsing, so any flag found afterwards was raised by the
  // parse.
  std::feclearexcept(FE_ALL_EXCEPT);
  const ExerciseReading read = ParseExercise(QJsonDocument(json).toJson(), "n.ormelage");
  QVERIFY2(read.exercise, qPrintable(read.error));
  // No invalid, overflow or division-by-zero flag may be left for later floating-point code to
  // find.
  QVERIFY(!std::fetestexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO));
  // A version 1 file keeps its meaning: a fixed speed's head is not read.
  const ExerciseReading first = ParseExercise(With("pompe", R"({"mode": "vitesse 1", "hauteur": 42})"), "v1");
  QVERIFY2(first.exercise, qPrintable(first.error));
  // A fixed speed in version 1 has no head of its own even when the file gives one, so the 42 is
  // not read.
  QVERIFY(!first.exercise->fixedHead);
}

namespace {
// One row per way a path can fail to give a readable file.
enum class Kind { TooLarge, Absent, Folder, Fifo, DanglingLink, Unreadable };
}
// QTest::addColumn needs Kind registered as a Qt meta-type.
Q_DECLARE_METATYPE(Kind)

void ExerciseFileTest::unreadable_data() {
  QTest::addColumn<Kind>("kind");
  QTest::addColumn<QString>("reason");
  QTest::newRow("too large") << Kind::TooLarge << "il dépasse 1 Mio";
  QTest::newRow("absent") << Kind::Absent << "il ne peut pas être lu (fichier ou dossier introuvable)";
  QTest::newRow("a folder") << Kind::Folder << "il ne peut pas être lu (c'est un dossier)";
  QTest::newRow("a FIFO, which would block")
      << Kind::Fifo << "il ne peut pas être lu (ce n'est pas un fichier ordinaire)";
  QTest::newRow("a dangling link") << Kind::DanglingLink
                                   << "il ne peut pas être lu (lien symbolique vers un fichier absent)";
  QTest::newRow("another user's") << Kind::Unreadable << "il ne peut pas être lu (permission refusée)";
}

void ExerciseFileTest::unreadable() {
  QFETCH(Kind, kind);
  QFETCH(QString, reason);
  QTemporaryDir folder;
  const QString file = folder.filePath("exercice.ormelage");
  const QByteArray path = QFile::encodeName(file);
  switch (kind) {
    case Kind::TooLarge:
    case Kind::Unreadable: {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      // The spaces take a whole valid exercise past kExerciseFileLimit whatever the exercise's own
      // size. The content stays valid JSON, so size is the only reason left.
      out.write(WriteExercise(Sample()) + (kind == Kind::TooLarge ? QByteArray(kExerciseFileLimit, ' ') : ""));
      out.close();
      if (kind == Kind::Unreadable) {
        // Shut to everyone, its folder open: only the file itself refuses the reader.
        QVERIFY(::chmod(path.constData(), 0) == 0);
        // 0755 on the folder, so that a refusal can only come from the file's own mode.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
      }
      break;
    }
    case Kind::Absent:
      break;
    case Kind::Folder:
      // A folder takes the file's name.
      QVERIFY(QDir().mkpath(file));
      break;
    case Kind::Fifo:
      // The row expects a refusal for not being a regular file; opening a FIFO for reading would
      // wait for a writer and hold the test.
      QVERIFY(::mkfifo(path.constData(), 0644) == 0);
      break;
    case Kind::DanglingLink:
      // The link points to a name that was never created in the folder.
      QVERIFY(QFile::link(folder.filePath("parti.ormelage"), file));
      break;
  }
  // Created only for Unreadable and kept until the end of the function, so the read below happens
  // while it is in place.
  std::optional<testing::AsAnotherUser> student;
  if (kind == Kind::Unreadable) student.emplace();
  // The message carries the path exactly as given.
  QCOMPARE(ReadExerciseFile(file).error, QStringLiteral("Le fichier d'exercice %1 est refusé : %2.").arg(file, reason));
}

// The tests run with a QCoreApplication, since nothing here uses widgets.
QTEST_GUILESS_MAIN(ExerciseFileTest)
#include "tst_exercise_file.moc"
