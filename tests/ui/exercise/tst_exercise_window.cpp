// SPDX-License-Identifier: GPL-3.0-or-later
// Exercise files in the exercise window: opening one sets exactly what a teacher's own steps
// and typing would, a refused one changes nothing, saving writes what the window holds behind
// the lock, and the report is one A4 page whose text is the window's.
#include <QAction>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "result_labels.h"
#include "system_limits.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/exercise/report.h"
#include "ui/exercise_commands/exercise_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/start_up/start_up.h"
#include "ui/windows/windows.h"
#include "window_screen.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

// Example exercises are read from the source tree's data folder, fixed at build time, so the tests
// open the example files themselves.
QString Example(const QString& name) { return QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/exercises/") + name; }

// Answers the statement shown when an exercise opens, keeping what it said.
void AnswerStatement(QString& said) {
  // The handler is registered before the call that shows the dialog, as every use in this file
  // does, since that call returns only once the dialog is answered. The kept text is the title, a
  // line break and the statement as plain text, which opensAsTheTeacherWouldSetIt compares.
  WhenModal<TStatementDlg>([&said](TStatementDlg* dialog) {
    said = dialog->findChild<QLabel*>("Title")->text() + '\n' +
           dialog->findChild<QTextBrowser*>("Statement")->toPlainText();
    // Accepting lets the opening go on.
    dialog->accept();
  });
}

// Answers the next file dialog with `file`, or cancels it when `file` is empty; keeps the
// dialog's title and the name it offered.
void AnswerFileDialog(const QString& file, QString* title = nullptr, QString* offered = nullptr) {
  WhenModal<QFileDialog>([file, title, offered](QFileDialog* dialog) {
    if (title != nullptr) *title = dialog->windowTitle();
    // The name is read before selectFile, so it is the one the dialog proposed and not the one the
    // test chooses.
    if (offered != nullptr) *offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    // An empty file cancels the dialog, so callers can test what follows when the user backs out.
    if (file.isEmpty()) return dialog->reject();
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();  // with the dialog's own checks
  });
}

// Returns an empty text on a timeout after 30 seconds or a non-zero exit, so callers looking for
// words in the output fail instead of waiting.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that cannot be started also fails to finish, and likewise gives an empty text.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Each test gets a new window from init. folder_ lives for the whole run, so tests that reuse a
// name in it remove the old file first.
class ExerciseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void opensAsTheTeacherWouldSetIt_data();
  void opensAsTheTeacherWouldSetIt();
  void refusedFileChangesNothing_data();
  void refusedFileChangesNothing();
  void resetKeepsTheExercise();
  void savesWhatTheWindowHolds();
  void savingIsLockedAndAtomic();
  void menuEntriesAfterTheSpecifiedOnes();
  void dropOpensOneExercise();
  void reportIsTheWindowsTextsThenItsSteps();
  void reportFailureWritesNothing();
  void printsTheSamePage();
  void commandLineOpensTheExercise();
  void statementCentredAtItsShownSize();
  void applyingIsAllOrNothing();
  void openingStartsAFreshHistory();
  void correctionSavesAndOpensAgain_data();
  void correctionSavesAndOpensAgain();
  void savingRefusesAFlowOfZero();
  void fullDiskLeavesTheOldFile_data();
  void fullDiskLeavesTheOldFile();
  void textFromFilesIsPlain();
  void reportTitleKeepsToTwoLines();
  void reportListsTheSteps();
  void targetJudgedInTheWindowAndTheReport();
  void stepsTakeThePagesTheyNeed();
  void studentNamedBeforeTheFirstReport();
  void studentOfferedFromThePreferences();
  void reportOfferedInTheDocumentsWhenTheFolderIsGone();

 private:
  // Both helpers look the control up by object name in the current window, so they follow form_
  // when MakeWindow replaces it.
  UpDown* Spinner(const QString& name) const { return form_->findChild<UpDown*>(name); }
  QString Text(const QString& name) const { return form_->findChild<FormLabel*>(name)->text(); }
  void Open(const QString& file, QString* statement = nullptr);
  // "Enregistrer l'exercice" behind an open lock, the title and statement kept, into `file`.
  void Save(const QString& file);

  // The window with its exercise commands, which it owns.
  // A student is named, as the first report of a run would ask; tests of that question make
  // commands of their own.
  void MakeWindow() {
    // Assigning the unique pointer destroys any previous window before the new commands are made
    // on the new one.
    form_ = std::make_unique<TForm1>();
    commands_ = new ExerciseCommands(*form_);
    commands_->SetStudent({QStringLiteral("Jeanne Martin"), QStringLiteral("1re MFER")});
  }
  // The commands as a run starts them, with nobody named.
  void UnnamedCommands() {
    delete commands_;
    commands_ = new ExerciseCommands(*form_);
  }

  std::unique_ptr<TForm1> form_;
  ExerciseCommands* commands_ = nullptr;
  QTemporaryDir folder_;
};

void ExerciseWindowTest::initTestCase() {
  QVERIFY(folder_.isValid());
  // Points the program at the source data before any window is made.
  qputenv("ORMELAGE_DATA_DIR", ORMELAGE_SOURCE_DATA_DIR);
}

// Each test gets its own window, shown, exposed and with its Tag at 1 before anything touches it.
void ExerciseWindowTest::init() {
  MakeWindow();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  QTRY_COMPARE(form_->Tag, 1);
}

// Drops the window after each test, so the next init starts from a new form.
void ExerciseWindowTest::cleanup() { form_.reset(); }

void ExerciseWindowTest::Open(const QString& file, QString* statement) {
  QString said;
  // The answer is registered first because OpenExerciseFile shows the statement modally and
  // returns only once it is answered.
  AnswerStatement(said);
  commands_->OpenExerciseFile(file);
  if (statement != nullptr) *statement = said;
}

void ExerciseWindowTest::Save(const QString& file) {
  // Saving asks for the access code, and this prompt grants it.
  form_->AttachAccessCodePrompt([] { return true; });
  // The file dialog's answer is registered inside the details dialog's handler, so it is in place
  // before accepting the details leads on to the file dialog.
  WhenModal<TExerciseDetailsDlg>([file](TExerciseDetailsDlg* dialog) {
    WhenModal<QFileDialog>([file](QFileDialog* files) {
      files->selectFile(file);
      // done(Accepted) goes past QFileDialog's own checks, so the name is taken exactly as given.
      static_cast<QDialog*>(files)->done(QDialog::Accepted);
    });
    dialog->accept();
  });
  form_->findChild<QAction*>("M_Enregistrerexercice")->trigger();
}

// Each example with the title that its statement dialog and the window title must show.
void ExerciseWindowTest::opensAsTheTeacherWouldSetIt_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("title");
  QTest::newRow("built-in") << "exercice-de-base.ormelage"
                            << "Exercice de base : cinq circuits identiques";
  QTest::newRow("unequal resistances") << "resistances-inegales.ormelage"
                                       << "Circuits de résistances différentes";
  QTest::newRow("unequal flows") << "debits-inegaux.ormelage"
                                 << "Débits souhaités différents";
}

// The same window, brought to the file's values by the teacher's own steps (resistance
// arrows, typed desired flows, a speed button or the pump arrows, valve arrows), must show
// and hold exactly what opening the file gives.
void ExerciseWindowTest::opensAsTheTeacherWouldSetIt() {
  QFETCH(QString, file);
  QFETCH(QString, title);
  // The file is read directly to learn the values that must be reached by hand.
  const Exercise exercise = *ReadExerciseFile(Example(file)).exercise;

  // A second window set with the teacher's own controls, compared with form_ once form_ has opened
  // the file.
  TForm1 byHand;
  byHand.show();
  QVERIFY(QTest::qWaitForWindowExposed(&byHand));
  QTRY_COMPARE(byHand.Tag, 1);
  // Each resistance arrow is pressed up until its spinner reaches the file's value. The loop only
  // climbs, so the file's value must be at or above the spinner's start.
  for (int k = 1; k <= 5; ++k) {
    auto* spinner = byHand.findChild<UpDown*>(QStringLiteral("Resistance%1").arg(k));
    while (spinner->position() < exercise.resistance[k]) spinner->stepBy(+1);
  }
  for (int k = 1; k <= 5; ++k) {
    // Each flow goes through the input box as typed, with a decimal comma in place of the point.
    WhenModal<QWidget>([&](QWidget* box) {
      auto* edit = box->findChild<QLineEdit*>("Edit");
      edit->clear();
      QTest::keyClicks(edit, QString::number(exercise.desiredFlow[k]).replace('.', ','));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    // Clicking circuit k's desired flow opens the box answered just above.
    byHand.DebitVouluClick(k);
  }
  // Radio buttons count from 1, one more than the pump enum: 1 to 3 are the fixed speeds and 4 is
  // the variable pump.
  const int speed = static_cast<int>(*exercise.pump) + 1;
  byHand.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(speed))->click();
  auto* pump = byHand.findChild<UpDown*>("Hpompe");
  // The head the spinner must show is the file's for the variable pump, otherwise 100, 200 or 500
  // kPa for speeds 1 to 3. The spinner is then pressed up or down one step at a time until it
  // matches.
  const int head = speed == 4 ? exercise.variableHead : std::array{0, 100, 200, 500}[speed];
  while (pump->position() != head) pump->stepBy(pump->position() < head ? +1 : -1);
  // For the variable pump, the head spinner's click is also sent after the arrows, as the
  // teacher's own step would do.
  if (speed == 4) byHand.HpompeClick();
  // Each valve is stepped down from its start until it is at or below the file's opening in
  // hundredths. One step is 5 hundredths, so the examples' openings on 0.05-turn steps are met
  // exactly.
  for (int k = 0; k <= 5; ++k) {
    auto* valve = byHand.findChild<UpDown*>(QStringLiteral("vanne%1").arg(k));
    while (valve->position() > (*exercise.openings)[k]) valve->stepBy(-1);
  }

  QString statement;
  Open(Example(file), &statement);
  // The statement dialog shows the file's title, then its statement.
  QCOMPARE(statement, title + '\n' + exercise.statement);
  QCOMPARE(form_->windowTitle(), QStringLiteral("L'ormelage des réseaux — ") + title);
  // The same model first, then the same texts on screen.
  QVERIFY(form_->model() == byHand.model());
  QStringList handScreen = Screen(byHand);
  // The hand-set window keeps the plain program title, so it is given form_'s title and only the
  // controls' texts are compared.
  handScreen.replaceInStrings(QRegularExpression("^L'ormelage des réseaux$"), form_->windowTitle());
  // The list is sorted again because the changed entry may move, and Screen(*form_) is compared in
  // sorted order.
  handScreen.sort();
  QCOMPARE(Screen(*form_), handScreen);
  // Once an exercise is open, its statement can be shown again from the menu.
  QVERIFY(form_->findChild<QAction*>("M_Enonce")->isEnabled());
}

// Each row holds a file's content, empty for no file at all, and a part of the reason the error
// box must contain.
void ExerciseWindowTest::refusedFileChangesNothing_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("reason");
  QTest::newRow("not JSON") << QByteArray("résistances: 1, 2") << "ce n'est pas un fichier JSON valide (erreur ligne 1";
  QTest::newRow("resistance 0") << QByteArray(R"({"version": 1, "titre": "", "enonce": "",
      "resistances": [1, 0, 1, 1, 1], "debits_souhaites": [100, 100, 100, 100, 100]})")
                                << "la résistance du circuit 2 doit être un entier de 1 à 100";
  // The sixth opening, 1.02, is off the 0.05 step, and index 5 is valve 5.
  QTest::newRow("opening off the step") << QByteArray(R"({"version": 1, "titre": "", "enonce": "",
      "resistances": [1, 1, 1, 1, 1], "debits_souhaites": [100, 100, 100, 100, 100],
      "ouvertures": [4, 4, 4, 4, 4, 1.02]})")
                                        << "l'ouverture de la vanne 5 doit aller de 0 à 4 tours";
  QTest::newRow("missing file") << QByteArray() << "il ne peut pas être lu";
}

void ExerciseWindowTest::refusedFileChangesNothing() {
  QFETCH(QByteArray, content);
  QFETCH(QString, reason);
  // One valve is lowered first, so a window that went back to its start would differ from the
  // snapshot.
  Spinner("vanne2")->stepBy(-1);
  const QString file = folder_.filePath(QStringLiteral("refusé.ormelage"));
  // folder_ is shared by the run, so a file left by an earlier row is removed, and the
  // missing-file row writes none.
  QFile::remove(file);
  if (!content.isEmpty()) {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
  }
  // Model and screen are taken after that change and before the opening, to be compared after the
  // refusal.
  const NetworkState before = form_->model();
  const QStringList screen = Screen(*form_);

  ErrorBoxSeen error;
  AnswerErrorBox(error);
  commands_->OpenExerciseFile(file);
  // The refusal is shown to the user with the path and the reason.
  QVERIFY(error.shown);
  QVERIFY2(error.text.startsWith(QStringLiteral("Le fichier d'exercice %1 est refusé").arg(file)),
           qPrintable(error.text));
  QVERIFY2(error.text.contains(reason), qPrintable(error.text));
  QVERIFY(form_->model() == before);
  QCOMPARE(Screen(*form_), screen);
  // No exercise is recorded as open, and the statement entry stays disabled.
  QVERIFY(!commands_->OpenedExercise());
  QVERIFY(!form_->findChild<QAction*>("M_Enonce")->isEnabled());
}

// An exercise found wrong only while it is applied leaves nothing of itself; and the JSON
// parser's own arithmetic (a number beyond 2^63, even in a note) is no fault of the exercise.
void ExerciseWindowTest::applyingIsAllOrNothing() {
  // The lowered valve makes any reset done by the failed apply visible.
  Spinner("vanne2")->stepBy(-1);
  const NetworkState before = form_->model();
  const QStringList screen = Screen(*form_);
  Exercise broken = *ReadExerciseFile(Example("resistances-inegales.ormelage")).exercise;
  broken.desiredFlow[4] = std::numeric_limits<double>::quiet_NaN();  // no text reads back as a number
  // ApplyExercise throws Error, and the checks that follow show that the throw left none of the
  // exercise's values set.
  QVERIFY_THROWS_EXCEPTION(Error, form_->ApplyExercise(broken));
  QVERIFY(form_->model() == before);
  QCOMPARE(Screen(*form_), screen);

  const QString file = folder_.filePath(QStringLiteral("note.ormelage"));
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The note holds 2^63, one past the largest 64-bit integer. The rest of the file is valid,
    // with resistance 9 in every circuit.
    out.write(R"({"version": 1, "titre": "Grand nombre", "enonce": "", "_note": 9223372036854775808,
                  "resistances": [9, 9, 9, 9, 9], "debits_souhaites": [100, 100, 100, 100, 100]})");
  }
  // Watches for any error box while in scope, so an unexpected refusal fails the test with its
  // text.
  const ErrorBoxWatch watch;
  Open(file);
  QVERIFY2(!watch.seen.shown, qPrintable(watch.seen.text));
  // The file was applied: its resistance and its title are shown.
  QCOMPARE(Text("E_resistance5"), QStringLiteral("9"));
  QCOMPARE(form_->windowTitle(), QStringLiteral("L'ormelage des réseaux — Grand nombre"));
}

// The student's steps before an exercise are not taken back into it; what the file set is
// logged as the file's doing.
void ExerciseWindowTest::openingStartsAFreshHistory() {
  std::vector<InputChange> log;
  // Every change to an input is logged with its cause and its command.
  form_->AddChangeLog([&log](const InputChange& change) { log.push_back(change); });
  // A click at (7, 17) on a valve spinner lowers it by one step, as reportListsTheSteps also does.
  QTest::mouseClick(Spinner("vanne1"), Qt::LeftButton, {}, QPoint(7, 17));
  QCOMPARE(form_->history().count(), 1);
  // The log is cleared so that only the file's own changes remain to be checked.
  log.clear();
  Open(Example("debits-inegaux.ormelage"));
  // Opening empties the history, so the student's step cannot be undone into the exercise, and
  // Undo is disabled.
  QCOMPARE(form_->history().count(), 0);
  QVERIFY(!form_->findChild<QAction*>("M_Annuler")->isEnabled());
  const auto flow1 = std::find_if(log.begin(), log.end(), [](const InputChange& c) {
    return c.input == InputChange::Input::DesiredFlow && c.index == 1;
  });
  QVERIFY(flow1 != log.end());
  // Circuit 1's 150 l/h comes from the file.
  QCOMPARE(flow1->to, QStringLiteral("150"));
  QCOMPARE(flow1->cause, InputChange::Cause::ExerciseFile);
  // The command is the file's name without its folder.
  QCOMPARE(flow1->command, QStringLiteral("debits-inegaux.ormelage"));
  // Every change logged during the opening is credited to the file.
  for (const InputChange& change : log) QCOMPARE(change.cause, InputChange::Cause::ExerciseFile);
}

// The Correction leaves openings off the spinners' steps (one above 4 turns with its spinner
// at 400) and, under a fixed speed, a head of its own: all of it is saved and opens again.
void ExerciseWindowTest::correctionSavesAndOpensAgain_data() {
  QTest::addColumn<QString>("file");       // empty: the built-in exercise, no file
  QTest::addColumn<QStringList>("flows");  // typed before the Correction; empty: the file's
  // The built-in exercise with 200 l/h typed in each circuit, then the three example files with
  // their own flows.
  QTest::newRow("built-in, at 200 l/h") << QString() << QStringList{"200", "200", "200", "200", "200"};
  QTest::newRow("built-in file") << "exercice-de-base.ormelage" << QStringList{};
  QTest::newRow("unequal resistances, speed 2") << "resistances-inegales.ormelage" << QStringList{};
  QTest::newRow("unequal flows") << "debits-inegaux.ormelage" << QStringList{};
}

void ExerciseWindowTest::correctionSavesAndOpensAgain() {
  QFETCH(QString, file);
  QFETCH(QStringList, flows);
  // With no file, the built-in exercise the window starts with is the one corrected.
  if (!file.isEmpty()) Open(Example(file));
  for (int k = 1; k <= flows.size(); ++k) {
    // Each circuit's box is answered with its typed flow and confirmed with Return.
    WhenModal<QWidget>([typed = flows[k - 1]](QWidget* box) {
      auto* edit = box->findChild<QLineEdit*>("Edit");
      edit->setText(typed);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    form_->DebitVouluClick(k);
  }
  // The Correction also asks for the access code.
  form_->AttachAccessCodePrompt([] { return true; });
  form_->findChild<QAction*>("M_Correction")->trigger();
  // The model after the Correction, to be compared with the reopened file.
  const NetworkState corrected = form_->model();
  const QString saved = folder_.filePath(QStringLiteral("corrigé.ormelage"));
  // A file from an earlier row is removed, so the existence check below sees this row's save.
  QFile::remove(saved);
  Save(saved);
  QVERIFY(QFile::exists(saved));
  const QStringList screen = Screen(*form_);

  // A new window with new commands, so nothing of the corrected window carries over to the
  // reopening.
  MakeWindow();
  form_->show();
  QTRY_COMPARE(form_->Tag, 1);
  const ErrorBoxWatch watch;
  Open(saved);
  QVERIFY2(!watch.seen.shown, qPrintable(watch.seen.text));
  // The reopened file gives the same model, screen and head, including openings that lie off the
  // spinners' steps.
  QVERIFY(form_->model() == corrected);
  QCOMPARE(Screen(*form_), screen);
  QCOMPARE(form_->model().ShutoffHead, corrected.ShutoffHead);
  // Applied again, the Correction finds nothing to change, and was still used.
  QVERIFY(!commands_->CorrectionUsed());
  form_->AttachAccessCodePrompt([] { return true; });
  form_->findChild<QAction*>("M_Correction")->trigger();
  QCOMPARE(Screen(*form_), screen);
  // Having found nothing to change, the Correction adds no step to the history.
  QCOMPARE(form_->history().count(), 0);
  QVERIFY(commands_->CorrectionUsed());
  // The reset takes the head from the spinner, which holds the Correction's head too.
  form_->findChild<QAction*>("M_RAZ")->trigger();
  QCOMPARE(form_->model().ShutoffHead, corrected.ShutoffHead);
}

// The input box takes 0 l/h; an exercise cannot be handed out with it.
void ExerciseWindowTest::savingRefusesAFlowOfZero() {
  // The box is answered with 0, which it accepts.
  WhenModal<QWidget>([](QWidget* box) {
    auto* edit = box->findChild<QLineEdit*>("Edit");
    edit->setText(QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  ErrorBoxSeen percentage;  // the percentage divides by it
  AnswerErrorBox(percentage);
  // A click on circuit 3's label opens its desired-flow box.
  emit form_->findChild<FormLabel*>("E_Ti3")->clicked();
  // The check waits, since the percentage's error box comes as the window handles the change.
  QTRY_VERIFY(percentage.shown);
  QCOMPARE(Text("DebitVoulu3"), QStringLiteral("0"));
  const QString file = folder_.filePath(QStringLiteral("nul.ormelage"));
  ErrorBoxSeen error;
  // The error box's answer is set inside the details dialog's handler, because the refusal comes
  // once the details are accepted and before any file is chosen.
  WhenModal<TExerciseDetailsDlg>([&error](TExerciseDetailsDlg* dialog) {
    AnswerErrorBox(error);
    dialog->accept();
  });
  form_->AttachAccessCodePrompt([] { return true; });
  form_->findChild<QAction*>("M_Enregistrerexercice")->trigger();
  QVERIFY(error.shown);
  // The message names the circuit and says that nothing was saved.
  QCOMPARE(error.text, QStringLiteral("Le débit souhaité du circuit 3 est de 0 l/h : un exercice demande un débit "
                                      "positif dans chaque circuit ; l'exercice n'est pas enregistré."));
  // No file dialog answer was registered, so nothing may exist at the path.
  QVERIFY(!QFile::exists(file));
}

namespace {
// The five kinds of write tried against a full disk; the meta-type declaration lets Written be a
// QTest column.
enum class Written { Exercise, Report, PrintedToFile, Zoom, Work };
}
Q_DECLARE_METATYPE(Written)

// A disk that fills up while a file is written: the old file stays whole and the user is told.
void ExerciseWindowTest::fullDiskLeavesTheOldFile_data() {
  QTest::addColumn<Written>("written");
  QTest::addColumn<QString>("said");
  // Each message is matched at its start, with %1 as the file; the zoom's reason after "(" is left
  // open.
  QTest::newRow("exercise") << Written::Exercise
                            << "L'exercice ne peut pas être enregistré dans %1 : fichier trop grand";
  QTest::newRow("report") << Written::Report << "Le compte rendu ne peut pas être écrit dans %1 : fichier trop grand";
  QTest::newRow("printed to a file") << Written::PrintedToFile
                                     << "Le compte rendu ne peut pas être écrit dans %1 : fichier trop grand";
  QTest::newRow("zoom preference") << Written::Zoom << "Le zoom ne peut pas être retenu dans %1 (";
  QTest::newRow("student's work") << Written::Work
                                  << "Le travail ne peut pas être enregistré dans %1 : fichier trop grand";
}

void ExerciseWindowTest::fullDiskLeavesTheOldFile() {
  QFETCH(Written, written);
  QFETCH(QString, said);
  // A folder of its own, so the file count at the end sees only this test's files.
  QTemporaryDir folder;
  const QString file = folder.filePath(written == Written::Exercise || written == Written::Work ? "ancien.ormelage"
                                       : written == Written::Zoom                               ? "preferences.ini"
                                                                                                : "ancien.pdf");
  // The old content is INI-shaped, so the same old file also serves as the preferences for the
  // zoom row.
  const QByteArray old = "[Affichage]\nZoom=100\n; ancien fichier, qui doit rester entier\n";
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(old);
  }
  // Kept to check that a failed exercise save does not put the new title on the window.
  const QString title = form_->windowTitle();
  ErrorBoxSeen error;
  std::unique_ptr<Windows> windows;
  {
    // The limit of 10 bytes past the old file's size holds while full is in scope, and the inner
    // block ends it before the checks read the file back.
    const FileSizeLimit full(old.size() + 10);
    switch (written) {
      case Written::Exercise:
        WhenModal<TExerciseDetailsDlg>([&](TExerciseDetailsDlg* dialog) {
          WhenModal<QFileDialog>([&](QFileDialog* files) {
            // The error box follows the choice of file, so its answer is registered inside the
            // file dialog's handler.
            AnswerErrorBox(error);
            files->selectFile(file);
            static_cast<QDialog*>(files)->done(QDialog::Accepted);
          });
          // A new title, so a save that went through would show in the window title.
          dialog->findChild<QLineEdit*>("E_Titre")->setText(QStringLiteral("Nouveau titre"));
          dialog->accept();
        });
        form_->AttachAccessCodePrompt([] { return true; });
        form_->findChild<QAction*>("M_Enregistrerexercice")->trigger();
        break;
      case Written::Report:
        WhenModal<QFileDialog>([&](QFileDialog* files) {
          AnswerErrorBox(error);
          files->selectFile(file);
          static_cast<QDialog*>(files)->done(QDialog::Accepted);
        });
        form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
        break;
      case Written::PrintedToFile:
        WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
          AnswerErrorBox(error);
          // The print dialog is turned to a PDF at the old file's path.
          dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
          dialog->printer()->setOutputFileName(file);
          dialog->done(QDialog::Accepted);
        });
        form_->findChild<QAction*>("M_Imprimer")->trigger();
        break;
      case Written::Work:
        WhenModal<QFileDialog>([&](QFileDialog* files) {
          AnswerErrorBox(error);
          files->selectFile(file);
          static_cast<QDialog*>(files)->done(QDialog::Accepted);
        });
        form_->findChild<QAction*>("M_Enregistrertravail")->trigger();
        break;
      case Written::Zoom:
        // For the zoom row form_ is dropped and a Windows is made with its preferences at the old
        // file; the final title check is then skipped.
        form_.reset();
        windows = std::make_unique<Windows>(AccessCodeLocations{folder.filePath("etc.ini"), {}, {}}, Preferences(file));
        AnswerErrorBox(error);
        // Zooming in makes the window write its preference.
        windows->form1.findChild<QAction*>("M_ZoomAvant")->trigger();
        break;
    }
  }
  QVERIFY(error.shown);
  QVERIFY2(error.text.startsWith(said.arg(file)), qPrintable(error.text));
  QFile in(file);
  QVERIFY(in.open(QIODevice::ReadOnly));
  // The old file reads back byte for byte.
  QCOMPARE(in.readAll(), old);
  // A single file in the folder: no temporary file remains beside the old one.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no scrap left beside it
  if (form_) QCOMPARE(form_->windowTitle(), title);
}

// Titles, statements and paths come from files and users: never read as markup.
void ExerciseWindowTest::textFromFilesIsPlain() {
  // Markup and an image tag in the title must be shown as the characters typed.
  const QString title = QStringLiteral("<b>Gras</b> <img src=\"/etc/hostname\">");
  const QString file = folder_.filePath(QStringLiteral("balises.ormelage"));
  {
    Exercise exercise;
    exercise.title = title;
    // 20000 letters in one word after the markup, to check the breaks offered in a long word.
    exercise.statement = QStringLiteral("<font color=red>rouge</font> ") + QString(20000, u'x');
    exercise.resistance = {0, 1, 1, 1, 1, 1};
    exercise.desiredFlow = {0, 100, 100, 100, 100, 100};
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(WriteExercise(exercise));
  }
  QString shownTitle, statement;
  // The format starts at AutoText, so the check below only passes if PlainText was set.
  Qt::TextFormat format = Qt::AutoText;
  WhenModal<TStatementDlg>([&](TStatementDlg* dialog) {
    auto* heading = dialog->findChild<QLabel*>("Title");
    shownTitle = heading->text();
    format = heading->textFormat();
    statement = dialog->findChild<QTextBrowser*>("Statement")->toPlainText();
    dialog->accept();
  });
  commands_->OpenExerciseFile(file);
  QCOMPARE(shownTitle, title);
  QCOMPARE(format, Qt::PlainText);
  QVERIFY(statement.startsWith(QStringLiteral("<font color=red>rouge</font> xxx")));
  // A long word offers a break at least every 80 characters: laid out whole, 900 KB of it
  // took more than a minute.
  int longest = 0;
  // Words are split at white space and at zero-width spaces (U+200B), the break points offered.
  for (const QString& word : statement.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]")))) {
    longest = std::max(longest, static_cast<int>(word.size()));
  }
  QVERIFY2(longest <= 80, qPrintable(QString::number(longest)));
  // With the zero-width spaces removed, the statement is exactly the file's: nothing else was
  // added or dropped.
  QCOMPARE(statement.remove(QChar(0x200B)), QStringLiteral("<font color=red>rouge</font> ") + QString(20000, u'x'));

  // A path holding a tag, for a file that does not exist; the refusal shows it as plain text.
  const QString tagged = folder_.filePath(QStringLiteral("<img src=x>.ormelage"));
  ErrorBoxSeen error;
  AnswerErrorBox(error);
  commands_->OpenExerciseFile(tagged);
  QVERIFY(error.shown);
  QCOMPARE(error.format, Qt::PlainText);
  QVERIFY(error.text.contains(tagged));
}

// However long the exercise's title, it keeps to two lines above the date and inside the page.
void ExerciseWindowTest::reportTitleKeepsToTwoLines() {
  // Report inputs from the window, with a title too wide for one line of the page.
  ReportInputs inputs = commands_->Report();
  inputs.exerciseTitle = QString(60, u'M') + QStringLiteral(" ") + QString(150, u'W');
  // A4 in points.
  const QSizeF page(595, 842);
  const std::vector<ReportItem> items = ComposeReport(inputs, page, form_->centralWidget()->size());
  const auto titleItem =
      std::find_if(items.begin(), items.end(), [&](const ReportItem& i) { return i.text == inputs.exerciseTitle; });
  QVERIFY(titleItem != items.end());
  QCOMPARE(titleItem->lines, 2);
  // The student line follows the title directly, and the date comes next.
  QCOMPARE((titleItem + 1)->text, QStringLiteral("Élève : Jeanne Martin — Classe : 1re MFER"));
  const ReportItem& date = *(titleItem + 2);
  QVERIFY(date.text.startsWith(QStringLiteral("Compte rendu du")));
  QVERIFY(date.place.top() >= titleItem->place.bottom());

  QImage image(page.toSize(), QImage::Format_RGB32);
  // 72 dots per inch, so the items' places in points are pixels in the image.
  image.setDotsPerMeterX(qRound(72 / 0.0254));  // one pixel a point
  image.setDotsPerMeterY(qRound(72 / 0.0254));
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintReport(painter, items, inputs, *form_->centralWidget());
  painter.end();
  // The title's band, rounded out to whole pixels.
  const QRect band = titleItem->place.toAlignedRect();
  // Ink is counted inside the band, to its right, and on the row just under it.
  int inkRight = 0, inkInside = 0, inkBelow = 0;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // White pixels are skipped; ink more than one pixel right of the band would be title text
      // running past its place.
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      (x > band.right() + 1 ? inkRight : inkInside)++;
    }
  }
  for (int x = 0; x < image.width(); ++x) {
    // Any ink on the row just below the band would be a third line, or text spilling down toward
    // the date.
    if (image.pixel(x, band.bottom() + 1) != qRgb(255, 255, 255)) ++inkBelow;
  }
  // Some ink inside the band shows that the title was drawn at all.
  QVERIFY(inkInside > 0);
  QCOMPARE(inkRight, 0);
  QCOMPARE(inkBelow, 0);
}

// R.A.Z opens every valve again and keeps the exercise's resistances, flows and pump, a
// fixed speed's head included.
void ExerciseWindowTest::resetKeepsTheExercise() {
  Open(Example("resistances-inegales.ormelage"));
  const NetworkState opened = form_->model();
  // One valve is turned, so the reset has something to undo.
  Spinner("vanne3")->stepBy(-1);
  form_->findChild<QAction*>("M_RAZ")->trigger();
  QVERIFY(form_->model() == opened);
  // The example's fixed speed 2 keeps its 200 kPa head.
  QCOMPARE(form_->model().ShutoffHead, 200);
  // Resistance 5 stays at the example's 40.
  QCOMPARE(Text("E_resistance5"), QStringLiteral("40"));
}

// The teacher unlocks, names the exercise and chooses the file; the file holds the window's
// values and opens again to the same window.
void ExerciseWindowTest::savesWhatTheWindowHolds() {
  Open(Example("debits-inegaux.ormelage"));
  // Valve 1 goes down to 3.95 turns and the head up from 150 to 151 kPa; both are checked in the
  // saved file.
  Spinner("vanne1")->stepBy(-1);
  Spinner("Hpompe")->stepBy(+1);
  const QString file = folder_.filePath(QStringLiteral("mon exercice"));  // the extension is added
  int asked = 0;
  // Counts the prompts; the comma expression returns true after counting.
  form_->AttachAccessCodePrompt([&asked] { return ++asked, true; });
  QString dialogTitle, offered;
  WhenModal<TExerciseDetailsDlg>([&](TExerciseDetailsDlg* dialog) {
    // The details dialog starts from the open exercise's title.
    QCOMPARE(dialog->title(), QStringLiteral("Débits souhaités différents"));
    auto* title = dialog->findChild<QLineEdit*>("E_Titre");
    title->setText(QStringLiteral("  Équilibre 1/2 à 151 kPa "));  // kept without the spaces around
    dialog->findChild<QPlainTextEdit*>("E_Enonce")->setPlainText(QStringLiteral("Ligne 1\nLigne « 2 »"));
    // The file dialog's answer is set inside the details handler, so it is ready before OK leads
    // on to the file dialog.
    AnswerFileDialog(file, &dialogTitle, &offered);
    // OK is clicked as a user would click it, so the dialog's own handling of its button runs.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  form_->findChild<QAction*>("M_Enregistrerexercice")->trigger();
  // The code is asked for once for the whole save.
  QCOMPARE(asked, 1);
  QCOMPARE(dialogTitle, QStringLiteral("Enregistrer l'exercice"));
  // The slash in the title becomes a hyphen in the offered name, and the extension is added.
  QCOMPARE(offered, QStringLiteral("Équilibre 1-2 à 151 kPa.ormelage"));  // no folder from the title
  // The window title keeps the slash and drops the spaces around the title.
  QCOMPARE(form_->windowTitle(), QStringLiteral("L'ormelage des réseaux — Équilibre 1/2 à 151 kPa"));

  const ExerciseReading saved = ReadExerciseFile(file + ".ormelage");
  QVERIFY2(saved.exercise, qPrintable(saved.error));
  QCOMPARE(saved.exercise->statement, QStringLiteral("Ligne 1\nLigne « 2 »"));
  QCOMPARE(saved.exercise->variableHead, 151);
  // Valve 1's 395 hundredths is the 3.95 set above.
  QCOMPARE((*saved.exercise->openings)[1], 395);
  const NetworkState held = form_->model();
  const QStringList screen = Screen(*form_);

  // Reopened in a new window, the file gives the same model and the same screen.
  MakeWindow();
  form_->show();
  QTRY_COMPARE(form_->Tag, 1);
  Open(file + ".ormelage");
  QVERIFY(form_->model() == held);
  QCOMPARE(Screen(*form_), screen);
}

void ExerciseWindowTest::savingIsLockedAndAtomic() {
  // A wrong code: no dialog, no file.
  const QStringList files = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  // The prompt refuses, so saving stops before any dialog.
  form_->AttachAccessCodePrompt([] { return false; });
  form_->findChild<QAction*>("M_Enregistrerexercice")->trigger();
  QCOMPARE(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);

  // A place that cannot be written (a folder of that name): said, and nothing changed there.
  const QString blocked = folder_.filePath(QStringLiteral("dossier.ormelage"));
  // A folder takes the file's name, so writing there fails.
  QVERIFY(QDir().mkpath(blocked));
  form_->AttachAccessCodePrompt([] { return true; });
  ErrorBoxSeen error;
  WhenModal<TExerciseDetailsDlg>([&](TExerciseDetailsDlg* dialog) {
    WhenModal<QFileDialog>([&](QFileDialog* files) {
      AnswerErrorBox(error);
      // Past the dialog's own checks: the program is handed a name it cannot write.
      files->selectFile(blocked);
      static_cast<QDialog*>(files)->done(QDialog::Accepted);
    });
    dialog->accept();
  });
  form_->findChild<QAction*>("M_Enregistrerexercice")->trigger();
  QVERIFY(error.shown);
  QVERIFY2(error.text.startsWith(QStringLiteral("L'exercice ne peut pas être enregistré dans %1").arg(blocked)),
           qPrintable(error.text));
  // The message ends by saying that no file was changed.
  QVERIFY2(error.text.endsWith(QStringLiteral("aucun fichier n'a été changé.")), qPrintable(error.text));
  // The folder is still there, as it was.
  QVERIFY(QFileInfo(blocked).isDir());
  // A failed save leaves no exercise recorded as open.
  QVERIFY(!commands_->OpenedExercise());
}

void ExerciseWindowTest::menuEntriesAfterTheSpecifiedOnes() {
  QStringList fichier, aide;
  for (QAction* entry : form_->findChild<QMenu*>("M_Fichier")->actions()) {
    // Separators are listed as "-", so their places are checked along with the entries.
    fichier << (entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
  }
  for (QAction* entry : form_->findChild<QMenu*>("M_Info")->actions()) aide << entry->objectName();
  // The File menu's order, separators included, followed by the Help menu's three entries.
  QCOMPARE(fichier, (QStringList{"M_RAZ", "M_Correction", "-", "M_Ouvrirexercice", "M_Enregistrerexercice",
                                 "M_Enregistrertravail", "M_Exportercompterendu", "M_Imprimer", "M_Eleve", "M_Bilan",
                                 "-", "M_Annuler", "M_Retablir", "-", "M_Quitter"}));
  QCOMPARE(aide, (QStringList{"M_aide", "M_Enonce", "mapropos"}));
  // The platform's standard Open, Save and Print shortcuts.
  QCOMPARE(form_->findChild<QAction*>("M_Ouvrirexercice")->shortcut(), QKeySequence(QKeySequence::Open));
  QCOMPARE(form_->findChild<QAction*>("M_Enregistrerexercice")->shortcut(), QKeySequence(QKeySequence::Save));
  QCOMPARE(form_->findChild<QAction*>("M_Imprimer")->shortcut(), QKeySequence(QKeySequence::Print));

  // Ctrl+O offers the exercise files, starting with the examples.
  QString filter, folder;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    filter = dialog->nameFilters().join(';');
    folder = dialog->directory().absolutePath();
    // The dialog is cancelled, since only its filter and starting folder are wanted.
    dialog->reject();
  });
  // Sent as a key sequence to the window, so the shortcut itself is tested and not only the
  // action.
  QTest::keySequence(form_.get(), QKeySequence::Open);
  QCOMPARE(filter, QStringLiteral("Exercices et travaux Ormelage (*.ormelage)"));
  // The dialog starts in the examples folder of the data set in initTestCase.
  QCOMPARE(folder, QDir(QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/exercises")).absolutePath());
}

void ExerciseWindowTest::dropOpensOneExercise() {
  // Sends a drag enter and, only if it is accepted, the drop. It returns false when the window
  // refuses the drag, which fails QVERIFY(drop(...)).
  const auto drop = [this](const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &dropped);
    return true;
  };
  // What cannot be opened is said, and nothing opens.
  const QList<std::pair<QList<QUrl>, QString>> refused{
      {{QUrl::fromLocalFile(Example("../ormelage.ini"))},
       QStringLiteral("%1 n'est pas un fichier d'exercice (.ormelage) ; rien n'a été ouvert.")
           .arg(QUrl::fromLocalFile(Example("../ormelage.ini")).toLocalFile())},
      {{QUrl::fromLocalFile(Example("exercice-de-base.ormelage")),
        QUrl::fromLocalFile(Example("debits-inegaux.ormelage"))},
       QStringLiteral("Un seul exercice s'ouvre à la fois : 2 fichiers ont été déposés, aucun n'a été ouvert.")},
      {{QUrl("https://exemple.fr/exercice.ormelage")},
       QStringLiteral("https://exemple.fr/exercice.ormelage n'est pas un fichier de cet ordinateur : enregistrez-le "
                      "d'abord, puis ouvrez-le ; rien n'a été ouvert.")}};
  // Three refusals: a file without the exercise extension, two files at once, and a web address
  // instead of a local file. Each message names its reason and nothing is opened.
  for (const auto& [urls, said] : refused) {
    ErrorBoxSeen error;
    AnswerErrorBox(error);
    QVERIFY(drop(urls));
    // The check waits, since the error box may come after the drop returns.
    QTRY_VERIFY(error.shown);
    QCOMPARE(error.text, said);
    QVERIFY(!commands_->OpenedExercise());
  }
  QString statement;
  AnswerStatement(statement);
  // A single local exercise file opens and shows its statement.
  QVERIFY(drop({QUrl::fromLocalFile(Example("debits-inegaux.ormelage"))}));
  QTRY_VERIFY(commands_->OpenedExercise());
  QTRY_VERIFY(!statement.isEmpty());
  // Circuit 1's 150 l/h comes from the file.
  QCOMPARE(Text("DebitVoulu1"), QStringLiteral("150"));
}

// The PDF read back by poppler: an A4 page with the titles and every result and every input
// exactly as the window writes it, then a page with the one step made.
void ExerciseWindowTest::reportIsTheWindowsTextsThenItsSteps() {
  Open(Example("resistances-inegales.ormelage"));
  // One step, valve 4 from 4.00 to 3.95 turns, so the report gets a second page.
  Spinner("vanne4")->stepBy(-1);
  const QString file = folder_.filePath(QStringLiteral("compte rendu.pdf"));
  QString dialogTitle;
  AnswerFileDialog(file, &dialogTitle);
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  QCOMPARE(dialogTitle, QStringLiteral("Exporter le compte rendu (PDF)"));

  // An empty result from the poppler tools means the tool failed or is missing.
  const QString info = Run(QStringLiteral("pdfinfo"), {file});
  QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
  // A4 is 595 by 842 points; 841 is accepted too, with any fraction.
  QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)")),
           qPrintable(info));
  // -layout keeps each line's columns in order.
  const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
  // Ligatures ("ﬀ") read back as the letters they join.
  const QString words = text.normalized(QString::NormalizationForm_KC).simplified();
  // Setting ORMELAGE_KEEP_REPORT keeps a copy of the PDF to look at by eye.
  if (qEnvironmentVariableIsSet("ORMELAGE_KEEP_REPORT"))
    QFile::copy(file, qEnvironmentVariable("ORMELAGE_KEEP_REPORT"));
  QVERIFY(words.contains(QStringLiteral("L'ormelage des réseaux")));
  QVERIFY(words.contains(QStringLiteral("Circuits de résistances différentes")));
  QVERIFY(words.contains(QStringLiteral("Compte rendu du ")));
  // The operating-point line uses the same flow and head texts as the window's labels.
  QVERIFY(words.contains(
      QStringLiteral("Point de fonctionnement : %1 l/h ; %2 kPa").arg(Text("debit0"), Text("Hmreelle"))));
  // Every result label, every valve position, and each circuit's flow and resistance.
  QStringList shown = kResultLabels;
  for (int k = 0; k <= 5; ++k) shown << QStringLiteral("Posvanne%1").arg(k);
  for (int k = 1; k <= 5; ++k)
    shown << QStringLiteral("DebitVoulu%1").arg(k) << QStringLiteral("E_resistance%1").arg(k);
  for (const QString& name : shown) {
    // A hidden label is not on the page either, so it is skipped.
    if (!form_->findChild<FormLabel*>(name)->isVisible()) continue;
    // Compared with the label's text simplified, as the page's words are.
    QVERIFY2(words.contains(Text(name).simplified()), qPrintable(name + " = " + Text(name)));
  }
  QVERIFY(words.contains(QStringLiteral("3,95")));  // the valve just turned, in the picture and the table
  // The step line (number, time, then the change) is on the steps page.
  QVERIFY2(words.contains(QRegularExpression("1\\. \\d\\d:\\d\\d:\\d\\d Ouverture de la vanne 4 : 4,00 → 3,95")),
           qPrintable(words));
}

// Twelve changes, each a step of its own in the order made, whatever made it; the report
// says who, and how long it took.
void ExerciseWindowTest::reportListsTheSteps() {
  Open(Example("resistances-inegales.ormelage"));
  // A click at (7, 17) on a spinner lowers its valve by one 0.05-turn step.
  const auto lower = [this](const char* valve) {
    QTest::mouseClick(Spinner(valve), Qt::LeftButton, {}, QPoint(7, 17));
  };
  // Valve 2 is clicked twice as two presses, which gives two lines: 4,00 → 3,95 and 3,95 → 3,90.
  for (const char* valve : {"vanne1", "vanne2", "vanne3", "vanne4", "vanne5", "vanne0", "vanne2"}) lower(valve);
  // Going from the example's speed 2 to speed 3 changes the head with it, from 200 to 500 kPa, on
  // the same line.
  QTest::mouseClick(form_->findChild<QRadioButton*>("RadioButton3"), Qt::LeftButton);
  // Undo, Redo, R.A.Z and the Correction each make a line of their own that names its cause.
  form_->findChild<QAction*>("M_Annuler")->trigger();
  form_->findChild<QAction*>("M_Retablir")->trigger();
  form_->findChild<QAction*>("M_RAZ")->trigger();
  form_->AttachAccessCodePrompt([] { return true; });
  form_->findChild<QAction*>("M_Correction")->trigger();
  // Each expected text is a prefix, so the R.A.Z and Correction lines are checked only as far as
  // their texts go here.
  const QStringList expected{
      "Ouverture de la vanne 1 : 4,00 → 3,95",
      "Ouverture de la vanne 2 : 4,00 → 3,95",
      "Ouverture de la vanne 3 : 4,00 → 3,95",
      "Ouverture de la vanne 4 : 4,00 → 3,95",
      "Ouverture de la vanne 5 : 4,00 → 3,95",
      "Ouverture de la vanne principale : 4,00 → 3,95",
      "Ouverture de la vanne 2 : 3,95 → 3,90",
      "Pompe : Vitesse 2 → Vitesse 3 ; hauteur à débit nul : 200 → 500 kPa",
      "Annulé (vitesse 3) : pompe : Vitesse 3 → Vitesse 2 ; hauteur à débit nul : 500 → 200 kPa",
      "Rétabli (vitesse 3) : pompe : Vitesse 2 → Vitesse 3",
      "R.A.Z : ouverture de la vanne principale : 3,95 → 4,00 ; ouverture de la vanne 1 : 3,95 → 4,00",
      "Correction : ouverture de la vanne 1 : 4,00 → 1,",
  };
  const QStringList steps = commands_->Report().steps;
  QCOMPARE(steps.size(), expected.size());
  for (int n = 0; n < expected.size(); ++n) {
    // Anchored at the start, with the two spaces after the time that the report's steps list has.
    const QRegularExpression line(
        QStringLiteral("^%1\\. \\d\\d:\\d\\d:\\d\\d  %2").arg(n + 1).arg(QRegularExpression::escape(expected[n])));
    QVERIFY2(line.match(steps[n]).hasMatch(), qPrintable(steps[n]));
  }

  const QString file = folder_.filePath(QStringLiteral("étapes.pdf"));
  AnswerFileDialog(file);
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  // Read without -layout and simplified, so in the PDF the spaces after the time fold into one.
  const QString words = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
                            .normalized(QString::NormalizationForm_KC)
                            .simplified();
  QVERIFY2(words.contains(QStringLiteral("Élève : Jeanne Martin — Classe : 1re MFER")), qPrintable(words));
  QVERIFY2(words.contains(QStringLiteral("Temps passé : ")), qPrintable(words));
  qsizetype last = -1;
  // Each line must be found further on than the one before, so the page keeps the order in which
  // the steps were made.
  for (int n = 0; n < expected.size(); ++n) {
    const QRegularExpression line(
        QStringLiteral("%1\\. \\d\\d:\\d\\d:\\d\\d %2").arg(n + 1).arg(QRegularExpression::escape(expected[n])));
    const qsizetype at = words.indexOf(line);
    QVERIFY2(at > last, qPrintable(QStringLiteral("step %1 (%2) in %3").arg(n + 1).arg(expected[n], words)));
    last = at;
  }
}

void ExerciseWindowTest::reportFailureWritesNothing() {
  // A folder under the PDF's name makes the export fail.
  const QString blocked = folder_.filePath(QStringLiteral("dossier.pdf"));
  QVERIFY(QDir().mkpath(blocked));
  ErrorBoxSeen error;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    AnswerErrorBox(error);
    dialog->selectFile(blocked);
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
  });
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  QVERIFY(error.shown);
  QVERIFY2(error.text.startsWith(QStringLiteral("Le compte rendu ne peut pas être écrit dans %1").arg(blocked)),
           qPrintable(error.text));
  // The folder is still there, so the failed export replaced nothing.
  QVERIFY(QFileInfo(blocked).isDir());
}

// Ctrl+P opens the print dialog; printed to a file, it is the report's page.
void ExerciseWindowTest::printsTheSamePage() {
  const QString file = folder_.filePath(QStringLiteral("imprimé.pdf"));
  bool asked = false;
  QString job;
  // The dialog is only looked at, then cancelled.
  WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
    asked = true;
    job = dialog->printer()->docName();
    dialog->reject();
  });
  QTest::keySequence(form_.get(), QKeySequence::Print);
  QVERIFY(asked);
  QCOMPARE(job, QStringLiteral("Compte rendu — Jeanne Martin"));  // on a shared printer's queue
  // Once cancelled, nothing is printed to the file.
  QVERIFY(!QFile::exists(file));

  // The page is printed straight to a PDF through PrintReport, with no dialog.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  printer.setPageSize(QPageSize(QPageSize::A4));
  PrintReport(printer, commands_->Report(), *form_->centralWidget());
  const QString text = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
                           .normalized(QString::NormalizationForm_KC)
                           .simplified();
  QVERIFY(text.contains(QStringLiteral("L'ormelage des réseaux")));
  QVERIFY2(text.contains(QStringLiteral("Point de fonctionnement : %1 l/h").arg(Text("debit0"))), qPrintable(text));
  // No step was made in this test, so the report has one page.
  QVERIFY2(Run(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Pages:           1")), "not one page");
}

// The first report of a run asks who made it, once; the name and class are on the page, in
// the name offered for the file, and the question can be cancelled with nothing written.
// With a target, a line under the window says in marks and words whether each circuit
// reaches it, after every change; the report says the same, and that the Correction was
// used even once undone. Without one, the window keeps its size and shows no such line.
void ExerciseWindowTest::targetJudgedInTheWindowAndTheReport() {
  // The example has no target, so no verdict line exists.
  Open(Example("debits-inegaux.ormelage"));
  const QSize plain = form_->size();
  QVERIFY(form_->findChild<QLabel*>("E_Cible") == nullptr);

  QFile example(Example("debits-inegaux.ormelage"));
  QVERIFY(example.open(QIODevice::ReadOnly));
  QJsonObject json = QJsonDocument::fromJson(example.readAll()).object();
  // A target needs version 2, so the copy is raised to it and given a 10 % tolerance.
  json.insert("version", 2);
  json.insert("cible", QJsonObject{{"tolerance", 10}});
  const QString file = folder_.filePath(QStringLiteral("cible.ormelage"));
  QFile out(file);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(QJsonDocument(json).toJson());
  out.close();
  Open(file);
  auto* line = form_->findChild<QLabel*>("E_Cible");
  // The line is made and shown only now that a target is set, and it is plain text.
  QVERIFY(line != nullptr && line->isVisible());
  QCOMPARE(line->textFormat(), Qt::PlainText);
  // The band is 90–110 % for a 10 % tolerance, and the example's opening state misses it.
  QVERIFY2(line->text().startsWith(QStringLiteral("Cible 90–110 % : 1 ")), qPrintable(line->text()));
  QVERIFY2(line->text().endsWith(QStringLiteral("— hors cible")), qPrintable(line->text()));
  // The accessible name says the same in words, with each circuit's percentage as shown.
  QVERIFY2(
      line->accessibleName().contains(QStringLiteral("circuit 1 hors cible (%1)").arg(Text("Pourcent1").simplified())),
      qPrintable(line->accessibleName()));
  // At the window's text size, zoomed with it for a projector.
  QCOMPARE(line->font().pixelSize(), 11);
  // Twice the zoom gives twice the pixel size.
  form_->SetZoom(200);
  QCOMPARE(line->font().pixelSize(), 22);
  form_->SetZoom(100);
  QCOMPARE(line->font().pixelSize(), 11);
  // No control of the layout moved: the client area is where it was.
  QCOMPARE(form_->centralWidget()->geometry().topLeft(), QPoint(0, form_->menuBar()->height()));

  form_->AttachAccessCodePrompt([] { return true; });
  // The Correction changes the percentages, and the line is judged again at once.
  form_->findChild<QAction*>("M_Correction")->trigger();
  // Judged again after the change, on the percentages now shown.
  for (int k = 1; k <= 5; ++k) {
    const QRegularExpression circuit(
        QStringLiteral("circuit %1 (dans la cible|hors cible) \\(%2\\)")
            .arg(k)
            .arg(QRegularExpression::escape(Text(QStringLiteral("Pourcent%1").arg(k)).simplified())));
    QVERIFY2(line->accessibleName().contains(circuit), qPrintable(line->accessibleName()));
  }
  // Undoing the Correction brings back a result off target, yet the report still says it was used.
  form_->findChild<QAction*>("M_Annuler")->trigger();
  const ReportInputs report = commands_->Report();
  QVERIFY(report.correctionUsed);
  // The report's verdict is the line's own wording.
  QCOMPARE(report.verdict, line->accessibleName());
  QVERIFY(report.verdict.contains(QStringLiteral("équilibrage non atteint.")));

  // Opening an exercise without a target hides the line, forgets the Correction and gives the
  // window its plain size back.
  Open(Example("debits-inegaux.ormelage"));
  QVERIFY(!line->isVisible());
  QVERIFY(!commands_->Report().correctionUsed);
  QCOMPARE(form_->size(), plain);
}

// No steps, no page after the first; many, as many pages as they need, each step once, in
// order, inside the page.
void ExerciseWindowTest::stepsTakeThePagesTheyNeed() {
  // The report of a window in which no step was made.
  ReportInputs inputs = commands_->Report();
  const QSizeF page(595, 842);
  QVERIFY(ComposeStepsPages(inputs, page).empty());
  // A long statement and 150 steps, more than one page can hold.
  inputs.statement = QStringLiteral("Ligne 1\n") + QString(400, u'x');
  for (int n = 1; n <= 150; ++n) inputs.steps << QStringLiteral("%1. 10:00:00  Étape %1").arg(n);
  const std::vector<std::vector<ReportItem>> pages = ComposeStepsPages(inputs, page);
  // At least three pages.
  QVERIFY(pages.size() >= 3);
  QStringList listed;
  for (const std::vector<ReportItem>& items : pages) {
    // Every page starts with the "Démarche" heading.
    QVERIFY(items.front().text.startsWith(QStringLiteral("Démarche")));
    for (const ReportItem& item : items) {
      // Every item keeps a 40-point margin at the top and bottom of the page.
      QVERIFY(item.place.top() >= 40 && item.place.bottom() <= page.height() - 40);
      if (item.text.contains(QStringLiteral("Étape "))) listed << item.text;
    }
  }
  // Each step appears once and in order, none lost at a page break.
  QCOMPARE(listed, inputs.steps);
}

void ExerciseWindowTest::studentNamedBeforeTheFirstReport() {
  // Commands with nobody named, as a run starts.
  UnnamedCommands();
  Open(Example("resistances-inegales.ormelage"));
  const QString file = folder_.filePath(QStringLiteral("élève.pdf"));
  QFile::remove(file);

  // Cancelled: no file dialog follows (it would wait here for an answer), nobody is named.
  WhenModal<TStudentDlg>([](TStudentDlg* dialog) { dialog->reject(); });
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  // Cancelled: still nobody is named, and no file is written.
  QVERIFY(!commands_->CurrentStudent());
  QVERIFY(!QFile::exists(file));

  QString offered;
  bool okWithoutName = true;
  WhenModal<TStudentDlg>([&](TStudentDlg* dialog) {
    // OK starts disabled while no name is typed.
    okWithoutName = dialog->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Ok)->isEnabled();
    // The name is typed with extra spaces, and it is kept trimmed, with single spaces.
    dialog->findChild<QLineEdit*>("E_Nom")->setText(QStringLiteral("  Léa   Dubois "));
    dialog->findChild<QLineEdit*>("E_Classe")->setText(QStringLiteral("CAP MCS / 2"));
    // The file dialog follows the student dialog's acceptance, so its answer is set here.
    AnswerFileDialog(file, nullptr, &offered);
    dialog->accept();
  });
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  QVERIFY(!okWithoutName);
  // The offered name is the student, the exercise title and today's date in ISO form.
  QCOMPARE(offered, QStringLiteral("Léa Dubois - Circuits de résistances différentes - %1.pdf")
                        .arg(QDate::currentDate().toString(Qt::ISODate)));
  const QString words = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).simplified();
  // The page shows the trimmed name and the class exactly as typed, slash included.
  QVERIFY2(words.contains(QStringLiteral("Élève : Léa Dubois — Classe : CAP MCS / 2")), qPrintable(words));

  // Asked once a run: the second report goes straight to its file.
  bool asked = true;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    // True only if a student dialog exists when the file dialog shows.
    asked = form_->findChild<TStudentDlg*>() != nullptr;
    offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    dialog->reject();
  });
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  QVERIFY(!asked);
  // The offered name starts with the student named before.
  QVERIFY(offered.startsWith(QStringLiteral("Léa Dubois - ")));
}

// School accounts are shared: the last student is offered, not assumed, and what is typed is
// remembered for the next one.
void ExerciseWindowTest::studentOfferedFromThePreferences() {
  // Preferences in the run's temporary folder, with a last student already stored.
  const Preferences preferences(folder_.filePath(QStringLiteral("préférences.ini")));
  // An empty text means the preference was written.
  QVERIFY(preferences.SetLastStudent({QStringLiteral("Tom Petit"), QStringLiteral("BP MFER")}).isEmpty());
  UnnamedCommands();
  // Only commands given preferences offer the last student.
  commands_->AttachPreferences(preferences);
  QString name;
  QString group;
  WhenModal<TStudentDlg>([&](TStudentDlg* dialog) {
    name = dialog->findChild<QLineEdit*>("E_Nom")->text();
    group = dialog->findChild<QLineEdit*>("E_Classe")->text();
    dialog->findChild<QLineEdit*>("E_Nom")->setText(QStringLiteral("Inès Roy"));
    dialog->accept();
  });
  // The menu's student entry asks the question without a report.
  form_->findChild<QAction*>("M_Eleve")->trigger();
  QCOMPARE(name, QStringLiteral("Tom Petit"));
  QCOMPARE(group, QStringLiteral("BP MFER"));
  // The typed name replaces the offered one, and the offered class is kept.
  QCOMPARE(commands_->CurrentStudent()->name, QStringLiteral("Inès Roy"));
  // What was accepted is stored as the next last student.
  QCOMPARE(preferences.LastStudent(), (Student{QStringLiteral("Inès Roy"), QStringLiteral("BP MFER")}));
}

// An exercise's folder that cannot be written (here: gone) is not offered for the report.
void ExerciseWindowTest::reportOfferedInTheDocumentsWhenTheFolderIsGone() {
  // A folder of its own, so it can be removed while the window still refers to the exercise inside
  // it.
  QTemporaryDir shared;
  const QString exercise = shared.filePath(QStringLiteral("exercice.ormelage"));
  QVERIFY(QFile::copy(Example("exercice-de-base.ormelage"), exercise));
  Open(exercise);
  QString start;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    start = dialog->directory().absolutePath();
    dialog->reject();
  });
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  // The report is first offered in the exercise's folder.
  QCOMPARE(start, QDir(shared.path()).absolutePath());

  // The folder is removed, along with the exercise inside it.
  QVERIFY(shared.remove());
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    start = dialog->directory().absolutePath();
    dialog->reject();
  });
  form_->findChild<QAction*>("M_Exportercompterendu")->trigger();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The report is then offered in the user's documents folder, or the home folder when there is
  // none.
  QCOMPARE(start, QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath()).absolutePath());
}

void ExerciseWindowTest::commandLineOpensTheExercise() {
  // form_ is dropped, so only the windows that StartProgram makes take part.
  form_.reset();
  QString statement;
  AnswerStatement(statement);
  // The arguments are given as on a command line: the program name, then the exercise file.
  const RunningWindows windows =
      StartProgram({QStringLiteral("ormelage"), Example(QStringLiteral("debits-inegaux.ormelage"))},
                   AccessCodeLocations{folder_.filePath("etc.ini"), folder_.filePath("user.ini"), {}},
                   Preferences(folder_.filePath("preferences.ini")));
  // The check waits, since the statement may show only once the program's windows handle their
  // events.
  QTRY_VERIFY(!statement.isEmpty());
  QVERIFY(windows->exercise.OpenedExercise());
  // Circuit 4's 60 l/h and the 150 kPa head come from the example.
  QCOMPARE(windows->form1.findChild<FormLabel*>("DebitVoulu4")->text(), QStringLiteral("60"));
  QCOMPARE(windows->form1.model().ShutoffHead, 150);
}

// Sized by its layout before it is placed, so that its centre is the screen's.
void ExerciseWindowTest::statementCentredAtItsShownSize() {
  QPoint centre, screen;
  WhenModal<TStatementDlg>([&](TStatementDlg* dialog) {
    // The frame's centre, title bar included, is compared with the centre of the screen's
    // available area.
    centre = dialog->frameGeometry().center();
    screen = dialog->screen()->availableGeometry().center();
    dialog->accept();
  });
  commands_->OpenExerciseFile(Example("exercice-de-base.ormelage"));
  // Two pixels of rounding are allowed, summed over both axes.
  QVERIFY2((centre - screen).manhattanLength() <= 2,
           qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
}

// A full QApplication, since these tests show windows and dialogs.
QTEST_MAIN(ExerciseWindowTest)
#include "tst_exercise_window.moc"
