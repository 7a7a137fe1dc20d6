// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/class_summary.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <algorithm>
#include <map>

#include "files/checked_file.h"
#include "model/floating_point.h"
#include "settings/work_file.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

// Seconds as minutes with one decimal and a French comma, without grouping: 90 gives "1,5" and
// 600000 gives "10000,0".
QString Minutes(qint64 seconds) {
  QLocale french(QLocale::French);
  french.setNumberOptions(QLocale::OmitGroupSeparator);
  return french.toString(static_cast<double>(seconds) / 60.0, 'f', 1);
}

QString YesNo(bool yes) { return yes ? QStringLiteral("oui") : QStringLiteral("non"); }

// A refusal stands alone; otherwise every remark applies, joined by " ; ", and an empty result
// means the work needs none.
QString Remark(const SummaryRow& row) {
  if (!row.refusal.isEmpty()) return row.refusal;
  QStringList remarks;
  if (row.edited) remarks << QStringLiteral("résultats modifiés à la main : ceux du programme sont donnés");
  if (!row.computeError.isEmpty()) remarks << QStringLiteral("le calcul s'arrête sur « %1 »").arg(row.computeError);
  // Circuit numbers as a comma list: {1, 3} gives "1, 3".
  const auto circuits = [](const QList<int>& changed) {
    QStringList numbers;
    for (const int k : changed) numbers << QString::number(k);
    return numbers.join(QStringLiteral(", "));
  };
  if (!row.desiredFlowsChanged.isEmpty()) {
    remarks << QStringLiteral("débits souhaités autres que ceux de l'exercice (circuits %1)")
                   .arg(circuits(row.desiredFlowsChanged));
  }
  if (!row.resistancesChanged.isEmpty()) {
    remarks << QStringLiteral("résistances autres que celles de l'exercice (circuits %1)")
                   .arg(circuits(row.resistancesChanged));
  }
  return remarks.join(QStringLiteral(" ; "));
}

// The number of a result label's text, for the spreadsheet.
QString Number(const QString& labelText) { return QString::fromStdString(ShownNumber(labelText.toStdString())); }

// Which cells hold numbers: the spreadsheet reads them as such, and the text aligns them right.
bool NumberColumn(int column) {
  // The columns' names decide, so a column added with one of these units is aligned and exported
  // as a number without further change.
  const QString name = SummaryColumns().value(column);
  return name.endsWith(QStringLiteral("(%)")) || name.endsWith(QStringLiteral("(kPa)")) ||
         name.endsWith(QStringLiteral("(W)")) || name == QStringLiteral("Étapes") ||
         name.endsWith(QStringLiteral("(min)"));
}

QString CsvField(QString text, bool number) {
  // A text that a spreadsheet would take for a formula is kept a text.
  if (!number && !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front())) text.prepend(u'\'');
  // Quoting as CSV wants it: inner quotes doubled, the whole field in quotes. Leading or trailing
  // spaces also call for quotes, since a spreadsheet may drop them otherwise.
  if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r') ||
      text != text.trimmed()) {
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    text = u'"' + text + u'"';
  }
  return text;
}

}  // namespace

SummaryRow SummariseWorkFile(const QString& file) {
  SummaryRow row;
  row.file = QDir::toNativeSeparators(file);
  // Native separators from here on, so the file named in refusals and in the Fichier column is the
  // one the teacher would type.
  const WorkReading reading = ReadExerciseOrWorkFile(row.file);
  // A file that reads as an exercise is refused with its own message; any other failure keeps the
  // reader's error text.
  if (!reading.work) {
    row.refusal = reading.exercise
                      ? QStringLiteral("Le fichier %1 est un exercice, pas le travail d'un élève.").arg(row.file)
                      : reading.error;
    return row;
  }
  const Work& work = *reading.work;
  row.student = work.student;
  row.exercise = work.exercise.title;
  row.digest = ExerciseDigest(work.exercise);
  row.measuring = work.exercise.measuring;
  // Every state computed once; the one on screen is kept.
  const WorkState& shown = work.states[static_cast<std::size_t>(work.current)];
  RecomputedState current;
  RecomputedState previous;
  for (const WorkState& state : work.states) {
    // Each state is recomputed from the one before it, as recomputed here and not as saved, so one
    // hand edit shows in every later state too. The first state starts from nothing.
    RecomputedState recomputed = RecomputeState(state, &state == &work.states.front() ? nullptr : &previous);
    // A single state whose saved results disagree flags the whole work.
    row.edited = row.edited || !recomputed.agrees;
    if (&state == &shown) current = recomputed;
    previous = std::move(recomputed);
  }
  {
    // The parsing and comparisons below must not leave floating-point flags for the next model
    // computation.
    const PreservedFloatingPointFlags kept;
    for (int k = 1; k <= kCircuitCount; ++k) {
      // The texts were read back when the file was, so they hold numbers.
      if (static_cast<double>(ParseDecimal(shown.desiredFlows[k].toStdString())) != work.exercise.desiredFlow[k]) {
        row.desiredFlowsChanged << k;
      }
      if (ParseInteger(shown.settings[k].toStdString()) != work.exercise.resistance[k]) row.resistancesChanged << k;
    }
  }
  // The labels are taken from the recomputed texts, never from the saved ones, so the summary
  // shows what the program itself computes.
  const DetachedWindow window(current.texts);
  for (int k = 1; k <= kCircuitCount; ++k) {
    row.percentage[k] = QString::fromStdString(window.LabelText(labels::kPercentage[k])).simplified();
  }
  row.shutoffHead = QString::fromStdString(window.LabelText(labels::kShutoffHead)).simplified();
  row.power = QString::fromStdString(window.LabelText(labels::kPumpPower)).simplified();
  row.target = work.exercise.target;
  // With no target, verdict stays empty and the cells say "sans cible".
  if (row.target) row.verdict = Judge(*row.target, window);
  row.steps = static_cast<int>(StepLines(work.steps).size());
  row.seconds = work.seconds;
  row.correctionUsed = work.correctionUsed;
  row.computeError = current.error;
  return row;
}

std::vector<SummaryRow> SummariseWorks(const QStringList& files) {
  std::vector<SummaryRow> rows;
  rows.reserve(static_cast<std::size_t>(files.size()));
  for (const QString& file : files) rows.push_back(SummariseWorkFile(file));
  // In French alphabetical order, whatever the user's locale: « Émile » comes before « Zoé ».
  QCollator french{QLocale(QLocale::French)};
  french.setCaseSensitivity(Qt::CaseInsensitive);
  // Readable works come before refused ones. Two refused rows compare equal, so the stable sort
  // keeps them in the order given. Among readable works the order is title, digest (two exercises
  // sharing a title stay apart), student name, then file path.
  std::stable_sort(rows.begin(), rows.end(), [&french](const SummaryRow& a, const SummaryRow& b) {
    if (a.refusal.isEmpty() != b.refusal.isEmpty()) return a.refusal.isEmpty();
    if (!a.refusal.isEmpty()) return false;
    if (const int title = french.compare(a.exercise, b.exercise); title != 0) return title < 0;
    if (a.digest != b.digest) return a.digest < b.digest;
    if (const int name = french.compare(a.student.name, b.student.name); name != 0) return name < 0;
    return a.file < b.file;
  });
  return rows;
}

QStringList SummaryColumns() {
  // Made once: the text and the CSV ask for them for every cell.
  static const QStringList kColumns = [] {
    QStringList columns{QStringLiteral("Élève"), QStringLiteral("Classe"), QStringLiteral("Exercice"),
                        QStringLiteral("Empreinte")};
    for (int k = 1; k <= kCircuitCount; ++k) {
      columns << QStringLiteral("Circuit %1 (%)").arg(k) << QStringLiteral("Circuit %1").arg(k);
    }
    columns << QStringLiteral("HMnul (kPa)") << QStringLiteral("Puissance (W)") << QStringLiteral("Cible")
            << QStringLiteral("Étapes") << QStringLiteral("Temps (min)") << QStringLiteral("Correction utilisée")
            << QStringLiteral("Remarque") << QStringLiteral("Fichier");
    return columns;
  }();
  return kColumns;
}

QStringList SummaryCells(const SummaryRow& row) {
  QStringList cells;
  if (!row.refusal.isEmpty()) {
    while (cells.size() < SummaryColumns().size() - 2) cells << QString();
    return cells << row.refusal << row.file;
  }
  // The digest's mark keeps a spreadsheet from reading "58e552035733" as a number.
  cells << row.student.name << row.student.group << row.exercise << QStringLiteral("sha256:") + row.digest.left(12);
  for (int k = 1; k <= kCircuitCount; ++k) {
    cells << Number(row.percentage[k]);
    // Each circuit's percentage is followed by its place in the target, blank without a target.
    cells << (row.verdict ? (row.verdict->circuit[k] ? QStringLiteral("dans la cible") : QStringLiteral("hors cible"))
                          : QString());
  }
  cells << Number(row.shutoffHead) << Number(row.power);
  cells << (row.verdict ? (row.verdict->passed ? QStringLiteral("réussi") : QStringLiteral("non atteint"))
                        : QStringLiteral("sans cible"));
  cells << QString::number(row.steps) << Minutes(row.seconds) << YesNo(row.correctionUsed) << Remark(row) << row.file;
  return cells;
}

QString SummaryText(const std::vector<SummaryRow>& rows) {
  const QStringList columns = SummaryColumns();
  // Blocks of one exercise each; the exercise and its digest head the block.
  std::vector<std::vector<const SummaryRow*>> blocks;
  // A new block starts whenever the digest or the refused state changes. This relies on
  // SummariseWorks having made each exercise's rows contiguous; refused rows, which have an empty
  // digest, form one final block.
  for (const SummaryRow& row : rows) {
    const bool same = !blocks.empty() && blocks.back().front()->refusal.isEmpty() == row.refusal.isEmpty() &&
                      blocks.back().front()->digest == row.digest;
    if (!same) blocks.emplace_back();
    blocks.back().push_back(&row);
  }
  QString text;
  for (const auto& block : blocks) {
    const SummaryRow& first = *block.front();
    text += first.refusal.isEmpty() ? QStringLiteral("Exercice : %1 (empreinte %2) — %3 travail(s)\n")
                                          .arg(first.exercise.isEmpty() ? QStringLiteral("sans titre") : first.exercise,
                                               first.digest.left(12), QString::number(block.size()))
                                    : QStringLiteral("Fichiers refusés — %1\n").arg(block.size());
    if (!first.refusal.isEmpty()) {
      for (const SummaryRow* row : block) text += QStringLiteral("  %1\n").arg(row->refusal);
      text += u'\n';
      continue;
    }
    // Without the exercise's columns, which the heading gives.
    std::vector<QStringList> lines{columns};
    for (const SummaryRow* row : block) lines.push_back(SummaryCells(*row));
    // Columns 2 and 3 (Exercice and Empreinte) are dropped from the header and every row, so
    // column c here is column c + 2 of SummaryColumns.
    for (QStringList& line : lines) line.remove(2, 2);
    std::vector<qsizetype> widths(static_cast<std::size_t>(columns.size() - 2), 0);
    for (const QStringList& line : lines) {
      for (qsizetype c = 0; c < line.size(); ++c) {
        // Each column is as wide as its longest cell, header included.
        widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], line[c].size());
      }
    }
    for (const QStringList& line : lines) {
      QStringList padded;
      for (qsizetype c = 0; c < line.size(); ++c) {
        const auto width = static_cast<int>(widths[static_cast<std::size_t>(c)]);
        padded << (NumberColumn(static_cast<int>(c + 2)) ? line[c].rightJustified(width)
                                                         : line[c].leftJustified(width));
      }
      // Trimming drops the padding of the last column, so lines do not end in spaces.
      text += padded.join(QStringLiteral(" | ")).trimmed() + u'\n';
    }
    text += u'\n';
  }
  return text;
}

QByteArray SummaryCsv(const std::vector<SummaryRow>& rows) {
  const QStringList columns = SummaryColumns();
  QStringList lines;
  QStringList header;
  for (const QString& column : columns) header << CsvField(column, false);
  lines << header.join(u';');
  for (const SummaryRow& row : rows) {
    const QStringList cells = SummaryCells(row);
    QStringList fields;
    // Nothing was removed here, so cell indexes match SummaryColumns directly.
    for (qsizetype c = 0; c < cells.size(); ++c) fields << CsvField(cells[c], NumberColumn(static_cast<int>(c)));
    lines << fields.join(u';');
  }
  // Lines end in CR LF, the last one included.
  return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

int RunSummaryCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  QStringList files;
  QString csv;
  bool wrong = false;
  // Parsing stops at the first fault. "--csv" takes the next argument whatever it is, and is wrong
  // when it comes last or comes a second time.
  for (qsizetype i = 0; i < arguments.size() && !wrong; ++i) {
    if (arguments[i] != QStringLiteral("--csv")) {
      files << arguments[i];
    } else if (i + 1 < arguments.size() && csv.isEmpty()) {
      csv = arguments[++i];
    } else {
      wrong = true;  // "--csv" twice, or without its file
    }
  }
  if (wrong || files.isEmpty()) {
    err << "Usage : ormelage --bilan TRAVAIL.ormelage… [--csv BILAN.csv]\n"
           "Lit les travaux d'élèves, recalcule leurs résultats et affiche le bilan de la classe ;\n"
           "--csv l'écrit aussi pour un tableur.\n";
    err.flush();
    return 2;
  }
  std::vector<SummaryRow> rows = SummariseWorks(files);
  // A terminal asks for no access code: the percentages a measuring exercise's students are
  // to find stay in the summary's window, behind the code.
  for (SummaryRow& row : rows) {
    if (!row.measuring) continue;
    for (int k = 1; k <= kCircuitCount; ++k) row.percentage[k] = QStringLiteral("—");
  }
  // The table is printed before the CSV is attempted, so a failed write still leaves the summary
  // on screen.
  out << SummaryText(rows);
  out.flush();
  int status = 0;
  for (const SummaryRow& row : rows) {
    if (!row.refusal.isEmpty()) status = 1;
  }
  if (!csv.isEmpty()) {
    const QByteArray content = SummaryCsv(rows);
    // WriteFileAtomically returns zero on success and otherwise a code for FileFailureReason; on
    // failure the previous file, if any, is left as it was.
    if (const int failure = WriteFileAtomically(QFile::encodeName(csv).toStdString(),
                                                std::string_view(content.constData(), content.size()));
        failure != 0) {
      err << QStringLiteral("Le bilan ne peut pas être écrit dans %1 : %2 ; aucun fichier n'a été changé.\n")
                 .arg(QDir::toNativeSeparators(csv), QString::fromStdString(FileFailureReason(failure)));
      err.flush();
      // A failed write returns 1 even when every file was read.
      return 1;
    }
  }
  return status;
}

}  // namespace ormelage
