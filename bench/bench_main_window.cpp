// SPDX-License-Identifier: GPL-3.0-or-later
// One valve step through the real window: the spinner's handler, the recompute, the
// nineteen label texts and the repaint of the window.

#include <QtTest>

#include "ui/main_window/main_window.h"
#include "ui/main_window/up_down.h"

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
};

QTEST_MAIN(MainWindowBenchmark)
#include "bench_main_window.moc"
