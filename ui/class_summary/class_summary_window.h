// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <vector>

#include "settings/class_summary.h"

class QTableWidget;

namespace ormelage {

// "Bilan de la classe": one line per student's work, grouped by exercise, with the results
// the program computes from each work, whether it reaches the exercise's target, and what
// a teacher should look at (results edited by hand, files refused). Exported for a
// spreadsheet (CSV) or as PDF pages.
class TClassSummaryDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TClassSummaryDlg(std::vector<SummaryRow> rows, QWidget* parent = nullptr);

  // Written whole or not at all; an error is thrown.
  void ExportCsvTo(const QString& file) const;
  void ExportPdfTo(const QString& file) const;

 private:
  void Export(bool pdf);

  std::vector<SummaryRow> rows_;
  QTableWidget* table_ = nullptr;
};

}  // namespace ormelage
