// SPDX-License-Identifier: GPL-3.0-or-later
// A student's work saved mid-session and opened again in another window, as on another
// account: every label, the model bit for bit, the controls, the undo history and the steps
// come back; a work file that fails a check changes nothing.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <map>
#include <memory>

#include <QPushButton>
#include <QTableWidget>

#include "modal.h"
#include "ui/class_summary/class_summary_window.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/exercise_commands/exercise_commands.h"
#include "ui/main_window/main_window.h"
#include "work_files.h"

using namespace ormelage;
using namespace ormelage::testing;

namespace {

// All a student sees and the program keeps of the exercise window.
struct Seen {
  // Labels keyed by object name, each holding the text the label has in its model, not only what
  // is painted.
  std::map<QString, QString> labels;
  // A copy of the model, compared with operator== in CompareSeen, so two windows must agree on
  // every value it holds.
  NetworkState model;
  // Spinner positions keyed by object name; `usable` below holds whether each spinner can be used.
  std::map<QString, int> spinners;
  std::map<QString, bool> usable;
  // Whether each radio button is checked, keyed by object name.
  std::map<QString, bool> speeds;
  // The undo history's entries in order, with `index` its current position, so a window that has
  // undone steps differs from one that has not.
  QStringList history;
  int index = 0;
};

// Takes a snapshot of the window before and after an operation, or in two windows, for CompareSeen
// to check field by field.
Seen Look(TForm1& form) {
  Seen seen;
  for (const FormLabel* label : form.findChildren<FormLabel*>()) {
    // Labels without an object name are left out, since they would all share the empty key and
    // overwrite one another.
    if (!label->objectName().isEmpty()) seen.labels[label->objectName()] = label->text();
  }
  seen.model = form.model();
  for (const UpDown* spinner : form.findChildren<UpDown*>()) {
    seen.spinners[spinner->objectName()] = spinner->position();
    seen.usable[spinner->objectName()] = spinner->isEnabled();
  }
  for (const QRadioButton* speed : form.findChildren<QRadioButton*>()) {
    seen.speeds[speed->objectName()] = speed->isChecked();
  }
  // Entries are read by position from 0 to count − 1; two windows agree only if both this list and
  // the index where undo stands are the same.
  for (int i = 0; i < form.history().count(); ++i) seen.history << form.history().text(i);
  seen.index = form.history().index();
  return seen;
}

// A failed check returns from this function, not from the test that called it, but still marks
// that test as failed.
void CompareSeen(const Seen& actual, const Seen& expected) {
  QCOMPARE(actual.labels, expected.labels);
  QVERIFY(actual.model == expected.model);
  QCOMPARE(actual.spinners, expected.spinners);
  QCOMPARE(actual.usable, expected.usable);
  QCOMPARE(actual.speeds, expected.speeds);
  QCOMPARE(actual.history, expected.history);
  QCOMPARE(actual.index, expected.index);
}

// Runs the external pdftotext tool, writing to standard output ("-"), and returns an empty string
// if it does not finish within 30 s or exits non-zero, so the callers' contains checks fail rather
// than read partial text. NFKC folds compatibility forms such as ligatures into plain letters, and
// simplified joins lines, so a phrase wrapped across lines still matches.
QString PdfText(const QString& file) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
}

}  // namespace

// The temporary folder and the exercise file written by initTestCase are shared by every test
// function; each test builds its own windows.
class StudentWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void savedMidSessionOpensExactly();
  void refusedWorkChangesNothing_data();
  void refusedWorkChangesNothing();
  void savingAsksForTheNameOnly();
  void classSummaryWindow();

 private:
  // A form this struct owns, with its command object; `commands` is held as a plain pointer and
  // never deleted here.
  struct Window {
    std::unique_ptr<TForm1> form;
    ExerciseCommands* commands = nullptr;
  };
  // The access-code prompt always approves, so teacher-only entries run without a dialog; the form
  // is shown so that clicks and modal dialogs reach it, and callers wait for Tag to reach 1 before
  // using it.
  static Window MakeWindow() {
    Window window{std::make_unique<TForm1>()};
    window.commands = new ExerciseCommands(*window.form);
    window.form->AttachAccessCodePrompt([] { return true; });
    window.form->show();
    return window;
  }
  // Opens a file in `window`, answering the statement it shows.
  static void Open(Window& window, const QString& file) {
    // The handler is registered before the call, because opening shows the statement as a modal
    // dialog that would otherwise block the test.
    WhenModal<TStatementDlg>([](TStatementDlg* dialog) { dialog->accept(); });
    window.commands->OpenExerciseFile(file);
  }
  static void Trigger(Window& window, const char* entry) { window.form->findChild<QAction*>(entry)->trigger(); }

  QTemporaryDir folder_;
  QString exercise_;
};

// Writes the target exercise once; savedMidSessionOpensExactly starts from it.
void StudentWorkTest::initTestCase() {
  QVERIFY(folder_.isValid());
  exercise_ = folder_.filePath(QStringLiteral("cible.ormelage"));
  QFile out(exercise_);
  QVERIFY(out.open(QIODevice::WriteOnly));
  out.write(WriteExercise(TargetExercise()));
}

void StudentWorkTest::savedMidSessionOpensExactly() {
  Window first = MakeWindow();
  QTRY_COMPARE(first.form->Tag, 1);
  Open(first, exercise_);
  first.commands->SetStudent({QStringLiteral("Jeanne Martin"), QStringLiteral("1re MFER")});
  TForm1& form = *first.form;
  const auto lower = [&](const char* valve) {
    // A click at y = 17 hits the spinner's lower half, the down arrow; y = 3, as for the pump
    // below, hits the up arrow.
    QTest::mouseClick(form.findChild<UpDown*>(valve), Qt::LeftButton, {}, QPoint(7, 17));
  };
  // Twelve changes: valves, a held key, the pump, a desired flow of zero (whose recompute
  // fails, leaving results as they were) then one that can be computed, undo, redo, R.A.Z
  // and the Correction.
  for (const char* valve : {"vanne1", "vanne2", "vanne3", "vanne1"}) lower(valve);
  UpDown* vanne4 = form.findChild<UpDown*>("vanne4");
  vanne4->setFocus();
  QTest::keyClick(vanne4, Qt::Key_PageDown);
  QTest::mouseClick(form.findChild<UpDown*>("Hpompe"), Qt::LeftButton, {}, QPoint(7, 3));
  // Returns whether an error box appeared: the watch is set up before the click, and the input box
  // is answered by selecting all of its text, typing the flow and pressing Return.
  const auto typeFlow = [&](int circuit, const QString& flow) {
    const ErrorBoxWatch error;
    WhenModal<QWidget>([flow](QWidget* box) {
      auto* edit = box->findChild<QLineEdit*>("Edit");
      edit->selectAll();
      QTest::keyClicks(edit, flow);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(form.findChild<FormLabel*>(QStringLiteral("E_Ti%1").arg(circuit)), Qt::LeftButton, {},
                      QPoint(3, 3));
    return error.seen.shown;
  };
  // Zero must raise the error and 90 must not; both attempts are still steps.
  QVERIFY(typeFlow(3, QStringLiteral("0")));
  QVERIFY(!typeFlow(3, QStringLiteral("90")));
  Trigger(first, "M_Annuler");
  Trigger(first, "M_Retablir");
  Trigger(first, "M_RAZ");
  Trigger(first, "M_Correction");
  // Twelve changes minus the undo and the redo: 12 − 2 = 10 history entries, so the failed zero
  // flow is itself a history step.
  QCOMPARE(first.form->history().count(), 10);  // the undo and the redo are steps of the report only
  const ReportInputs report = first.commands->Report();
  QCOMPARE(report.steps.size(), 12);

  // The report as a student hands it in.
  const QString pdf = folder_.filePath(QStringLiteral("rapport.pdf"));
  first.commands->ExportReportTo(pdf);
  const QString words = PdfText(pdf);
  QVERIFY2(words.contains(QStringLiteral("Élève : Jeanne Martin — Classe : 1re MFER")), qPrintable(words));
  // Starting at −1, the first step only has to be found; each later one must be found after the
  // one before, and indexOf's −1 for a missing step fails the check too.
  qsizetype last = -1;
  for (int n = 0; n < report.steps.size(); ++n) {
    // A step too long for two lines ends in "…" on the page.
    const qsizetype at = words.indexOf(report.steps[n].left(90).simplified());
    QVERIFY2(at > last, qPrintable(report.steps[n]));
    last = at;
  }
  QVERIFY2(words.contains(report.verdict.simplified()), qPrintable(words));
  QVERIFY(words.contains(QStringLiteral("Correction utilisée")));

  // Saved with two steps taken back, so that the history has some to take again.
  Trigger(first, "M_Annuler");
  Trigger(first, "M_Annuler");
  const QString work = folder_.filePath(QStringLiteral("travail.ormelage"));
  QString offered;
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    // The name the dialog offers is read before the destination replaces it.
    offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    dialog->selectFile(work);
    // The cast calls the public QDialog::accept, which dispatches virtually to the file dialog's
    // own accept.
    static_cast<QDialog*>(dialog)->accept();
  });
  Trigger(first, "M_Enregistrertravail");
  QVERIFY2(offered.startsWith(QStringLiteral("Jeanne Martin - Cinq circuits identiques - ")), qPrintable(offered));
  QVERIFY(form.windowTitle().endsWith(QStringLiteral(" — travail en cours de Jeanne Martin")));

  // Opened in another window, as on another account where nobody is named.
  Window second = MakeWindow();
  QTRY_COMPARE(second.form->Tag, 1);
  Open(second, work);
  CompareSeen(Look(*second.form), Look(form));
  QCOMPARE(second.form->windowTitle(), form.windowTitle());
  QCOMPARE(second.commands->CurrentStudent(), first.commands->CurrentStudent());
  QCOMPARE(second.commands->Report().steps, first.commands->Report().steps);
  QCOMPARE(second.commands->Report().verdict, first.commands->Report().verdict);
  QCOMPARE(second.commands->CorrectionUsed(), true);
  // The report's time is kept with the work, within a 5 s margin.
  QVERIFY(std::abs(second.commands->Report().when.secsTo(first.commands->Report().when)) < 5);

  // The history goes on the same way in both, forwards and back.
  for (const char* entry : {"M_Retablir", "M_Retablir", "M_Annuler", "M_Annuler", "M_Annuler", "M_Annuler"}) {
    Trigger(first, entry);
    Trigger(second, entry);
    CompareSeen(Look(*second.form), Look(form));
  }
  // And a new step is numbered after the saved ones.
  lower("vanne5");
  // The same new step in both windows must give reports of the same length.
  QTest::mouseClick(second.form->findChild<UpDown*>("vanne5"), Qt::LeftButton, {}, QPoint(7, 17));
  CompareSeen(Look(*second.form), Look(form));
  QCOMPARE(second.commands->Report().steps.size(), first.commands->Report().steps.size());
}

// Each row replaces the first occurrence of `from` with `to` in a valid work file; `said` is the
// part of the error message the test expects to find.
void StudentWorkTest::refusedWorkChangesNothing_data() {
  QTest::addColumn<QByteArray>("from");
  QTest::addColumn<QByteArray>("to");
  QTest::addColumn<QString>("said");
  QTest::newRow("a result edited") << QByteArray("\"Pourcent1\": \"") << QByteArray("\"Pourcent1\": \"1")
                                   << "les résultats de l'état";
  QTest::newRow("an opening that is no number")
      << QByteArray("\"ouvertures\": [\"4,00\"") << QByteArray("\"ouvertures\": [\"quatre\"")
      << "dans l'état 0 de l'historique, l'ouverture 0 n'est pas un nombre";
  // An index of 9 lies past the saved history; the message names it as a field that must be an
  // integer.
  QTest::newRow("a state beyond the history") << QByteArray("\"actuel\": ") << QByteArray("\"actuel\": 9")
                                              << "dans « travail », le champ « actuel » doit être un entier";
  QTest::newRow("an unknown key") << QByteArray("\"eleve\":") << QByteArray("\"note\": 20, \"eleve\":")
                                  << "dans « travail », le champ « note » est inconnu";
  QTest::newRow("an unknown cause") << QByteArray("\"cause\": \"commande\"") << QByteArray("\"cause\": \"magie\"")
                                    << "dans l'étape 1, « cause » est inconnue";
  QTest::newRow("version 1") << QByteArray("\"version\": 2") << QByteArray("\"version\": 1")
                             << "un travail demande la version 2 du format";
  QTest::newRow("the teacher's part") << QByteArray("\"resistances\": [1,") << QByteArray("\"resistances\": [0,")
                                      << "le champ « resistances »";
  // Valve 3 comes from the single reading set in the test; 9 is out of range.
  QTest::newRow("a reading's valve") << QByteArray("\"vanne\": 3") << QByteArray("\"vanne\": 9")
                                     << "dans la mesure 1, le champ « vanne » doit être un entier";
}

void StudentWorkTest::refusedWorkChangesNothing() {
  QFETCH(QByteArray, from);
  QFETCH(QByteArray, to);
  QFETCH(QString, said);
  Work work = MadeWork(QStringLiteral("Jeanne"), kBalanced);
  // One reading at valve 3, so the file holds the "vanne": 3 the last row edits.
  work.readings = {{work.saved, 3, QStringLiteral("8,8 kPa"), QString()}};
  QByteArray content = WriteWork(work);
  // Checking that `from` is present keeps a row from passing because nothing was replaced.
  QVERIFY(content.contains(from));
  content.replace(content.indexOf(from), from.size(), to);
  const QString file = folder_.filePath(QStringLiteral("refusé.ormelage"));
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(content);
  }
  Window window = MakeWindow();
  QTRY_COMPARE(window.form->Tag, 1);
  const Seen before = Look(*window.form);
  const QString title = window.form->windowTitle();
  ErrorBoxSeen error;
  AnswerErrorBox(error);
  window.commands->OpenExerciseFile(file);
  QVERIFY(error.shown);
  QVERIFY2(error.text.contains(said), qPrintable(error.text));
  // The message must also name the refused file.
  QVERIFY2(error.text.contains(file), qPrintable(error.text));
  CompareSeen(Look(*window.form), before);
  QCOMPARE(window.form->windowTitle(), title);
  // A refused file must leave no student set.
  QVERIFY(!window.commands->CurrentStudent());
}

void StudentWorkTest::savingAsksForTheNameOnly() {
  // Not behind the teacher's code: the student's name is all it asks for.
  Window window = MakeWindow();
  QTRY_COMPARE(window.form->Tag, 1);
  bool asked = false;
  // The comma operator records the call, then refuses; the test then checks that this prompt was
  // never called.
  window.form->AttachAccessCodePrompt([&asked] { return asked = true, false; });
  QCOMPARE(window.form->findChild<QAction*>("M_Enregistrertravail")->shortcut(),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  const QString work = folder_.filePath(QStringLiteral("sans exercice.ormelage"));
  // The file dialog's handler is armed inside the student dialog's handler, so it waits for the
  // file dialog that accepting the name leads to.
  WhenModal<TStudentDlg>([&](TStudentDlg* dialog) {
    dialog->findChild<QLineEdit*>("E_Nom")->setText(QStringLiteral("Paul"));
    WhenModal<QFileDialog>([&](QFileDialog* files) {
      files->selectFile(work);
      static_cast<QDialog*>(files)->accept();
    });
    dialog->accept();
  });
  // One change, so the work holds two states: the start and this step.
  QTest::mouseClick(window.form->findChild<UpDown*>("vanne2"), Qt::LeftButton, {}, QPoint(7, 17));
  Trigger(window, "M_Enregistrertravail");
  QVERIFY(!asked);
  QVERIFY(QFileInfo::exists(work));
  // Without an exercise opened, the work's exercise is where the history began.
  const WorkReading reading = ReadExerciseOrWorkFile(work);
  QVERIFY2(reading.work, qPrintable(reading.error));
  QCOMPARE(reading.work->student.name, QStringLiteral("Paul"));
  QCOMPARE(reading.work->states.size(), std::size_t{2});
  // With no exercise opened, the work's exercise keeps the openings of the first state, all fully
  // open.
  QCOMPARE(reading.work->exercise.openings, std::optional(kFullyOpen));
  Window other = MakeWindow();
  QTRY_COMPARE(other.form->Tag, 1);
  Open(other, work);
  CompareSeen(Look(*other.form), Look(*window.form));
}

// "Bilan de la classe…": the works chosen, one line each in the table, exported as CSV and as
// landscape A4 pages, as many as the rows need.
void StudentWorkTest::classSummaryWindow() {
  QStringList files;
  // Seventy works, odd numbers balanced and even numbers fully open.
  for (int i = 0; i < 70; ++i) {
    files << folder_.filePath(QStringLiteral("élève %1.ormelage").arg(i));
    QVERIFY(
        WriteWorkFile(files.last(), MadeWork(QStringLiteral("Élève n° %1").arg(i), i % 2 ? kBalanced : kFullyOpen)));
  }
  // From the menu, not behind the teacher's code.
  Window window = MakeWindow();
  QTRY_COMPARE(window.form->Tag, 1);
  // The prompt refuses, so the summary opening at all shows the entry is not behind the teacher's
  // code.
  window.form->AttachAccessCodePrompt([] { return false; });
  QStringList shown;
  // The outer handler picks only the first file; the inner one, armed next, reads column 0 of the
  // summary and closes it, so exactly one row is expected.
  WhenModal<QFileDialog>([&](QFileDialog* dialog) {
    WhenModal<TClassSummaryDlg>([&](TClassSummaryDlg* summary) {
      const auto* table = summary->findChild<QTableWidget*>("TableBilan");
      for (int r = 0; r < table->rowCount(); ++r) shown << table->item(r, 0)->text();
      summary->findChild<QPushButton*>("B_Fermer")->click();
    });
    dialog->selectFile(files.first());
    static_cast<QDialog*>(dialog)->accept();
  });
  Trigger(window, "M_Bilan");
  QCOMPARE(shown, QStringList{QStringLiteral("Élève n° 0")});

  TClassSummaryDlg summary(SummariseWorks(files));
  const auto* table = summary.findChild<QTableWidget*>("TableBilan");
  QCOMPARE(table->rowCount(), 70);
  QCOMPARE(table->columnCount(), SummaryColumns().size());
  QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Élève n° 0"));
  QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Élève n° 1"));  // in French order: 1 before 10
  const QString csv = folder_.filePath(QStringLiteral("bilan.csv"));
  summary.ExportCsvTo(csv);
  QFile written(csv);
  QVERIFY(written.open(QIODevice::ReadOnly));
  // The exported bytes must equal the CSV built directly from the same works.
  QCOMPARE(written.readAll(), SummaryCsv(SummariseWorks(files)));
  const QString pdf = folder_.filePath(QStringLiteral("bilan.pdf"));
  summary.ExportPdfTo(pdf);
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  QVERIFY(info.waitForFinished(30000));
  const QString pages = QString::fromUtf8(info.readAllStandardOutput());
  // Seventy rows must take at least two pages, and a single-digit count of them.
  QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Pages: +[2-9]"))), qPrintable(pages));
  // A4 is 595 × 842 points, so a width of 841–842 and a height of 595 means landscape.
  QVERIFY2(pages.contains(QRegularExpression(QStringLiteral("Page size: +84[12]\\S* x 595"))), qPrintable(pages));
  const QString words = PdfText(pdf);
  // The trailing space keeps "Élève n° 1" from matching inside "Élève n° 10".
  for (int i = 0; i < 70; ++i) QVERIFY2(words.contains(QStringLiteral("Élève n° %1 ").arg(i)), qPrintable(words));
}

QTEST_MAIN(StudentWorkTest)
#include "tst_student_work.moc"
