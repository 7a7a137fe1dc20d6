// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program on a real X server, as a user would meet it.

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include "x11_probe.h"

namespace {

// Under valgrind the program runs many times slower: everything waits longer.
int Patience() { return qEnvironmentVariableIsSet("ORMELAGE_E2E_SLOW") ? 20 : 1; }

// Waits until a window with this title is shown (or, with `shown` false, is gone).
unsigned long WaitForWindow(const X11Probe& probe, const char* title, const QProcess& program, bool shown = true) {
  QElapsedTimer clock;
  clock.start();
  unsigned long window = probe.findWindow(title);
  while ((window != 0) != shown && clock.elapsed() < 15000 * Patience() && program.state() == QProcess::Running) {
    QTest::qWait(100);
    window = probe.findWindow(title);
  }
  return window;
}

}  // namespace

class EndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void mainWindowAppearsAndClosesCleanly();
  void exerciseFileNamedOnTheCommandLine();

 private:
  // Starts the program on this test's X server.
  void Start(QProcess& program, const QStringList& arguments = {}) const;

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

void EndToEndTest::Start(QProcess& program, const QStringList& arguments) const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromLatin1(display_));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  program.setProcessEnvironment(environment);
  // The built program, or another one named in the environment (the installed package).
  program.start(qEnvironmentVariable("ORMELAGE_EXECUTABLE", QStringLiteral(ORMELAGE_EXECUTABLE)), arguments);
}

void EndToEndTest::mainWindowAppearsAndClosesCleanly() {
  QProcess program;
  Start(program);
  QVERIFY(program.waitForStarted(5000));

  X11Probe probe(display_.toStdString(), 150 * Patience());
  QVERIFY(probe.connected());
  const unsigned long window = WaitForWindow(probe, "L'ormelage des réseaux", program);
  QVERIFY2(window != 0, program.readAllStandardError().constData());

  const auto [width, height] = probe.size(window);
  QCOMPARE(width, 547);
  QVERIFY2(height > 324 && height < 380, "the client area and the menu bar");

  // The pump curve window, from the menu by the keyboard: Alt+F, over to "Affichage",
  // down from its first entry to its fourth, "Courbe pompe".
  for (const char* key : {"Alt+f", "Right", "Down", "Down", "Down", "Return"}) probe.typeKey(window, key);
  QVERIFY2(WaitForWindow(probe, "Courbe de pompe", program) != 0, "the pump curve window did not appear");

  // The access-code dialog of "Correction", closed with Escape: nothing else happens.
  for (const char* key : {"Alt+f", "Down", "Return"}) probe.typeKey(window, key);
  const unsigned long dialog = WaitForWindow(probe, "Dialogue mot de passe", program);
  QVERIFY2(dialog != 0, "the access-code dialog did not appear");
  probe.typeKey(dialog, "Escape");
  QCOMPARE(WaitForWindow(probe, "Dialogue mot de passe", program, false), 0ul);
  QCOMPARE(program.state(), QProcess::Running);

  // Closing the main window ends the program, the curve window shown or not.
  probe.requestClose(window);
  QVERIFY(program.waitForFinished(10000 * Patience()));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
}

// As the file manager starts it for a double-clicked exercise: the exercise's title in the
// window's, its statement shown over it, and Enter closes that.
void EndToEndTest::exerciseFileNamedOnTheCommandLine() {
  QProcess program;
  // The examples beside the program tested (the installed ones for the installed program).
  const QString examples =
      qEnvironmentVariable("ORMELAGE_EXAMPLES", QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/exercises"));
  Start(program, {examples + QStringLiteral("/resistances-inegales.ormelage")});
  QVERIFY(program.waitForStarted(5000));

  X11Probe probe(display_.toStdString(), 150 * Patience());
  QVERIFY(probe.connected());
  const unsigned long window =
      WaitForWindow(probe, "L'ormelage des réseaux — Circuits de résistances différentes", program);
  QVERIFY2(window != 0, program.readAllStandardError().constData());
  const unsigned long statement = WaitForWindow(probe, "Énoncé de l'exercice", program);
  QVERIFY2(statement != 0, "the statement was not shown");
  probe.typeKey(statement, "Return");
  QCOMPARE(WaitForWindow(probe, "Énoncé de l'exercice", program, false), 0ul);

  probe.requestClose(window);
  QVERIFY(program.waitForFinished(10000 * Patience()));
  QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
