// Starts the real program on a real X server, as a user would meet it.

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include "x11_probe.h"

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void mainWindowAppearsAndClosesCleanly();

 private:
  QProcess xvfb_;
  QByteArray display_;
};

void EndToEndTest::initTestCase() {
  // Xvfb picks a free display itself and writes its number on the descriptor given.
  xvfb_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
  QVERIFY2(xvfb_.waitForStarted(5000), "Xvfb is not installed");
  QVERIFY(xvfb_.waitForReadyRead(10000));
  display_ = ":" + xvfb_.readLine().trimmed();
}

void EndToEndTest::cleanupTestCase() {
  xvfb_.terminate();
  xvfb_.waitForFinished(5000);
}

void EndToEndTest::mainWindowAppearsAndClosesCleanly() {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromLatin1(display_));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  program.setProcessEnvironment(environment);
  // The built program, or another one named in the environment (the installed package).
  program.start(qEnvironmentVariable("ORMELAGE_EXECUTABLE", QStringLiteral(ORMELAGE_EXECUTABLE)), {});
  QVERIFY(program.waitForStarted(5000));

  X11Probe probe(display_.toStdString());
  QVERIFY(probe.connected());
  unsigned long window = 0;
  QElapsedTimer clock;
  clock.start();
  while (window == 0 && clock.elapsed() < 15000 && program.state() == QProcess::Running) {
    QTest::qWait(100);
    window = probe.findWindow("L'ormelage des réseaux");
  }
  QVERIFY2(window != 0, program.readAllStandardError().constData());

  const auto [width, height] = probe.size(window);
  QCOMPARE(width, 547);
  QVERIFY2(height > 324 && height < 380, "the client area and the menu bar");

  // The pump curve window, from the menu by the keyboard: Alt+F, over to "Affichage",
  // down from its first entry to its fourth, "Courbe pompe".
  for (const char* key : {"Alt+f", "Right", "Down", "Down", "Down", "Return"}) probe.typeKey(window, key);
  unsigned long curve = 0;
  for (int i = 0; i < 50 && curve == 0; ++i) {
    QTest::qWait(100);
    curve = probe.findWindow("Courbe de pompe");
  }
  QVERIFY2(curve != 0, "the pump curve window did not appear");

  // The access-code dialog of "Correction", closed with Escape: nothing else happens.
  for (const char* key : {"Alt+f", "Down", "Return"}) probe.typeKey(window, key);
  unsigned long dialog = 0;
  for (int i = 0; i < 50 && dialog == 0; ++i) {
    QTest::qWait(100);
    dialog = probe.findWindow("Dialogue mot de passe");
  }
  QVERIFY2(dialog != 0, "the access-code dialog did not appear");
  probe.typeKey(dialog, "Escape");
  for (int i = 0; i < 50 && probe.findWindow("Dialogue mot de passe") != 0; ++i) QTest::qWait(100);
  QCOMPARE(probe.findWindow("Dialogue mot de passe"), 0ul);
  QCOMPARE(program.state(), QProcess::Running);

  // Closing the main window ends the program, the curve window shown or not.
  probe.requestClose(window);
  QVERIFY(program.waitForFinished(10000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
