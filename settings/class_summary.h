// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "settings/student.h"
#include "settings/target_verdict.h"

class QTextStream;

namespace ormelage {

// One student's work in a class's summary. Its results are the program's own, computed again
// from the work's inputs: saved results that differ (a file edited by hand) are flagged,
// never taken.
struct SummaryRow {
  QString file;
  QString refusal;  // the file could not be read, and why; nothing below is set
  Student student;
  QString exercise;  // the exercise's title
  QString digest;    // the teacher's part's digest, that groups the works on one exercise
  std::array<QString, kCircuitCount + 1> percentage;  // as the window shows them, circuits 1..5
  QString shutoffHead;                                // kPa
  QString power;                                      // W
  std::optional<Exercise::Target> target;
  std::optional<Verdict> verdict;  // with a target
  int steps = 0;                   // as the report numbers them
  qint64 seconds = 0;
  bool correctionUsed = false;
  bool edited = false;     // a saved result is not what the program computes
  bool measuring = false;  // a measuring exercise: its percentages are for the teacher's eyes
  // The circuits whose desired flow or resistance on screen is not the exercise's: a student
  // may type desired flows, which the percentages are taken against.
  QList<int> desiredFlowsChanged;
  QList<int> resistancesChanged;
  QString computeError;  // the work's recompute ends in this error (as its window did)
};

// The works in `files`, grouped by exercise (by title, then digest), by student within one;
// refused files last, in the order given.
std::vector<SummaryRow> SummariseWorks(const QStringList& files);
SummaryRow SummariseWorkFile(const QString& file);

// The table's columns, and a row's cells as the window and the text show them.
QStringList SummaryColumns();
QStringList SummaryCells(const SummaryRow& row);

// The table as text for a terminal: one block per exercise, columns aligned.
QString SummaryText(const std::vector<SummaryRow>& rows);
// The table for a French spreadsheet: UTF-8 with a byte-order mark, ";" between fields,
// numbers with a decimal comma and nothing around them, texts quoted where they need it.
QByteArray SummaryCsv(const std::vector<SummaryRow>& rows);

// "ormelage --bilan FICHIERS… [--csv FICHIER]": `arguments` are those after "--bilan".
// Prints the table on `out`, writes the CSV file if asked (whole or not at all); says what
// went wrong on `err`. Returns 0, 1 when a file was refused or could not be written, 2 for
// a wrong command.
int RunSummaryCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace ormelage
