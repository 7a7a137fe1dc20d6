// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise/exercise_dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "settings/application.h"
#include "settings/exercise_file.h"
#include "ui/controls/program_windows.h"
#include "ui/dialogs/help_viewer.h"

namespace ormelage {
namespace {

// Every dialog here asks for a dialog window with a title bar and a close button.
constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Builds the button row that ends each dialog here, with the dialog as its parent. Accepted closes
// the dialog with QDialog::Accepted and rejected closes it with Rejected, so callers only test the
// result of running the dialog.
QDialogButtonBox* Buttons(QDialog* dialog, QDialogButtonBox::StandardButtons buttons) {
  auto* box = new QDialogButtonBox(buttons, dialog);
  box->setObjectName(QStringLiteral("Buttons"));
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return box;
}

// The text with an invisible break (a zero-width space) after every 80 characters of a
// word longer than that: Qt lays out a word it must break anywhere in a time that grows with
// its square, so that one word of 900 KB held the window for more than a minute.
QString Breakable(const QString& text) {
  constexpr int kLongestWord = 80;
  QString broken;
  // A break goes in at most once per 80 characters, so the text's size plus size/80 is enough
  // room: 200 characters without a space get two breaks.
  broken.reserve(text.size() + text.size() / kLongestWord);
  int run = 0;
  for (const QChar c : text) {
    // run counts the non-space characters since the last whitespace or break; any whitespace
    // resets it to 0, so words of 80 characters or fewer are left as they are.
    run = c.isSpace() ? 0 : run + 1;
    // The 81st character of a run gets a break before it and starts a new run at 1: a
    // 170-character word becomes 80, break, 80, break, 10.
    if (run > kLongestWord) {
      broken += QChar(0x200B);
      run = 1;
    }
    broken += c;
  }
  return broken;
}

}  // namespace

// Shows a bold heading above a read-only HelpBrowser holding the statement, with a single OK
// button, since the dialog returns nothing.
TStatementDlg::TStatementDlg(const QString& title, const QString& statement, QWidget* parent)
    : QDialog(parent, kDialogFlags) {
  setObjectName(QStringLiteral("StatementDlg"));
  setWindowTitle(QStringLiteral("Énoncé de l'exercice"));
  auto* layout = new QVBoxLayout(this);

  // An empty title shows a fixed placeholder, so the heading is never blank; the same shown text
  // also names the browser for accessibility.
  auto* heading = new QLabel(title.isEmpty() ? QStringLiteral("Exercice sans titre") : title, this);
  heading->setObjectName(QStringLiteral("Title"));
  heading->setTextFormat(Qt::PlainText);  // the teacher's words, never markup
  heading->setWordWrap(true);
  heading->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QFont bold = heading->font();
  bold.setBold(true);
  // The heading is 1.2 times the label's default point size: 10 pt becomes 12 pt, bold.
  bold.setPointSizeF(bold.pointSizeF() * 1.2);
  heading->setFont(bold);
  layout->addWidget(heading);

  // Plain text: a statement is the teacher's words, never markup to interpret.
  auto* text = new HelpBrowser(this);
  text->setObjectName(QStringLiteral("Statement"));
  // The statement goes through Breakable before Qt lays it out, so one huge unbroken word cannot
  // stall the window.
  text->setPlainText(Breakable(statement));
  text->setAccessibleName(QStringLiteral("Énoncé : ") + heading->text());
  // The minimum size is about 60 average characters by 12 lines in the browser's own font, so it
  // follows whatever font the system uses.
  text->setMinimumSize(text->fontMetrics().averageCharWidth() * 60, text->fontMetrics().lineSpacing() * 12);
  layout->addWidget(text);
  layout->addWidget(Buttons(this, QDialogButtonBox::Ok));
}

// Prefilled with the current title and statement; after OK, the caller reads them back through
// title() and statement().
TExerciseDetailsDlg::TExerciseDetailsDlg(const QString& title, const QString& statement, QWidget* parent)
    : QDialog(parent, kDialogFlags) {
  setObjectName(QStringLiteral("ExerciseDetailsDlg"));
  setWindowTitle(QStringLiteral("Enregistrer l'exercice"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  title_ = new QLineEdit(title, this);
  title_->setObjectName(QStringLiteral("E_Titre"));
  // The title is capped at kExerciseTitleLimit characters while typing; the statement has no cap
  // here.
  title_->setMaxLength(kExerciseTitleLimit);
  statement_ = new QPlainTextEdit(statement, this);
  statement_->setObjectName(QStringLiteral("E_Enonce"));
  // Tab moves the focus out of the statement instead of inserting a tab character, so the keyboard
  // can reach the buttons.
  statement_->setTabChangesFocus(true);
  statement_->setMinimumSize(statement_->fontMetrics().averageCharWidth() * 60,
                             statement_->fontMetrics().lineSpacing() * 10);
  // The & marks the mnemonic: Alt+T and Alt+N put the focus in the fields.
  form->addRow(QStringLiteral("&Titre :"), title_);
  form->addRow(QStringLiteral("É&noncé :"), statement_);
  layout->addLayout(form);
  layout->addWidget(Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

// The title loses its outer whitespace, so one typed as only spaces comes back empty. The
// statement comes back exactly as typed, line breaks included.
QString TExerciseDetailsDlg::title() const { return title_->text().trimmed(); }
QString TExerciseDetailsDlg::statement() const { return statement_->toPlainText(); }

TStudentDlg::TStudentDlg(const Student& offered, QWidget* parent) : QDialog(parent, kDialogFlags) {
  setObjectName(QStringLiteral("StudentDlg"));
  setWindowTitle(QStringLiteral("Élève"));
  auto* layout = new QVBoxLayout(this);
  auto* explanation = new QLabel(
      QStringLiteral("Votre nom et votre classe figurent sur le compte rendu et dans le nom proposé pour son fichier."),
      this);
  explanation->setTextFormat(Qt::PlainText);
  explanation->setWordWrap(true);
  layout->addWidget(explanation);
  auto* form = new QFormLayout;
  name_ = new QLineEdit(offered.name, this);
  name_->setObjectName(QStringLiteral("E_Nom"));
  // The name and the class are each capped at kStudentFieldLimit (60) characters while typing.
  name_->setMaxLength(kStudentFieldLimit);
  group_ = new QLineEdit(offered.group, this);
  group_->setObjectName(QStringLiteral("E_Classe"));
  group_->setMaxLength(kStudentFieldLimit);
  form->addRow(QStringLiteral("&Nom et prénom :"), name_);
  form->addRow(QStringLiteral("&Classe :"), group_);
  layout->addLayout(form);
  QDialogButtonBox* buttons = Buttons(this, QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // OK is enabled only when the simplified name is non-empty. Because it tests student() rather
  // than the raw text, a name of only spaces still leaves OK disabled.
  const auto usable = [this, ok] { ok->setEnabled(!student().name.isEmpty()); };
  connect(name_, &QLineEdit::textChanged, this, usable);
  // Run once now, so OK starts disabled when the offered name is empty, before any typing.
  usable();
  // The offered name is selected, so the first keystroke replaces it.
  name_->selectAll();
}

// simplified() trims both ends and turns each inner run of whitespace into one space: "  Jean
// Dupont " becomes "Jean Dupont".
Student TStudentDlg::student() const { return {name_->text().simplified(), group_->text().simplified()}; }

// The first of DataDirectories(), in their order, that has an "exercises" subfolder wins; its
// absolute path is returned. It is looked up again on each call.
QString ExamplesFolder() {
  for (const QString& folder : DataDirectories()) {
    const QDir examples(folder + QStringLiteral("/exercises"));
    if (examples.exists()) return examples.absolutePath();
  }
  return {};
}

QString ChooseFile(QWidget* parent, FileChoice choice, const QString& folder, const QString& suggestedName) {
  // value(0) gives an empty text when the list is empty, which is how a cancelled dialog reaches
  // the caller.
  return ChooseFiles(parent, choice, folder, suggestedName).value(0);
}

QStringList ChooseFiles(QWidget* parent, FileChoice choice, const QString& folder, const QString& suggestedName) {
  // Found once here and used twice: for the starting folder and for the side panel.
  const QString examples = ExamplesFolder();
  QString start = folder;
  // A given folder always wins. With none, only OpenExercise starts in the examples, and only if
  // they exist; every other case starts in the home folder. For example, SaveWork with an empty
  // folder opens at home.
  if (start.isEmpty()) start = choice == FileChoice::OpenExercise && !examples.isEmpty() ? examples : QDir::homePath();

  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("FileDialog"));
  dialog.setDirectory(start);
  switch (choice) {
    case FileChoice::OpenExercise:
      dialog.setWindowTitle(QStringLiteral("Ouvrir un exercice"));
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      // Only the two open choices set a file mode: ExistingFile here, and ExistingFiles for
      // OpenWorks so several can be picked. The save choices keep QFileDialog's default.
      dialog.setFileMode(QFileDialog::ExistingFile);
      dialog.setNameFilter(QStringLiteral("Exercices et travaux Ormelage (*.ormelage)"));
      break;
    case FileChoice::SaveExercise:
      dialog.setWindowTitle(QStringLiteral("Enregistrer l'exercice"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(QStringLiteral("Exercices Ormelage (*.ormelage)"));
      // The default suffix is appended when a typed name has none: "essai" is saved as
      // "essai.ormelage".
      dialog.setDefaultSuffix(QStringLiteral("ormelage"));
      break;
    case FileChoice::ExportReport:
      dialog.setWindowTitle(QStringLiteral("Exporter le compte rendu (PDF)"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(QStringLiteral("Documents PDF (*.pdf)"));
      dialog.setDefaultSuffix(QStringLiteral("pdf"));
      break;
    case FileChoice::SaveWork:
      dialog.setWindowTitle(QStringLiteral("Enregistrer mon travail"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(QStringLiteral("Travaux Ormelage (*.ormelage)"));
      dialog.setDefaultSuffix(QStringLiteral("ormelage"));
      break;
    case FileChoice::OpenWorks:
      dialog.setWindowTitle(QStringLiteral("Bilan de la classe : choisir les travaux"));
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFiles);
      dialog.setNameFilter(QStringLiteral("Travaux Ormelage (*.ormelage)"));
      break;
    case FileChoice::ExportCsv:
      dialog.setWindowTitle(QStringLiteral("Exporter le bilan (CSV)"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(QStringLiteral("Tableaux CSV (*.csv)"));
      dialog.setDefaultSuffix(QStringLiteral("csv"));
      break;
    case FileChoice::ExportSummaryPdf:
      dialog.setWindowTitle(QStringLiteral("Exporter le bilan (PDF)"));
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setNameFilter(QStringLiteral("Documents PDF (*.pdf)"));
      dialog.setDefaultSuffix(QStringLiteral("pdf"));
      break;
  }
  // An empty suggestion leaves the name field as the dialog sets it.
  if (!suggestedName.isEmpty()) dialog.selectFile(suggestedName);
  // The examples stay one click away in the dialog's side panel.
  QList<QUrl> places{QUrl::fromLocalFile(QDir::homePath())};
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Documents is listed only when the platform gives one and it is not the home folder, so home
  // never appears twice.
  if (!documents.isEmpty() && documents != QDir::homePath()) places << QUrl::fromLocalFile(documents);
  if (!examples.isEmpty()) places << QUrl::fromLocalFile(examples);
  dialog.setSidebarUrls(places);

  // Any result other than Accepted gives an empty list, which ChooseFile turns into an empty text.
  if (ExecProgramDialog(dialog) != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

}  // namespace ormelage
