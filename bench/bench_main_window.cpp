// SPDX-License-Identifier: GPL-3.0-or-later
// One valve step through the real window: the spinner's handler, the recompute, the
// nineteen label texts and the repaint of the window; then the same at the largest zoom with
// the pump curve window shown and repainted too (what a held arrow repeats on a projector).
// Then an exercise file opened (read, checked, applied, recomputed, the window painted) and
// the one-page PDF report written, undo and redo of a valve step, a long session's work
// saved, the statement of one huge unbroken word shown, and a meter reading from the click on
// a valve's test points to the painted value.

#include <QtTest>

#include "ui/controls/up_down.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/exercise/report.h"
#include "ui/exercise_commands/exercise_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/windows/windows.h"
#include "windows_fixture.h"

class MainWindowBenchmark : public QObject {
  Q_OBJECT

 private slots:
  void valveStep() {
    ormelage::TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.Tag, 1);
    auto* valve = form.findChild<ormelage::UpDown*>("vanne2");
    int direction = -1;
    QBENCHMARK {
      valve->stepBy(direction);
      form.repaint();
      direction = -direction;
    }
  }

  void valveStepZoomedWithTheCurve() {
    ormelage::testing::WindowsFixture fixture;
    ormelage::Windows& windows = *fixture.windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    QTRY_COMPARE(windows.form1.Tag, 1);
    windows.SetZoom(200);
    windows.form1.findChild<QAction*>("M_Graphique")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form2));
    auto* valve = windows.form1.findChild<ormelage::UpDown*>("vanne2");
    int direction = -1;
    QBENCHMARK {
      valve->stepBy(direction);  // the recompute repaints the curve window
      windows.form1.repaint();
      direction = -direction;
    }
  }

  // A meter reading: a click on a valve's test points, the meter connected and its value
  // painted (the meter window already shown, as a student has it).
  void meterReading() {
    ormelage::testing::WindowsFixture fixture;
    ormelage::Windows& windows = *fixture.windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
    QTRY_COMPARE(windows.form1.Tag, 1);
    windows.form1.findChild<QAction*>("M_Debitmetre")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&windows.meter));
    QWidget* points[] = {windows.form1.findChild<QWidget*>("PointsMesure2"),
                         windows.form1.findChild<QWidget*>("PointsMesure4")};
    int which = 0;
    QBENCHMARK {
      QTest::mouseClick(points[which], Qt::LeftButton);
      windows.meter.repaint();
      which = 1 - which;
    }
    QCOMPARE(windows.meter.Valve() == 2 || windows.meter.Valve() == 4, true);
  }

  // Undo or redo of one valve step, the window repainted: compared with valveStep.
  void undoValveStep() {
    ormelage::TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.Tag, 1);
    auto* valve = form.findChild<ormelage::UpDown*>("vanne2");
    QTest::mouseClick(valve, Qt::LeftButton, {}, QPoint(valve->width() / 2, valve->height() - 3));
    QCOMPARE(form.history().count(), 1);
    bool back = true;
    QBENCHMARK {
      if (back) {
        form.M_AnnulerClick();
      } else {
        form.M_RetablirClick();
      }
      form.repaint();
      back = !back;
    }
  }

  // From the file's read to the painted window, without the statement's dialog (which waits
  // for the student).
  void openExercise() {
    ormelage::TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.Tag, 1);
    const QString file = QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/exercises/debits-inegaux.ormelage");
    QBENCHMARK {
      const ormelage::ExerciseReading reading = ormelage::ReadExerciseFile(file);
      form.ApplyExercise(*reading.exercise);
      form.repaint();
    }
  }

  void exportReport() {
    ormelage::TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.Tag, 1);
    QTemporaryDir folder;
    const QString file = folder.filePath("compte-rendu.pdf");
    auto* commands = new ormelage::ExerciseCommands(form);
    QBENCHMARK { commands->ExportReportTo(file); }
  }

  // A student's work saved after a long session: 300 steps of the undo history, each state
  // with its results, and as many steps for the report; written, read back and checked.
  void saveWork() {
    ormelage::TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(form.Tag, 1);
    auto* commands = new ormelage::ExerciseCommands(form);
    commands->SetStudent({QStringLiteral("Jeanne Martin"), QStringLiteral("1re MFER")});
    for (int i = 0; i < 300; ++i) {
      auto* valve = form.findChild<ormelage::UpDown*>(QStringLiteral("vanne%1").arg(1 + i % 5));
      // Each click its own step of the history.
      QTest::mouseClick(valve, Qt::LeftButton, {}, QPoint(7, i % 10 < 5 ? 17 : 3));
    }
    QTemporaryDir folder;
    const QString file = folder.filePath("travail.ormelage");
    QBENCHMARK { commands->SaveWorkTo(file); }
  }

  // A statement of 900 KB without a space, as a careless or hostile file may hold: made,
  // laid out and painted (it took 76 s when a word was never broken).
  void hugeWordStatement() {
    const QString statement(900 * 1024, u'x');
    QBENCHMARK {
      ormelage::TStatementDlg dialog(QStringLiteral("Titre"), statement);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      dialog.repaint();
    }
  }
};

QTEST_MAIN(MainWindowBenchmark)
#include "bench_main_window.moc"
