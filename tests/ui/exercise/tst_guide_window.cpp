// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted student follows "Méthode proportionnelle guidée" through the real windows, as a
// student would: reading the percentages shown, or the meter in a measuring exercise,
// turning the valves the guide names with their arrows, then the pump. On the three example
// exercises and a measuring one, every circuit ends within ±10 % of its desired flow; a step
// out of order gets the guide's warning.
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "modal.h"
#include "ui/exercise/exercise_dialogs.h"
#include "windows_fixture.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

QString Example(const QString& name) { return QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/exercises/") + name; }

// The leading number of a text, decimal comma allowed: "171 l/h", " 98 %".
double Leading(const QString& text) {
  static const QRegularExpression number(QStringLiteral("-?[0-9]+(,[0-9]+)?"));
  return number.match(text).captured().replace(u',', u'.').toDouble();
}

}  // namespace

class GuideWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void scriptedStudent_data();
  void scriptedStudent();

 private:
  QTemporaryDir folder_;
};

void GuideWindowTest::scriptedStudent_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<bool>("measuring");
  for (const char* name : {"exercice-de-base", "resistances-inegales", "debits-inegaux"}) {
    QTest::newRow(name) << Example(QString::fromLatin1(name) + ".ormelage") << false;
  }
  // The unequal resistances again, as a measuring exercise.
  QFile example(Example(QStringLiteral("resistances-inegales.ormelage")));
  QVERIFY(example.open(QIODevice::ReadOnly));
  QJsonObject json = QJsonDocument::fromJson(example.readAll()).object();
  json.insert(QStringLiteral("version"), 2);
  json.insert(QStringLiteral("mesure"), true);
  const QString measuring = folder_.filePath(QStringLiteral("mesure.ormelage"));
  QFile out(measuring);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(QJsonDocument(json).toJson());
  QTest::newRow("measuring") << measuring << true;
}

void GuideWindowTest::scriptedStudent() {
  QFETCH(QString, file);
  QFETCH(bool, measuring);
  WindowsFixture windows;
  TForm1& form = windows.form();
  QTRY_COMPARE(form.Tag, 1);
  WhenModal<TStatementDlg>([](TStatementDlg* dialog) { dialog->accept(); });
  windows.windows->exercise.OpenExerciseFile(file);
  QCOMPARE(form.Measuring(), measuring);

  const auto labels = [&] {
    QStringList texts;
    for (const FormLabel* label : form.findChildren<FormLabel*>()) texts << label->text();
    return texts;
  };
  const QStringList before = labels();
  windows.Entry("M_Guide")->trigger();
  TGuideDlg& guide = windows.windows->guide;
  QVERIFY(guide.isVisible());
  QCOMPARE(labels(), before);  // the guide changes nothing
  const auto step = [&] { return guide.findChild<QLabel*>("E_Etape")->text(); };
  const auto warning = [&] {
    auto* label = guide.findChild<QLabel*>("E_Alerte");
    return label->isVisible() ? label->text() : QString();
  };
  const auto turn = [&](const char* spinner, int direction) {
    QTest::mouseClick(windows.Spinner(QString::fromLatin1(spinner)), Qt::LeftButton, {},
                      QPoint(7, direction < 0 ? 17 : 3));
  };
  const auto valve = [](int k) { return QStringLiteral("vanne%1").arg(k).toLatin1(); };

  // A valve turned before measuring is warned against, and taken back.
  turn("vanne3", -1);
  QVERIFY2(warning().contains(QStringLiteral("mesurez d'abord")), qPrintable(warning()));
  windows.Entry("M_Annuler")->trigger();

  // What the student reads of circuit k: flow ÷ desired flow, from the meter (its test points,
  // then the flow from the characteristic) or from the percentage shown.
  TMeterWindow& meter = windows.windows->meter;
  if (measuring) windows.Entry("M_Debitmetre")->trigger();
  const auto ratio = [&](int k) {
    if (!measuring) return Leading(windows.Text(QStringLiteral("Pourcent%1").arg(k))) / 100;
    QTest::mouseClick(form.findChild<QWidget*>(QStringLiteral("PointsMesure%1").arg(k)), Qt::LeftButton);
    QTest::mouseClick(meter.findChild<QPushButton*>("B_Debit"), Qt::LeftButton);
    const QString flow = meter.findChild<QLineEdit*>("E_Debit")->text();
    // Too small to read: the valve lets almost nothing through.
    if (!flow.contains(QStringLiteral("l/h"))) return 0.0;
    return Leading(flow) / Leading(windows.Text(QStringLiteral("DebitVoulu%1").arg(k)));
  };
  std::array<double, kCircuitCount + 1> ratios{};
  for (int k = 1; k <= kCircuitCount; ++k) ratios[k] = ratio(k);
  QVERIFY2(step().startsWith(QStringLiteral("Étape 2")), qPrintable(step()));

  // The reference: the lowest ratio.
  const int reference = static_cast<int>(std::min_element(ratios.begin() + 1, ratios.end()) - ratios.begin());
  guide.findChild<QComboBox*>("C_Reference")->setCurrentIndex(reference - 1);
  QTest::mouseClick(guide.findChild<QPushButton*>("B_Reference"), Qt::LeftButton);
  QVERIFY2(warning().isEmpty(), qPrintable(warning()));

  // The circuits the guide names, each towards the reference's ratio measured again.
  static const QRegularExpression named(QStringLiteral("vanne du circuit ([1-5])"));
  QList<int> order;
  for (int turns = 0; step().startsWith(QStringLiteral("Étape 3")); ++turns) {
    QVERIFY2(turns < 400, "the circuits never agree");
    const int k = named.match(guide.findChild<QLabel*>("E_Consigne")->text()).captured(1).toInt();
    QVERIFY(k != reference);
    if (!order.contains(k)) order << k;  // (a circuit may come back once those after it moved it)
    turn(valve(k).constData(), ratio(k) > ratio(reference) ? -1 : +1);
    QVERIFY2(warning().isEmpty(), qPrintable(warning()));
  }
  for (qsizetype i = 1; i < order.size(); ++i) QVERIFY(order[i] < order[i - 1]);  // from the far end back

  // Then the pump, a variable head, a step at a time.
  if (step().startsWith(QStringLiteral("Étape 4"))) {
    QTest::mouseClick(form.findChild<QRadioButton*>("RadioButton4"), Qt::LeftButton);
    for (int steps = 0; step().startsWith(QStringLiteral("Étape 4")); ++steps) {
      QVERIFY2(steps < 500, "the pump never brings the circuits to 100 %");
      turn("Hpompe", ratio(reference) < 1 ? +1 : -1);
      QVERIFY2(warning().isEmpty(), qPrintable(warning()));
    }
  }
  QCOMPARE(step(), QStringLiteral("Réseau équilibré"));
  for (int k = 1; k <= kCircuitCount; ++k) {
    const long double share = form.model().CircuitFlow[k] / form.model().DesiredFlow[k];  // both in 100 l/h
    QVERIFY2(share >= 0.9L && share <= 1.1L, qPrintable(QStringLiteral("circuit %1").arg(k)));
  }
  // A circuit touched now is warned against.
  turn("vanne2", -1);
  QVERIFY2(warning().contains(QStringLiteral("ne touchez plus")), qPrintable(warning()));
}

QTEST_MAIN(GuideWindowTest)
#include "tst_guide_window.moc"
