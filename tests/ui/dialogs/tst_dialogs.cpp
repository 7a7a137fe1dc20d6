// SPDX-License-Identifier: GPL-3.0-or-later
#include <poll.h>
#include <pty.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTextBrowser>
#include <QtTest>
#include <optional>

#include "modal.h"
#include "settings/application.h"
#include "system_limits.h"
#include "ui/dialogs/error_box.h"
#include "ui/dialogs/help_viewer.h"
#include "windows_fixture.h"

using namespace ormelage;
using ormelage::testing::AnswerErrorBox;
using ormelage::testing::AsAnotherUser;
using ormelage::testing::ErrorBoxSeen;
using ormelage::testing::WhenModal;
using ormelage::testing::WindowsFixture;

namespace {

// The five ways a dialog can be dismissed. The access-code rows pair each one with the right code
// and expect the lock to open every time, so whether the lock opens depends on the typed text and
// not on which way the dialog was left.
enum class Close { Ok, Enter, Cancel, Escape, CloseBox };

// Types `code` into the access-code dialog when it opens and closes it the given way.
void AnswerAccessCode(const QString& code, Close close = Close::Ok) {
  // The lambda copies `code` and `close` because it runs later, once the dialog is up, after
  // AnswerAccessCode has already returned. Capturing them by reference would leave it reading
  // locals that no longer exist.
  WhenModal<TPasswordDlg>([code, close](TPasswordDlg* dialog) {
    // Types the code as separate key events into the password field, which is the widget the
    // layout test shows holding focus when the dialog opens.
    QTest::keyClicks(dialog->Password, code);
    switch (close) {
      case Close::Ok:
        dialog->OKBtn->click();
        break;
      case Close::Enter:
        // Return in the password field goes to the default button; the layout test checks that
        // OKBtn is that default.
        QTest::keyClick(dialog->Password, Qt::Key_Return);
        break;
      case Close::Cancel:
        dialog->CancelBtn->click();
        break;
      case Close::Escape:
        // Escape, like Annuler and the close box, still counts as an answer. Per accessCode_data,
        // what is typed decides the result, not the way out.
        QTest::keyClick(dialog->Password, Qt::Key_Escape);
        break;
      case Close::CloseBox:
        // Closes the dialog the way the window's close box would, with no button pressed.
        dialog->close();
        break;
    }
  });
}

}  // namespace

// Lets QTest::addColumn<Close> and QFETCH carry the enum in data rows. The macro has to appear at
// global scope, after the type is complete.
Q_DECLARE_METATYPE(Close)

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test function and before each data row, so each one starts with fresh
  // windows and a fresh temporary settings folder.
  void init();
  // Destroys the windows and their temporary settings folder after each test or row, so no state
  // carries over to the next one.
  void cleanup() { fixture_.reset(); }

  void passwordDialogLayout();
  // Each _data slot feeds rows to the test of the same name, and QtTest runs that test once per
  // row.
  void accessCode_data();
  void accessCode();
  void eachCommandAsksAgain();
  void resistanceView();
  void correction_data();
  void correction();
  void wrongCodeChangesNothing();
  void correctionKeepsAFixedSpeed();
  void correctionOfAZeroDesiredFlowEndsInTheReset();
  void machineSettingIgnoresTheSession_data();
  void machineSettingIgnoresTheSession();
  void lockSettings_data();
  void lockSettings();
  void damagedSettingIsReportedByTheCommand();
  void hashValidity_data();
  void hashValidity();
  void deliveredCodeIsVorpik();
  void accessCodeCommand_data();
  void accessCodeCommand();
  void accessCodeCommandFileModes_data();
  void accessCodeCommandFileModes();
  void accessCodeCommandWithoutMemory();
  void accessCodeCommandRefusesALink();
  void accessCodeCommandRefusesALinkMadeWhileAsking();
  void accessCodeCommandForEveryoneWhateverTheUmask_data();
  void accessCodeCommandForEveryoneWhateverTheUmask();
  void accessCodeCommandRestoresTheTerminal();
  void aboutBoxIsMadeForEachUse();
  void helpShowsItsContents();
  void helpWithoutContents();
  void qtSpeaksFrench();

 private:
  // Held by pointer so init and cleanup can build and destroy a whole fixture, temporary folder
  // included, around every test.
  std::unique_ptr<WindowsFixture> fixture_;
  // Valid only between init and cleanup; at any other time the pointer is empty.
  WindowsFixture& f() { return *fixture_; }
  // Runs the same access-code check the teacher's commands use, with the fixture's own dialog and
  // lock, and returns whether the typed code opened the lock.
  bool Ask() { return AskAccessCode(f().windows->passwordDlg, f().windows->lock); }
};

void DialogsTest::init() {
  fixture_ = std::make_unique<WindowsFixture>();
  // Polls the event loop until the form's Tag reaches 1 before any test touches the window. The
  // zero-flow test later expects Tag back at 0 after its reset.
  QTRY_COMPARE(f().form().Tag, 1);
}

void DialogsTest::passwordDialogLayout() {
  TPasswordDlg& dialog = f().windows->passwordDlg;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialogue mot de passe"));
  // The fixed size, together with equal minimum and maximum sizes, means the dialog cannot be
  // resized.
  QCOMPARE(dialog.size(), QSize(233, 93));
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  QCOMPARE(dialog.Label1->text(), QStringLiteral("Veuillez saisir le mot de passe :"));
  QCOMPARE(dialog.Password->geometry(), QRect(8, 27, 217, 21));
  QCOMPARE(dialog.Password->echoMode(), QLineEdit::Password);
  QCOMPARE(dialog.OKBtn->geometry(), QRect(70, 59, 75, 25));
  QVERIFY(dialog.OKBtn->isDefault());
  QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("Annuler"));
  // Tab from the password field goes straight to OK.
  QCOMPARE(dialog.Password->nextInFocusChain(), dialog.OKBtn);
  // The dialog exists from start-up but stays hidden until a command asks for the code.
  QVERIFY(!dialog.isVisible());

  // Captured by reference because the lambda runs while Ask() is still blocked inside the dialog's
  // modal loop, and these locals outlive that loop.
  QWidget* focused = nullptr;
  QPoint centre;
  WhenModal<TPasswordDlg>([&focused, &centre](TPasswordDlg* open) {
    focused = QApplication::focusWidget();
    centre = open->frameGeometry().center();
    open->CancelBtn->click();
  });
  // Annuler with nothing typed leaves the lock shut.
  QVERIFY(!Ask());
  QCOMPARE(focused, dialog.Password);
  // Compares against the centre of the screen area left free by panels, not the centre of the
  // whole screen.
  const QPoint screen = f().form().screen()->availableGeometry().center();
  QVERIFY((centre - screen).manhattanLength() <= 2);  // centred on the screen, frame included
}

// The rows show an exact comparison of the typed text: a capital letter, a leading or trailing
// space, or one letter missing each refuse the code, while all five ways of closing accept the
// right one.
void DialogsTest::accessCode_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<Close>("close");
  QTest::addColumn<bool>("opens");
  QTest::newRow("right code, OK") << "vorpik" << Close::Ok << true;
  QTest::newRow("right code, Enter") << "vorpik" << Close::Enter << true;
  QTest::newRow("right code, Annuler") << "vorpik" << Close::Cancel << true;
  QTest::newRow("right code, Escape") << "vorpik" << Close::Escape << true;
  QTest::newRow("right code, close box") << "vorpik" << Close::CloseBox << true;
  QTest::newRow("nothing typed") << "" << Close::Ok << false;
  QTest::newRow("a capital letter") << "Vorpik" << Close::Ok << false;
  QTest::newRow("a space before") << " vorpik" << Close::Ok << false;
  QTest::newRow("a space after") << "vorpik " << Close::Ok << false;
  QTest::newRow("too short") << "vorpi" << Close::Ok << false;
}

void DialogsTest::accessCode() {
  QFETCH(QString, typed);
  QFETCH(Close, close);
  QFETCH(bool, opens);
  AnswerAccessCode(typed, close);
  // Each row queues its answer and then asks once.
  QCOMPARE(Ask(), opens);
  QVERIFY(f().windows->passwordDlg.Password->text().isEmpty());  // blank next time
}

// A success is not remembered: the very next request opens the dialog again, and an empty answer
// then fails.
void DialogsTest::eachCommandAsksAgain() {
  AnswerAccessCode("vorpik");
  QVERIFY(Ask());
  AnswerAccessCode("");
  QVERIFY(!Ask());
}

// The resistance view is shown and hidden through the access code. With a wrong code, the entry
// stays unchecked and the circuit spinners stay hidden.
void DialogsTest::resistanceView() {
  QAction* view = f().Entry("M_Resistancesdesrseaux");
  AnswerAccessCode("faux");
  view->trigger();
  QVERIFY(!view->isChecked());
  QVERIFY(!f().Spinner("Resistance1")->isVisible());

  // With the right code, all five resistance spinners and their labels appear.
  AnswerAccessCode("vorpik");
  view->trigger();
  QVERIFY(view->isChecked());
  for (int k = 1; k <= 5; ++k) {
    QVERIFY(f().Spinner(QStringLiteral("Resistance%1").arg(k))->isVisible());
    QVERIFY(f().form().findChild<FormLabel*>(QStringLiteral("E_resistance%1").arg(k))->isVisible());
  }
  // Raises circuit 3's setting by one step, to the 2 checked after the view is hidden again.
  f().Spinner("Resistance3")->stepBy(+1);
  // Hiding the view also asks for the code.
  AnswerAccessCode("vorpik");
  view->trigger();
  QVERIFY(!view->isChecked());
  QVERIFY(!f().Spinner("Resistance3")->isVisible());
  QCOMPARE(f().Text("E_resistance3"), QStringLiteral("2"));  // the setting stays in force
  // The model keeps the new resistance even though its spinner is no longer visible.
  QCOMPARE(f().form().model().CircuitResistance[3], 2.0);
}

// Each row gives a desired flow for all five circuits and what the correction must produce. For
// 100 l/h, valves 1 to 5 end at 2,07 to 4,00 turns, the shut-off head at 134, and every circuit at
// 95 l/h.
void DialogsTest::correction_data() {
  QTest::addColumn<QString>("desired");
  QTest::addColumn<QStringList>("openings");
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("flow");
  QTest::newRow("100 l/h") << "100" << QStringList{"2,07", "2,58", "3,19", "3,77", "4,00"} << "134"
                           << "95";
  QTest::newRow("50 l/h") << "50" << QStringList{"1,91", "2,25", "2,58", "2,79", "2,86"} << "36"
                          << "48";
}

void DialogsTest::correction() {
  QFETCH(QString, desired);
  QFETCH(QStringList, openings);
  QFETCH(QString, head);
  QFETCH(QString, flow);
  // The desired flows are labels, so the test sets their text directly rather than through any
  // control.
  for (int k = 1; k <= 5; ++k)
    f().form().findChild<FormLabel*>(QStringLiteral("DebitVoulu%1").arg(k))->setText(desired);
  f().Spinner("vanne0")->stepBy(-1);  // earlier settings have no influence
  // Moves the pump head off its start value; the correction must replace it with the head of the
  // row.
  f().Spinner("Hpompe")->stepBy(+1);
  AnswerAccessCode("vorpik", Close::Cancel);  // the right code, even closed with Annuler
  f().Entry("M_Correction")->trigger();
  for (int k = 1; k <= 5; ++k) {
    QCOMPARE(f().Text(QStringLiteral("Posvanne%1").arg(k)), openings[k - 1]);
    // A spinner's position is the opening in hundredths of a turn: "2,07" with the comma removed
    // gives 207.
    QCOMPARE(f().Spinner(QStringLiteral("vanne%1").arg(k))->position(), QString(openings[k - 1]).remove(',').toInt());
    QCOMPARE(f().Text(QStringLiteral("debit%1").arg(k)), flow);
  }
  // Valve 0 always ends fully open, at 4,00 turns and position 400, even though the test closed it
  // a step beforehand.
  QCOMPARE(f().Text("Posvanne0"), QStringLiteral("4,00"));
  QCOMPARE(f().Spinner("vanne0")->position(), 400);
  QCOMPARE(f().Text("HMnul"), head);
  QCOMPARE(f().Spinner("Hpompe")->position(), head.toInt());
  // The head is written in three places that must agree: the label, the spinner and the model.
  QCOMPARE(f().form().model().ShutoffHead, head.toInt());
  // The totals are checked only for the 100 l/h row: 475 l/h through the pump, a real head of 121,
  // 16 W, and circuit 3 at 95 %.
  if (desired == "100") {
    QCOMPARE(f().Text("debit0"), QStringLiteral("475"));
    QCOMPARE(f().Text("Hmreelle"), QStringLiteral("121"));
    QCOMPARE(f().Text("PuissancePompe"), QStringLiteral("16 Watts"));
    QCOMPARE(f().Text("Pourcent3"), QStringLiteral("95 %"));
  }
}

// One step down moves valve 2 from 400 to 395. A refused code must leave it at 3,95, so no part of
// the correction, not even its reset, has run.
void DialogsTest::wrongCodeChangesNothing() {
  f().Spinner("vanne2")->stepBy(-1);
  AnswerAccessCode("mauvais");
  f().Entry("M_Correction")->trigger();
  QCOMPARE(f().Text("Posvanne2"), QStringLiteral("3,95"));  // not even the reset ran
  QCOMPARE(f().Spinner("vanne2")->position(), 395);
}

// RadioButton2 selects a fixed speed. After the correction it stays selected and the head spinner
// stays disabled, yet the head still moves to 134, the value the 100 l/h row reaches.
void DialogsTest::correctionKeepsAFixedSpeed() {
  QTest::mouseClick(f().form().findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
  AnswerAccessCode("vorpik");
  f().Entry("M_Correction")->trigger();
  QVERIFY(f().form().findChild<QRadioButton*>("RadioButton2")->isChecked());
  QVERIFY(!f().Spinner("Hpompe")->isEnabled());
  QCOMPARE(f().Spinner("Hpompe")->position(), 134);
  QCOMPARE(f().Text("HMnul"), QStringLiteral("134"));
}

// A desired flow of 0 in circuit 3 makes the correction divide by zero. The error box must appear,
// and afterwards everything is back at the reset: every valve at 4,00, the head at 100, and Tag at
// 0.
void DialogsTest::correctionOfAZeroDesiredFlowEndsInTheReset() {
  f().form().findChild<FormLabel*>("DebitVoulu3")->setText("0");
  // Moves valve 1 to 2,00 in both the spinner and the label, so the test can see the reset put it
  // back.
  f().Spinner("vanne1")->setPosition(200);
  f().form().findChild<FormLabel*>("Posvanne1")->setText("2,00");
  ErrorBoxSeen error;
  AnswerAccessCode("vorpik");
  // Queued before the trigger, because both the code dialog and the error box open inside the call
  // to trigger.
  AnswerErrorBox(error);
  f().Entry("M_Correction")->trigger();
  // Polls until the error box has been answered, since it may be shown after the command itself
  // returns.
  QTRY_VERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("Division par zéro en virgule flottante."));
  for (int k = 0; k <= 5; ++k) QCOMPARE(f().Text(QStringLiteral("Posvanne%1").arg(k)), QStringLiteral("4,00"));
  QCOMPARE(f().Spinner("vanne1")->position(), 400);
  QCOMPARE(f().Text("HMnul"), QStringLiteral("100"));
  QCOMPARE(f().form().Tag, 0);
}

namespace {

// The states a settings file can be in.
enum class Setting { Absent, Code, Unreadable, NotIni, BadHash, Directory, DisplayOnly };

// Truncate replaces anything already in the file. A failed open records the failure and leaves
// only this helper; the calling test keeps running.
void WriteFile(const QString& file, const QByteArray& contents) {
  QFile out(file);
  QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(contents);
}

// Creates the file's folder first, so every state, a missing file included, sits under a folder
// that exists. Codes are hashed at the minimum cost to keep the tests fast.
void MakeSetting(const QString& file, Setting state, const QString& code) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  switch (state) {
    case Setting::Absent:
      return;
    // A folder stands where the settings file should be.
    case Setting::Directory:
      QDir().mkpath(file);
      return;
    // The section header is never closed, so the file is not valid INI.
    case Setting::NotIni:
      WriteFile(file, "[AccessCode\nHash=x\n");
      return;
    // Valid INI that holds only a display setting and no access-code key.
    case Setting::DisplayOnly:
      WriteFile(file, "[Affichage]\nZoom=150\n");
      return;
    // The key is present, but its value is not a hash.
    case Setting::BadHash:
      WriteFile(file, "[AccessCode]\nHash=garbage\n");
      return;
    case Setting::Code:
    case Setting::Unreadable: {
      {
        // The inner scope destroys QSettings, which writes the file, before the permissions are
        // changed below.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(kAccessCodeSettingKey, QString::fromStdString(HashAccessCode(code, HashCost::Minimum)));
      }
      // Leaves only the owner's write bit, so the file cannot be read. Root reads it anyway, which
      // is why lockSettings drops to another user for this state.
      if (state == Setting::Unreadable) QFile::setPermissions(file, QFileDevice::WriteOwner);
      return;
    }
  }
}

}  // namespace

// Lets Setting travel in data rows, like Close above.
Q_DECLARE_METATYPE(Setting)

// The machine's file is where the build put it, whatever the session's variables say: a
// student who empties XDG_CONFIG_DIRS must not fall through to the delivered code.
void DialogsTest::machineSettingIgnoresTheSession_data() {
  QTest::addColumn<QByteArray>("configDirs");  // XDG_CONFIG_DIRS; empty: unset
  QTest::addColumn<QByteArray>("dataDir");     // ORMELAGE_DATA_DIR; empty: unset
  // Each row points the session's variables elsewhere or clears them; in every case the machine's
  // file and the installed files must stay the ones chosen at build time.
  QTest::newRow("another folder") << QByteArray("/nonexistent") << QByteArray("/tmp/eleve");
  QTest::newRow("another folder first") << QByteArray("/etc/xdg/xdg-ubuntu:/etc/xdg") << QByteArray();
  QTest::newRow("unset") << QByteArray() << QByteArray();
}

void DialogsTest::machineSettingIgnoresTheSession() {
  QFETCH(QByteArray, configDirs);
  QFETCH(QByteArray, dataDir);
  // Saved so the variables can be restored as soon as the locations have been computed, before any
  // check can fail.
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_DIRS");
  const QByteArray savedData = qgetenv("ORMELAGE_DATA_DIR");
  const auto set = [](const char* name, const QByteArray& value) {
    if (value.isEmpty()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  };
  set("XDG_CONFIG_DIRS", configDirs);
  set("ORMELAGE_DATA_DIR", dataDir);
  // The only call that sees the altered environment; the variables are restored right after it.
  const AccessCodeLocations locations = AccessCodeLocations::Default();
  set("XDG_CONFIG_DIRS", savedConfig);
  set("ORMELAGE_DATA_DIR", savedData);
  // The machine's file is a build constant that the variables cannot move.
  QCOMPARE(locations.machine, QStringLiteral(ORMELAGE_MACHINE_SETTINGS));
  QVERIFY(!locations.installed.isEmpty());
  // Even with ORMELAGE_DATA_DIR pointing at /tmp/eleve, no installed location lies under that
  // folder.
  for (const QString& file : locations.installed) QVERIFY2(!file.startsWith("/tmp/eleve"), qPrintable(file));
  // The last installed location to be tried is the data folder fixed at build time.
  QCOMPARE(locations.installed.last(), QStringLiteral(ORMELAGE_DATA_DIR "/ormelage.ini"));
}

// The rows give the order of precedence: the machine's code ("maitre") over the user's ("eleve")
// over the installed one ("vorpik"). A user file holding only a zoom falls through to the
// installed code, but a broken file at the first level present shuts the lock with an error
// instead of falling through, as in "user bad hash".
void DialogsTest::lockSettings_data() {
  QTest::addColumn<Setting>("machine");
  QTest::addColumn<Setting>("user");
  QTest::addColumn<Setting>("installed");
  QTest::addColumn<QString>("opens");  // the code that opens the lock; empty when shut
  QTest::addColumn<QString>("error");  // what the error box says, the file left out

  // An empty code: no code opens the lock in this row.
  const QString shut;
  QTest::newRow("no file at all") << Setting::Absent << Setting::Absent << Setting::Absent << shut
                                  << "Aucun réglage du code d'accès n'est installé : les commandes de l'enseignant "
                                     "restent verrouillées.";
  QTest::newRow("installed only") << Setting::Absent << Setting::Absent << Setting::Code << "vorpik" << QString();
  QTest::newRow("user only") << Setting::Absent << Setting::Code << Setting::Code << "eleve" << QString();
  QTest::newRow("user's zoom only") << Setting::Absent << Setting::DisplayOnly << Setting::Code << "vorpik"
                                    << QString();
  QTest::newRow("machine only") << Setting::Code << Setting::Absent << Setting::Code << "maitre" << QString();
  QTest::newRow("machine over user") << Setting::Code << Setting::Code << Setting::Code << "maitre" << QString();
  QTest::newRow("machine unreadable") << Setting::Unreadable << Setting::Code << Setting::Code << shut
                                      << "Le réglage du code d'accès est illisible : %1 (permission refusée).";
  QTest::newRow("machine not INI") << Setting::NotIni << Setting::Code << Setting::Code << shut
                                   << "Le réglage du code d'accès n'est pas un fichier de réglages valide : %1.";
  QTest::newRow("machine bad hash") << Setting::BadHash << Setting::Code << Setting::Code << shut
                                    << "Le code d'accès enregistré est endommagé : %1.";
  QTest::newRow("machine is a folder") << Setting::Directory << Setting::Code << Setting::Code << shut
                                       << "Le réglage du code d'accès est illisible : %1 (c'est un dossier).";
  QTest::newRow("user bad hash") << Setting::Absent << Setting::BadHash << Setting::Code << shut
                                 << "Le code d'accès enregistré est endommagé : %1.";
}

void DialogsTest::lockSettings() {
  QFETCH(Setting, machine);
  QFETCH(Setting, user);
  QFETCH(Setting, installed);
  QFETCH(QString, opens);
  QFETCH(QString, error);
  // A new folder for each row, so no earlier row's files remain.
  QTemporaryDir folder;
  const AccessCodeLocations locations{folder.filePath("etc/ormelage.ini"),
                                      folder.filePath("home/ormelage.ini"),
                                      {folder.filePath("share/ormelage.ini")}};
  MakeSetting(locations.machine, machine, "maitre");
  MakeSetting(locations.user, user, "eleve");
  MakeSetting(locations.installed.first(), installed, "vorpik");
  // The lock is built from these three locations, not from the fixture's.
  const AccessCodeLock lock(locations);

  if (!error.isEmpty()) {
    // In the rows that expect an error, the broken file is the machine's whenever it exists, and
    // otherwise the user's. The row with no file at all has no path in its message.
    const QString file = machine != Setting::Absent ? locations.machine : locations.user;
    QString said;
    try {
      // Root access is dropped only for the unreadable row. Leaving the try block, by an exception
      // or not, destroys the guard and restores root before the catch body runs.
      std::optional<AsAnotherUser> student;
      if (machine == Setting::Unreadable) student.emplace();
      // No answer is queued, so the check must throw before any dialog opens. If it does not
      // throw, `said` stays empty and the comparison fails.
      AskAccessCode(f().windows->passwordDlg, lock);
    } catch (const AccessCodeError& failure) {
      said = QString::fromUtf8(failure.what());
    }
    // The path is filled in only where the message has a place for it.
    QCOMPARE(said, error.contains("%1") ? error.arg(file) : error);
    return;
  }
  // Each of the three codes is tried, and only the one in the row opens the lock.
  for (const QString& code : {QStringLiteral("maitre"), QStringLiteral("eleve"), QStringLiteral("vorpik")}) {
    AnswerAccessCode(code);
    QCOMPARE(AskAccessCode(f().windows->passwordDlg, lock), code == opens);
  }
}

// The teacher's command says why the lock stays shut, and changes nothing.
void DialogsTest::damagedSettingIsReportedByTheCommand() {
  // The fixture stores its code in this file at the user's location, so a garbage hash here breaks
  // the fixture's own lock.
  const QFile out(f().settingsDir.filePath("ormelage.ini"));
  WriteFile(out.fileName(), "[AccessCode]\nHash=garbage\n");
  // Valve 2 goes to 3,95, so the test can see the correction did not run.
  f().Spinner("vanne2")->stepBy(-1);
  ErrorBoxSeen error;
  AnswerErrorBox(error);
  f().Entry("M_Correction")->trigger();
  QTRY_VERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("Le code d'accès enregistré est endommagé : %1.").arg(out.fileName()));
  QCOMPARE(f().Text("Posvanne2"), QStringLiteral("3,95"));

  // Repaired while the program runs: the next use reads it again.
  {
    // A valid hash is written while the program runs; the next command must read the file afresh
    // and open the lock.
    QSettings settings(out.fileName(), QSettings::IniFormat);
    settings.setValue(kAccessCodeSettingKey, QString::fromStdString(HashAccessCode("vorpik", HashCost::Minimum)));
  }
  AnswerAccessCode("vorpik");
  f().Entry("M_Correction")->trigger();
  // 2,58 is valve 2's opening in the 100 l/h row, so the correction has now run.
  QCOMPARE(f().Text("Posvanne2"), QStringLiteral("2,58"));
}

// All the rows share the same salt and hash and change only the header. m is memory in KiB and t
// the number of passes. 65536 KiB with 2 passes and 1 GiB with 4 passes are accepted; 4 GiB of
// memory, 4000 passes, the argon2i variant, a cut-off string, garbage and an empty string are
// refused.
void DialogsTest::hashValidity_data() {
  QTest::addColumn<QByteArray>("hash");
  QTest::addColumn<bool>("valid");
  const QByteArray salt = "J2Ea8VTeTf4et2tZBVB+Nw$VC3dQjqyAESt30uZQ3fyAS0/dWpR5uXIawl1V5bqlJQ";
  QTest::newRow("delivered") << "$argon2id$v=19$m=65536,t=2,p=1$" + salt << true;
  QTest::newRow("sensitive limits") << "$argon2id$v=19$m=1048576,t=4,p=1$" + salt << true;
  QTest::newRow("4 GiB of memory") << "$argon2id$v=19$m=4194304,t=2,p=1$" + salt << false;
  QTest::newRow("4000 passes") << "$argon2id$v=19$m=65536,t=4000,p=1$" + salt << false;
  QTest::newRow("argon2i") << "$argon2i$v=19$m=65536,t=2,p=1$" + salt << false;
  QTest::newRow("truncated") << QByteArray("$argon2id$v=19$m=65536,t=2,p=1$J2Ea8VTeTf4") << false;
  QTest::newRow("garbage") << QByteArray("garbage") << false;
  QTest::newRow("empty") << QByteArray() << false;
}

void DialogsTest::hashValidity() {
  QFETCH(QByteArray, hash);
  QFETCH(bool, valid);
  // Validity is judged from the string alone, with no code to compare against.
  QCOMPARE(IsValidAccessCodeHash(hash.toStdString()), valid);
}

// Reads the file shipped in the source tree, not any installed copy.
void DialogsTest::deliveredCodeIsVorpik() {
  const AccessCodeSetting delivered = ReadAccessCodeSetting(QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/ormelage.ini"));
  QVERIFY(delivered.error.isEmpty());
  QVERIFY(AccessCodeMatches(delivered.hash, "vorpik"));
  // The comparison is case-sensitive.
  QVERIFY(!AccessCodeMatches(delivered.hash, "VORPIK"));
}

namespace {

// Exit is -1 until the command reports its own code.
struct CommandRun {
  int exit = -1;
  QString out;
  QString err;
};

// The umask is set in the child between fork and exec, so the test process keeps its own. 022 is
// the usual default.
CommandRun RunAccessCodeCommand(const QStringList& arguments, const QByteArray& input, int umask = 022) {
  QProcess command;
  command.setChildProcessModifier([umask] { ::umask(static_cast<mode_t>(umask)); });
  command.start(QStringLiteral(ORMELAGE_ACCESS_CODE_COMMAND), arguments);
  // Closing stdin gives the command end-of-file; the "nothing at all" row depends on it, and every
  // other row needs it to end input after its last line.
  command.write(input);
  command.closeWriteChannel();
  // Waits at most 30 s. The result is not checked here, so a command that hangs shows up as a
  // wrong exit code or missing text.
  command.waitForFinished(30000);
  return {command.exitCode(), QString::fromUtf8(command.readAllStandardOutput()),
          QString::fromUtf8(command.readAllStandardError())};
}

}  // namespace

// Both lines must match, with LF or CRLF endings and the last line end optional. The code must not
// be empty, must hold no control character, must have at least 6 characters counted as letters,
// not bytes ("élève" is 5 letters in 7 UTF-8 bytes), and must not be all digits.
void DialogsTest::accessCodeCommand_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<int>("exit");
  QTest::addColumn<QString>("said");
  QTest::newRow("two lines alike") << QByteArray("nouveau\nnouveau\n") << 0 << "Code d'accès enregistré";
  QTest::newRow("Windows line ends") << QByteArray("nouveau\r\nnouveau\r\n") << 0 << "Code d'accès enregistré";
  QTest::newRow("last line without end") << QByteArray("nouveau\nnouveau") << 0 << "Code d'accès enregistré";
  QTest::newRow("two codes differ") << QByteArray("nouveau\nautre\n") << 1 << "les deux codes diffèrent";
  QTest::newRow("empty") << QByteArray("\n\n") << 1 << "le code est vide";
  QTest::newRow("empty with CR") << QByteArray("\r\n\r\n") << 1 << "le code est vide";
  QTest::newRow("a tab inside") << QByteArray("nou\tveau\nnou\tveau\n") << 1 << "caractère de contrôle";
  QTest::newRow("five letters") << QByteArray("court\ncourt\n") << 1 << "au moins 6 caractères";
  QTest::newRow("five accented letters, seven bytes") << QByteArray("élève\nélève\n") << 1 << "au moins 6 caractères";
  QTest::newRow("digits only") << QByteArray("12345678\n12345678\n") << 1 << "seulement de chiffres";
  QTest::newRow("nothing at all") << QByteArray() << 1 << "aucun code lu";
}

void DialogsTest::accessCodeCommand() {
  QFETCH(QByteArray, input);
  QFETCH(int, exit);
  QFETCH(QString, said);
  QTemporaryDir folder;
  const QString file = folder.filePath("ormelage.ini");
  const CommandRun run = RunAccessCodeCommand({"--file", file}, input);
  QCOMPARE(run.exit, exit);
  // The expected text is searched for in both output streams together; on failure, both are
  // printed.
  QVERIFY2((run.out + run.err).contains(said), qPrintable(run.out + run.err));
  if (exit != 0) {
    // A refused code leaves no file behind.
    QVERIFY(!QFileInfo::exists(file));
    return;
  }
  QFile written(file);
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray contents = written.readAll();
  // Only the Argon2id hash is stored, never the plain code.
  QVERIFY(contents.contains("$argon2id$"));
  QVERIFY(!contents.contains("nouveau"));
  const AccessCodeSetting setting = ReadAccessCodeSetting(file);
  QVERIFY(setting.error.isEmpty());
  QVERIFY(AccessCodeMatches(setting.hash, "nouveau"));
  QVERIFY(!AccessCodeMatches(setting.hash, "vorpik"));
  QVERIFY(run.out.contains(QStringLiteral("ce n'est pas ce fichier qui décide")));  // a file of its own decides nothing
}

// The user's file is 0600 and the machine's file 0644, whatever the umask, whether 077 or 000.
void DialogsTest::accessCodeCommandFileModes_data() {
  QTest::addColumn<QStringList>("options");
  QTest::addColumn<int>("umask");
  QTest::addColumn<int>("mode");
  QTest::newRow("user's, umask 077") << QStringList{} << 077 << 0600;
  QTest::newRow("user's, umask 000") << QStringList{} << 000 << 0600;
  QTest::newRow("machine's, umask 077") << QStringList{"--system"} << 077 << 0644;
  QTest::newRow("machine's, umask 000") << QStringList{"--system"} << 000 << 0644;
}

void DialogsTest::accessCodeCommandFileModes() {
  QFETCH(QStringList, options);
  QFETCH(int, umask);
  QFETCH(int, mode);
  QTemporaryDir folder;
  // QTemporaryDir creates an owner-only folder. Here it is opened to others, because the machine's
  // file must be readable by everyone; a folder closed to others makes the command fail, as a
  // later test shows.
  QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
  const QString file = folder.filePath("ormelage.ini");
  const CommandRun run = RunAccessCodeCommand(options + QStringList{"--file", file}, "nouveau\nnouveau\n", umask);
  QCOMPARE(run.exit, 0);
  struct stat written {};
  QCOMPARE(::stat(QFile::encodeName(file).constData(), &written), 0);
  // 07777 keeps the permission and special bits and drops the file type.
  QCOMPARE(static_cast<int>(written.st_mode & 07777), mode);
}

// Out of memory for the hash: a French message, and the file untouched.
void DialogsTest::accessCodeCommandWithoutMemory() {
#if defined(__SANITIZE_ADDRESS__)
  QSKIP("AddressSanitizer cannot start under a memory limit");
#else
  QTemporaryDir folder;
  const QString file = folder.filePath("ormelage.ini");
  QProcess command;
  // The address-space limit applies only to the child, set between fork and exec.
  command.setChildProcessModifier([] {
    const rlimit limit{100000 * 1024, 100000 * 1024};  // ulimit -v 100000
    ::setrlimit(RLIMIT_AS, &limit);
  });
  command.start(QStringLiteral(ORMELAGE_ACCESS_CODE_COMMAND), {"--file", file});
  command.write("nouveau\nnouveau\n");
  command.closeWriteChannel();
  QVERIFY(command.waitForFinished(30000));
  // A normal exit, not a crash, when the hash cannot get its memory.
  QCOMPARE(command.exitStatus(), QProcess::NormalExit);
  QCOMPARE(command.exitCode(), 1);
  QCOMPARE(QString::fromUtf8(command.readAllStandardError()),
           QStringLiteral("ormelage-access-code : Mémoire insuffisante pour chiffrer le code d'accès ; rien n'est "
                          "changé.\n"));
  // The file is not created.
  QVERIFY(!QFileInfo::exists(file));
#endif
}

// A symbolic link already stands at the target and points to a file that does not exist. The
// command must refuse it and exit 1 without creating that file through the link.
void DialogsTest::accessCodeCommandRefusesALink() {
  QTemporaryDir folder;
  const QString elsewhere = folder.filePath("elsewhere.ini");
  const QString file = folder.filePath("ormelage.ini");
  QVERIFY(QFile::link(elsewhere, file));
  const CommandRun run = RunAccessCodeCommand({"--file", file}, "nouveau\nnouveau\n");
  QCOMPARE(run.exit, 1);
  QVERIFY(run.err.contains(QStringLiteral("lien symbolique")));
  QVERIFY(!QFileInfo::exists(elsewhere));
}

namespace {

// The command started on a terminal of its own, as a teacher runs it.
struct TerminalCommand {
  // The child's pid, or -1 when forkpty failed.
  pid_t child = -1;
  // The controlling side of the pseudo-terminal, from which the test reads the prompts and writes
  // the answers.
  int terminal = -1;

  // forkpty gives the child a new terminal as its controlling one. The child replaces itself with
  // the command and uses _exit(127) if exec fails, so it never runs the test process's own exit
  // handlers.
  explicit TerminalCommand(const QByteArray& file) {
    child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
      ::execl(ORMELAGE_ACCESS_CODE_COMMAND, ORMELAGE_ACCESS_CODE_COMMAND, "--file", file.constData(), nullptr);
      ::_exit(127);
    }
  }
  // What it shows until `expected` appears (or 20 s pass, however quiet it stays).
  QByteArray ReadUntil(const char* expected) const {
    // Everything read so far, kept so the caller can print it on failure.
    QByteArray shown;
    char buffer[256];
    QElapsedTimer waited;
    waited.start();
    // Stops when the text has been seen, after 20 s, or when the terminal reports end or error.
    while (!shown.contains(expected) && waited.elapsed() < 20000) {
      pollfd ready{terminal, POLLIN, 0};
      // Short 100 ms waits let the 20 s limit be checked even when the command prints nothing.
      if (::poll(&ready, 1, 100) <= 0) continue;
      const ssize_t n = ::read(terminal, buffer, sizeof buffer);
      if (n > 0) shown.append(buffer, n);
      if (n <= 0) break;  // the command has ended
    }
    return shown;
  }
};

}  // namespace

// Another user's link, made in a shared folder while the teacher types the code: root must
// not write through it.
void DialogsTest::accessCodeCommandRefusesALinkMadeWhileAsking() {
  // Both names are in a folder the test owns, standing in for a shared folder.
  QTemporaryDir folder;
  const QString elsewhere = folder.filePath("victime");
  const QString file = folder.filePath("ormelage.ini");
  TerminalCommand command(QFile::encodeName(file));
  QVERIFY(command.child > 0);
  // The command is started and has printed its first prompt before the link exists, so any check
  // it made at start-up finds no link.
  QVERIFY(command.ReadUntil("Nouveau code").contains("Nouveau code"));
  // The link appears between the prompt and the answer.
  QVERIFY(QFile::link(elsewhere, file));
  // Eight bytes: the code and its line end, typed as on a keyboard.
  QVERIFY(::write(command.terminal, "nouveau\n", 8) == 8);
  QVERIFY(command.ReadUntil("Confirmez").contains("Confirmez"));
  QVERIFY(::write(command.terminal, "nouveau\n", 8) == 8);
  // Matches an ASCII prefix of the final message, so the match does not depend on how é arrives.
  const QByteArray said = command.ReadUntil("rien n'est chang");
  int status = 0;
  // Collects the child's exit status before the terminal is closed.
  QCOMPARE(::waitpid(command.child, &status, 0), command.child);
  ::close(command.terminal);
  QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 1, said.constData());
  QVERIFY2(said.contains("lien symbolique"), said.constData());
  QVERIFY(!QFileInfo::exists(elsewhere));
  // The link is left as it was, and its target was never created.
  QVERIFY(QFileInfo(file).isSymLink());
}

// The machine's file is read by every user, whatever the umask of the teacher who set it,
// and a folder on its way that shuts others out is said, not hidden by a success.
void DialogsTest::accessCodeCommandForEveryoneWhateverTheUmask_data() {
  QTest::addColumn<int>("umask");
  QTest::addColumn<int>("closedFolder");  // the mode of an existing folder on the way; 0: none
  QTest::addColumn<int>("exit");
  // Restrictive umasks of 027 and 077 must still give 0755 folders and a 0644 file. An existing
  // etc folder at 0750 makes the command exit 1, yet the checks below show the folders and the
  // file are still written with these modes.
  QTest::newRow("umask 027") << 027 << 0 << 0;
  QTest::newRow("umask 077") << 077 << 0 << 0;
  QTest::newRow("a folder of 0750 on the way") << 022 << 0750 << 1;
}

void DialogsTest::accessCodeCommandForEveryoneWhateverTheUmask() {
  QFETCH(int, umask);
  QFETCH(int, closedFolder);
  QFETCH(int, exit);
  QTemporaryDir folder;
  // QTemporaryDir is owner-only, so it is opened to others first; otherwise the folder itself
  // would shut students out.
  QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
  const QString etc = folder.filePath("etc");
  if (closedFolder != 0) {
    QVERIFY(QDir().mkpath(etc));
    QVERIFY(::chmod(QFile::encodeName(etc).constData(), static_cast<mode_t>(closedFolder)) == 0);
  }
  // xdg and xdg/ormelage do not exist yet, so the command has to create them.
  const QString file = etc + "/xdg/ormelage/ormelage.ini";
  const CommandRun run = RunAccessCodeCommand({"--system", "--file", file}, "nouveau\nnouveau\n", umask);
  QCOMPARE(run.exit, exit);
  struct stat status {};
  // Each folder the command created is 0755 regardless of the umask.
  for (const QString& made : {etc + "/xdg", etc + "/xdg/ormelage"}) {
    QCOMPARE(::stat(QFile::encodeName(made).constData(), &status), 0);
    QCOMPARE(static_cast<int>(status.st_mode & 07777), 0755);
  }
  QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
  QCOMPARE(static_cast<int>(status.st_mode & 07777), 0644);
  if (closedFolder != 0) {
    // The message names the closed folder and its mode.
    QVERIFY2(run.err.contains(QStringLiteral("le dossier %1 leur est fermé (droits 0750)").arg(etc)),
             qPrintable(run.err));
    // A failed run must not also print the success sentence.
    QVERIFY(!run.out.contains(QStringLiteral("celui qui décide")));
    return;
  }
  // Read as a student would.
  AsAnotherUser student;
  // Read as a student would: when the tests run as root, this runs as nobody.
  const AccessCodeSetting setting = ReadAccessCodeSetting(file);
  QVERIFY2(setting.error.isEmpty(), qPrintable(setting.error));
  QVERIFY(AccessCodeMatches(setting.hash, "nouveau"));
}

// Ctrl+C at the hidden prompt of a terminal gives the terminal back with its echo.
void DialogsTest::accessCodeCommandRestoresTheTerminal() {
  QTemporaryDir folder;
  const QByteArray file = QFile::encodeName(folder.filePath("ormelage.ini"));
  int terminal = -1;
  // forkpty, as in TerminalCommand, so the command has its own terminal on which it can hide the
  // input.
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  QVERIFY(child >= 0);
  if (child == 0) {
    ::execl(ORMELAGE_ACCESS_CODE_COMMAND, ORMELAGE_ACCESS_CODE_COMMAND, "--file", file.constData(), nullptr);
    ::_exit(127);
  }
  QByteArray shown;
  char buffer[256];
  QElapsedTimer waited;
  waited.start();
  // Waits up to 20 s for the prompt; an end or error on the terminal stops the wait.
  while (!shown.contains("Nouveau code") && waited.elapsed() < 20000) {
    pollfd ready{terminal, POLLIN, 0};
    if (::poll(&ready, 1, 100) <= 0) continue;
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0) shown.append(buffer, n);
    if (n <= 0) break;
  }
  QVERIFY2(shown.contains("Nouveau code"), shown.constData());
  termios quiet{};
  // Polls until the command has turned echo off, so Ctrl+C arrives while the code is hidden.
  QTRY_VERIFY((::tcgetattr(terminal, &quiet) == 0 && (quiet.c_lflag & ECHO) == 0));
  QCOMPARE(::write(terminal, "\x03", 1), ssize_t{1});  // Ctrl+C, as typed
  int status = 0;
  QCOMPARE(::waitpid(child, &status, 0), child);
  // The command must die by SIGINT itself, not exit with a code.
  QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  termios after{};
  QCOMPARE(::tcgetattr(terminal, &after), 0);
  // Echo is back on the terminal the command leaves behind.
  QVERIFY((after.c_lflag & ECHO) != 0);
  ::close(terminal);
  // Interrupted before any code was confirmed, so no file was written.
  QVERIFY(!QFileInfo::exists(QFile::decodeName(file)));
}

// Opens the about box twice, once with OK and once with the close box. QPointer becomes null when
// its object is destroyed, which shows that each box is made for its own use.
void DialogsTest::aboutBoxIsMadeForEachUse() {
  QList<QPointer<TAboutBox>> boxes;
  QStringList seen;
  for (const bool closeBox : {false, true}) {
    WhenModal<TAboutBox>([&boxes, &seen, closeBox](TAboutBox* box) {
      boxes << box;
      seen << box->windowTitle() + "|" + box->ProductName->text() + "|" + box->Version->text() + "|" +
                  box->ExerciseText->text();
      QCOMPARE(box->size(), QSize(298, 168));
      QCOMPARE(box->OKButton->geometry(), QRect(111, 132, 75, 25));
      // The product name must fit within 149 pixels at the box's font.
      QVERIFY(box->ProductName->fontMetrics().horizontalAdvance(box->ProductName->text()) <= 149);
      QVERIFY(box->Version->fontMetrics().horizontalAdvance(box->Version->text()) < box->Version->width());
      // Centred on the free screen area to within 2 pixels, frame included.
      QVERIFY((box->frameGeometry().center() - box->screen()->availableGeometry().center()).manhattanLength() <= 2);
      // Panel1: a lowered outer bevel (grey above, white below) round a raised inner one.
      const QImage panel = box->Panel1->grab().toImage();
      // The bevel is sampled down the middle column: the top row must be darker than the row below
      // it, and the bottom row lighter than the row above it.
      const int middle = panel.width() / 2;
      QVERIFY(qGray(panel.pixel(middle, 0)) < qGray(panel.pixel(middle, 1)));
      QVERIFY(qGray(panel.pixel(middle, panel.height() - 1)) > qGray(panel.pixel(middle, panel.height() - 2)));
      if (closeBox) {
        box->close();
      } else {
        box->OKButton->click();
      }
    });
    // The trigger opens the box modally; the callback checks it and closes it before the trigger
    // returns.
    f().Entry("mapropos")->trigger();
  }
  QCOMPARE(boxes.size(), 2);
  QVERIFY(boxes[0].isNull() && boxes[1].isNull());  // each destroyed when it closed
  // Both uses show the same title, name, version and exercise text.
  QCOMPARE(seen[0], seen[1]);
  QCOMPARE(seen[0], QStringLiteral("A propos|Ormelage - équipe Ormelage|Version 1.01|Dans cet exercice vous devez "
                                   "équilibrer les differents réseaux afin d'obtenir 50 l/h dans chacun des circuits"));
  QVERIFY(f().windows->aboutBox.isHidden());  // the one made at start-up is never shown
}

// Pointing the data folder at the source tree lets the help be found without installing the
// program.
void DialogsTest::helpShowsItsContents() {
  qputenv("ORMELAGE_DATA_DIR", QByteArray(ORMELAGE_SOURCE_DATA_DIR));
  f().Entry("M_aide")->trigger();
  QCOMPARE(HelpFile(), QStringLiteral("ormelage.HLP"));
  auto* viewer = f().form().findChild<QTextBrowser*>("HelpViewer");
  QVERIFY(viewer != nullptr);
  QVERIFY(viewer->isVisible());
  QVERIFY(viewer->isWindow());
  // The viewer is its own window and is not modal, so the main window stays usable while it is
  // open.
  QVERIFY(!viewer->isModal());
  QVERIFY(viewer->toPlainText().contains(QStringLiteral("équilibrage")));

  // A help that is found nowhere (whether or not the program is installed on this machine):
  // the viewer says so itself, in the same window.
  RunCommand([this] { ShowHelpContents(QStringLiteral("absente.HLP"), &f().form()); });
  // Asking again reuses the same viewer: there is still exactly one child named HelpViewer.
  QCOMPARE(f().form().findChildren<QTextBrowser*>("HelpViewer").size(), 1);
  QVERIFY(viewer->toPlainText().contains(QStringLiteral("« absente.HLP » est introuvable")));
  // Clears the data folder again so later tests look in the usual places.
  qunsetenv("ORMELAGE_DATA_DIR");
}

void DialogsTest::helpWithoutContents() {
  ErrorBoxSeen error;
  AnswerErrorBox(error);
  // With no file name at all, an error box appears instead of the viewer.
  RunCommand([this] { ShowHelpContents(QString(), &f().form()); });
  // Checked straight away, with no waiting: the box has already been answered when the command
  // returns.
  QVERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("Impossible de trouver une table des matières."));
}

// Once Qt's own translations are loaded, two strings from Qt's catalogue must come back in French.
void DialogsTest::qtSpeaksFrench() {
  QVERIFY(LoadQtTranslations());
  QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

// Creates the application object and runs every private slot in turn, with init and cleanup around
// each test or data row.
QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
