// SPDX-License-Identifier: GPL-3.0-or-later
// A measuring exercise: nothing the student can read gives a circuit's flow or percentage,
// and the meter at the valves reads what the model holds, changing nothing.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "meter/meter.h"
#include "modal.h"
#include "settings/class_summary.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/spoken_results.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/main_window/label_names.h"
#include "ui/meter/test_points.h"
#include "windows_fixture.h"
#include "work_files.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

QString Name(std::string_view label) { return QString::fromLatin1(label.data(), qsizetype(label.size())); }

std::map<QString, QString> Labels(TForm1& form) {
  std::map<QString, QString> texts;
  for (const FormLabel* label : form.findChildren<FormLabel*>()) texts[label->objectName()] = label->text();
  return texts;
}

// Everything a student or an assistive tool can read of the window: the labels as painted and
// as the accessibility bus gives them (name and text), and the status line.
QString Readable(TForm1& form) {
  QStringList readable;
  for (FormLabel* label : form.findChildren<FormLabel*>()) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    readable << label->shownText() << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Description);
    if (QAccessibleTextInterface* text = accessible->textInterface()) readable << text->text(0, text->characterCount());
  }
  for (const QLabel* line : form.statusBar()->findChildren<QLabel*>()) {
    if (line->isVisible()) readable << line->text() << line->accessibleName() << line->toolTip();
  }
  return readable.join(u'\n');
}

}  // namespace

class MeasuringTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void nothingReadableGivesTheFlows();
  void workKeepsTheFlowsAsADigest();
  void meterReadsTheModelAndChangesNothing();

 private:
  static void Open(WindowsFixture& windows, const QString& file) {
    WhenModal<TStatementDlg>([](TStatementDlg* dialog) { dialog->accept(); });
    windows.windows->exercise.OpenExerciseFile(file);
  }

  QTemporaryDir folder_;
  QString measuring_;
  QString plain_;
};

void MeasuringTest::initTestCase() {
  InstallAccessibleInterfaces();
  QVERIFY(folder_.isValid());
  Exercise exercise = TargetExercise();
  exercise.resistance = {0, 1, 3, 5, 2, 4};  // circuits that differ, so that every flow does
  measuring_ = folder_.filePath(QStringLiteral("mesure.ormelage"));
  plain_ = folder_.filePath(QStringLiteral("plain.ormelage"));
  for (const auto& [file, measuring] : {std::pair{measuring_, true}, std::pair{plain_, false}}) {
    exercise.measuring = measuring;
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(WriteExercise(exercise));
  }
}

void MeasuringTest::nothingReadableGivesTheFlows() {
  WindowsFixture windows;
  TForm1& form = windows.form();
  QTRY_COMPARE(form.Tag, 1);
  Open(windows, measuring_);
  QVERIFY(form.Measuring());
  // A step, so that the spoken sentences and the report have a change to tell.
  QTest::mouseClick(windows.Spinner("vanne2"), Qt::LeftButton, {}, QPoint(7, 17));

  // The values kept, and none of them readable.
  QStringList hidden;
  for (int k = 1; k <= kCircuitCount; ++k) {
    for (const std::string_view label : {labels::kCircuitFlow[k], labels::kPercentage[k]}) {
      const QString text = windows.Text(Name(label)).simplified();
      QVERIFY(!text.isEmpty() && text != QStringLiteral("?"));
      hidden << text.section(u' ', 0, 0);
    }
  }
  QCOMPARE(QAccessible::queryAccessibleInterface(form.findChild<FormLabel*>("debit1"))->text(QAccessible::Name),
           QStringLiteral("Débit du circuit 1 : à mesurer"));
  const QString readable = Readable(form);
  QVERIFY(readable.contains(QStringLiteral("Exercice de mesure")));
  QVERIFY(!form.findChild<QLabel*>("E_Cible") || !form.findChild<QLabel*>("E_Cible")->isVisible());
  auto* spoken = SpokenResults::Of(windows.Spinner("vanne2"));
  spoken->Focused(windows.Spinner("vanne2"));
  const QString sentence = spoken->Told(windows.Spinner("vanne2"));
  QVERIFY2(sentence.contains(QStringLiteral("circuit 2 : ")) && sentence.contains(QStringLiteral("°C")),
           qPrintable(sentence));
  QGuiApplication::clipboard()->clear();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QGuiApplication::clipboard()->text();
  QVERIFY(copied.startsWith(QStringLiteral("Circuit\tOuverture (tours)\tDébit souhaité (l/h)\tTempérature (°C)\n")));
  const ReportInputs report = windows.windows->exercise.Report();
  QVERIFY(!report.verdict.isEmpty());
  const QString table = QString::fromStdString(report.resultsTable);
  QCOMPARE(table, copied);
  // Word by word: no hidden number stands alone in anything a student reads.
  const QRegularExpression word(QStringLiteral("[^\\s;:,()\\t]+"));
  for (const QString& where : {readable, sentence, copied, report.verdict}) {
    for (auto match = word.globalMatch(where); match.hasNext();) {
      const QString found = match.next().captured();
      // The desired flows (100) and openings are shown in any exercise.
      if (found == QStringLiteral("100")) continue;
      QVERIFY2(!hidden.contains(found), qPrintable(found + QStringLiteral(" in: ") + where));
    }
  }

  // "Pourcentages" cannot bring them back.
  QAction* percentages = windows.Entry("M_Affichelesrapports");
  QVERIFY(!percentages->isEnabled());
  percentages->trigger();
  form.M_AffichelesrapportsClick();
  QVERIFY(!form.findChild<FormLabel*>("Pourcent1")->isVisible());
  QVERIFY(form.findChild<FormLabel*>("Pourcent1")->concealed());

  // A plain exercise shows everything again.
  Open(windows, plain_);
  QVERIFY(!form.Measuring());
  QVERIFY(percentages->isEnabled());
  QCOMPARE(form.findChild<FormLabel*>("debit1")->shownText(), windows.Text("debit1"));
  QVERIFY(form.findChild<FormLabel*>("Pourcent1")->isVisible());
  QVERIFY(form.findChild<QLabel*>("E_Cible")->isVisible());
  QVERIFY(!form.findChild<QLabel*>("E_Mesure")->isVisible());
}

void MeasuringTest::workKeepsTheFlowsAsADigest() {
  WindowsFixture first;
  QTRY_COMPARE(first.form().Tag, 1);
  Open(first, measuring_);
  first.windows->exercise.SetStudent({QStringLiteral("Jeanne Martin"), QStringLiteral("1re MFER")});
  for (const char* valve : {"vanne1", "vanne3", "vanne1"}) {
    QTest::mouseClick(first.Spinner(valve), Qt::LeftButton, {}, QPoint(7, 17));
  }
  // A desired flow of zero: its recompute ends in an error, leaving some results as they were.
  WhenModal<QWidget>([](QWidget* box) {
    box->findChild<QLineEdit*>()->setText(QStringLiteral("0"));
    QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Return);
  });
  WhenModal<QWidget>([](QWidget* error) { QTest::keyClick(error, Qt::Key_Return); });
  emit first.form().findChild<FormLabel*>("E_Ti4")->clicked();
  // Two readings, the second with the flow: they go with the work.
  first.Entry("M_Debitmetre")->trigger();
  QTest::mouseClick(first.form().findChild<QWidget*>("PointsMesure2"), Qt::LeftButton);
  QTest::mouseClick(first.windows->meter.findChild<QPushButton*>("B_Debit"), Qt::LeftButton);
  QCOMPARE(first.windows->meter.Notes().size(), std::size_t{2});
  const QString file = folder_.filePath(QStringLiteral("travail.ormelage"));
  first.windows->exercise.SaveWorkTo(file);
  QFile saved(file);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QByteArray content = saved.readAll();
  QVERIFY(content.contains("\"empreinte_debits\""));
  QVERIFY(!content.contains("\"debit1\"") && !content.contains("\"Pourcent1\""));

  // Opened again: the same window, flows kept and still concealed.
  WindowsFixture second;
  QTRY_COMPARE(second.form().Tag, 1);
  Open(second, file);
  QCOMPARE(Labels(second.form()), Labels(first.form()));
  QVERIFY(second.form().model() == first.form().model());
  QVERIFY(second.form().findChild<FormLabel*>("debit3")->concealed());
  QCOMPARE(second.windows->exercise.Report().readings, first.windows->exercise.Report().readings);
  QCOMPARE(second.windows->meter.Notes().size(), std::size_t{2});
  second.form().M_AnnulerClick();
  first.form().M_AnnulerClick();
  QCOMPARE(Labels(second.form()), Labels(first.form()));

  // The class's summary checks the digest too, and has the teacher's percentages.
  const std::vector<SummaryRow> rows = SummariseWorks({file});
  QCOMPARE(rows.size(), std::size_t{1});
  QVERIFY(rows[0].measuring && !rows[0].edited);
  QCOMPARE(rows[0].percentage[1], second.Text("Pourcent1").simplified());

  // A digest edited by hand refuses the work.
  QByteArray edited = content;
  const qsizetype at = edited.indexOf("\"empreinte_debits\": \"") + 21;
  edited[at] = edited[at] == '0' ? '1' : '0';
  QFile out(file);
  QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(edited);
  out.close();
  ErrorBoxSeen error;
  AnswerErrorBox(error);
  WindowsFixture third;
  QTRY_COMPARE(third.form().Tag, 1);
  third.windows->exercise.OpenExerciseFile(file);
  QVERIFY(error.shown);
  QVERIFY2(error.text.contains(QStringLiteral("le fichier a été modifié")), qPrintable(error.text));
  QVERIFY(!third.form().Measuring());
}

void MeasuringTest::meterReadsTheModelAndChangesNothing() {
  WindowsFixture windows;
  TForm1& form = windows.form();
  QTRY_COMPARE(form.Tag, 1);
  TMeterWindow& meter = windows.windows->meter;
  auto* points = form.findChild<TestPoints*>("PointsMesure3");
  QVERIFY(!points->isVisible());
  points->click();  // hidden, as an assistive tool could press it: nothing
  QVERIFY(!meter.isVisible());

  const auto labels = Labels(form);
  windows.Entry("M_Debitmetre")->trigger();
  QVERIFY(meter.isVisible() && points->isVisible());
  QTest::mouseClick(points, Qt::LeftButton);
  QCOMPARE(meter.Valve(), 3);
  const auto shown = [&](const char* name) { return meter.findChild<QLineEdit*>(name)->text(); };
  const auto expected = [&](int valve) { return ReadMeter(form.model(), valve); };
  QCOMPARE(shown("E_Dp"), QString::fromStdString(PressureDropText(expected(3))));
  QCOMPARE(shown("E_Debit"), QStringLiteral("—"));
  meter.activateWindow();
  QApplication::setActiveWindow(&meter);
  meter.findChild<QPushButton*>("B_Debit")->setFocus();
  QTest::keyClick(meter.findChild<QPushButton*>("B_Debit"), Qt::Key_Space);
  QCOMPARE(shown("E_Debit"), QString::fromStdString(MeterFlowText(expected(3))));
  QCOMPARE(QApplication::focusWidget(), meter.findChild<QLineEdit*>("E_Debit"));  // said by a screen reader
  QCOMPARE(Labels(form), labels);                                                 // reading changes nothing

  // Live: a valve turned, the reading follows.
  const QString before = shown("E_Dp");
  for (int i = 0; i < 20; ++i) QTest::mouseClick(windows.Spinner("vanne3"), Qt::LeftButton, {}, QPoint(7, 17));
  QVERIFY(shown("E_Dp") != before);
  QCOMPARE(shown("E_Dp"), QString::fromStdString(PressureDropText(expected(3))));
  QCOMPARE(shown("E_Debit"), QString::fromStdString(MeterFlowText(expected(3))));

  // M on a focused valve connects it, the reading taking the focus; the list does too.
  meter.hide();
  QVERIFY(!points->isVisible());
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  windows.Spinner("vanne0")->setFocus();
  QTest::keyClick(windows.Spinner("vanne0"), Qt::Key_M);
  QCOMPARE(meter.Valve(), 0);
  QVERIFY(meter.isVisible());
  QCOMPARE(shown("E_Dp"), QString::fromStdString(PressureDropText(expected(0))));
  auto* list = meter.findChild<QComboBox*>("C_Vanne");
  QCOMPARE(list->currentText(), QStringLiteral("Vanne principale"));
  list->setCurrentIndex(6);
  emit list->activated(6);
  QCOMPARE(meter.Valve(), 5);

  // Every connection and flow asked for is a reading on the report.
  const QStringList readings = windows.windows->exercise.Report().readings;
  QCOMPARE(readings.size(), 4);
  QVERIFY2(readings[1].contains(QStringLiteral("Vanne 3 : ") + before + QStringLiteral(" ; débit ")),
           qPrintable(readings[1]));
  QVERIFY(readings[2].contains(QStringLiteral("Vanne principale : ")));
  QVERIFY(!windows.windows->exercise.Report().characteristic.isEmpty());
  Open(windows, plain_);
  QVERIFY(windows.windows->exercise.Report().readings.isEmpty());
  QCOMPARE(Labels(form).size(), labels.size());
}

QTEST_MAIN(MeasuringTest)
#include "tst_measuring.moc"
