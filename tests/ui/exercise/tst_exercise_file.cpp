// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise files: a good one read back as written, and a table of bad ones, each refused
// with a French message naming the file and its first bad field.

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "ui/exercise/exercise_file.h"

using namespace ormelage;

class ExerciseFileTest : public QObject {
  Q_OBJECT

 private slots:
  void writtenReadsBack();
  void refused_data();
  void refused();
  void tooLargeOrUnreadable();
};

namespace {

Exercise Sample() {
  Exercise exercise;
  exercise.title = QStringLiteral("Réseau déséquilibré");
  exercise.statement = QStringLiteral("Équilibrez les circuits à « 50 l/h ».\nBon courage !");
  exercise.resistance = {0, 1, 5, 20, 50, 100};
  exercise.desiredFlow = {0, 50, 12.5, 150, 80, 1e-3};
  exercise.pump = Exercise::Pump::Variable;
  exercise.variableHead = 250;
  exercise.openings = std::array<int, 6>{400, 395, 5, 0, 205, 400};
  return exercise;
}

// A valid file with one field replaced by the JSON `value`, or left out when it is empty.
QByteArray With(const char* field, const char* value) {
  QJsonObject json = QJsonDocument::fromJson(R"({"version": 1, "titre": "T", "enonce": "E",
      "resistances": [1, 2, 3, 4, 5], "debits_souhaites": [50, 50, 50, 50, 50],
      "pompe": {"mode": "vitesse 2"}, "ouvertures": [4, 3.95, 2, 0.05, 0, 1]})")
                         .object();
  if (*value) {
    json.insert(QLatin1String(field),
                QJsonDocument::fromJson(QByteArray(R"({"v": )") + value + "}").object().value("v"));
  } else {
    json.remove(QLatin1String(field));
  }
  return QJsonDocument(json).toJson();
}

}  // namespace

void ExerciseFileTest::writtenReadsBack() {
  const Exercise written = Sample();
  const ExerciseReading read = ParseExercise(WriteExercise(written), "a.ormelage");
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
  QVERIFY(!plain.exercise->pump);
}

void ExerciseFileTest::refused_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("reason");
  QTest::newRow("not JSON") << QByteArray("titre = T") << "ce n'est pas un fichier JSON d'exercice";
  QTest::newRow("a list") << QByteArray("[1, 2]") << "ce n'est pas un fichier JSON d'exercice";
  QTest::newRow("unknown version") << With("version", "2") << "le champ « version » donne une version inconnue";
  QTest::newRow("no version") << With("version", "") << "le champ « version » manque";
  QTest::newRow("title not a text") << With("titre", "3") << "le champ « titre » doit être un texte";
  QTest::newRow("four resistances") << With("resistances", "[1, 2, 3, 4]")
                                    << "le champ « resistances » doit être une liste de 5 nombres";
  QTest::newRow("resistance 0")
      << With("resistances", "[1, 0, 3, 4, 5]")
      << "le champ « resistances » : la résistance du circuit 2 doit être un entier de 1 à 100";
  QTest::newRow("resistance 101")
      << With("resistances", "[1, 2, 3, 4, 101]")
      << "le champ « resistances » : la résistance du circuit 5 doit être un entier de 1 à 100";
  QTest::newRow("resistance 2.5")
      << With("resistances", "[2.5, 2, 3, 4, 5]")
      << "le champ « resistances » : la résistance du circuit 1 doit être un entier de 1 à 100";
  QTest::newRow("flow 0") << With("debits_souhaites", "[50, 50, 0, 50, 50]")
                          << "le champ « debits_souhaites » : le débit du circuit 3 doit être positif";
  QTest::newRow("negative flow") << With("debits_souhaites", "[-1, 50, 50, 50, 50]")
                                 << "le champ « debits_souhaites » : le débit du circuit 1 doit être positif";
  QTest::newRow("flow as text") << With("debits_souhaites", R"([50, "50", 50, 50, 50])")
                                << "le champ « debits_souhaites » doit être une liste de 5 nombres";
  QTest::newRow("unknown pump mode")
      << With("pompe", R"({"mode": "vitesse 4"})")
      << "le champ « pompe » : le mode doit être « vitesse 1 », « vitesse 2 », « vitesse "
         "3 » ou « variable »";
  QTest::newRow("variable without head") << With("pompe", R"({"mode": "variable"})")
                                         << "le champ « pompe » : la hauteur doit être un entier de 1 à 500 kPa";
  QTest::newRow("head 501") << With("pompe", R"({"mode": "variable", "hauteur": 501})")
                            << "le champ « pompe » : la hauteur doit être un entier de 1 à 500 kPa";
  QTest::newRow("opening 3.97") << With("ouvertures", "[4, 3.97, 2, 0.05, 0, 1]")
                                << "le champ « ouvertures » : l'ouverture de la vanne 1 doit aller de 0 à 4 tours, par "
                                   "pas de 0,05";
  QTest::newRow("opening 4.05") << With("ouvertures", "[4.05, 4, 2, 0.05, 0, 1]")
                                << "le champ « ouvertures » : l'ouverture de la vanne 0 doit aller de 0 à 4 tours, par "
                                   "pas de 0,05";
  QTest::newRow("opening far beyond any int")
      << With("ouvertures", "[1e300, 4, 2, 0.05, 0, 1]")
      << "le champ « ouvertures » : l'ouverture de la vanne 0 doit aller de 0 à "
         "4 tours, par pas de 0,05";
  QTest::newRow("five openings") << With("ouvertures", "[4, 4, 4, 4, 4]")
                                 << "le champ « ouvertures » doit être une liste de 6 nombres";
}

void ExerciseFileTest::refused() {
  QFETCH(QByteArray, json);
  QFETCH(QString, reason);
  const ExerciseReading read = ParseExercise(json, "/tmp/x.ormelage");
  QVERIFY(!read.exercise);
  QCOMPARE(read.error, QStringLiteral("Le fichier d'exercice /tmp/x.ormelage est refusé : %1.").arg(reason));
}

void ExerciseFileTest::tooLargeOrUnreadable() {
  QTemporaryDir folder;
  const QString large = folder.filePath("grand.ormelage");
  QFile out(large);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(WriteExercise(Sample()) + QByteArray(kExerciseFileLimit, ' '));
  out.close();
  QCOMPARE(ReadExerciseFile(large).error,
           QStringLiteral("Le fichier d'exercice %1 est refusé : il dépasse 1 Mio.").arg(large));
  const QString absent = folder.filePath("absent.ormelage");
  QCOMPARE(ReadExerciseFile(absent).error,
           QStringLiteral("Le fichier d'exercice %1 est refusé : il ne peut pas être lu.").arg(absent));
}

QTEST_GUILESS_MAIN(ExerciseFileTest)
#include "tst_exercise_file.moc"
