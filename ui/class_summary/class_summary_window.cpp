// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/class_summary/class_summary_window.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>
#include <set>

#include "files/checked_file.h"
#include "model/errors.h"
#include "ui/controls/program_windows.h"
#include "ui/dialogs/error_box.h"
#include "ui/exercise/exercise_dialogs.h"

namespace ormelage {
namespace {

// Shows the class summary dialog over a list of SummaryRow values and exports it. The constructor
// fills a read-only table, one row per SummaryRow with SummaryColumns as headings and SummaryCells
// as cells, under a heading built by Heading. Heading counts refused rows only as refused, and
// counts the other rows as works read, their distinct digests as exercises and the edited ones as
// flagged. The CSV and PDF buttons run Export through RunCommand; Export asks for a file and
// passes it to ExportCsvTo or ExportPdfTo. Both build the whole content in memory and hand it to
// WriteWhole, which throws Error when the write fails.
QString Heading(const std::vector<SummaryRow>& rows) {
  std::set<QString> exercises;
  int refused = 0;
  int flagged = 0;
  for (const SummaryRow& row : rows) {
    if (!row.refusal.isEmpty()) {
      ++refused;
      continue;
    }
    exercises.insert(row.digest);
    if (row.edited) ++flagged;
  }
  // Four rows, one refused and three with digests A, A and B, one of them edited, give "3
  // travail(s) lu(s), sur 2 exercice(s) ; 1 aux résultats modifiés à la main ; 1 fichier(s)
  // refusé(s)".
  QString text = QStringLiteral("%1 travail(s) lu(s), sur %2 exercice(s)")
                     .arg(static_cast<int>(rows.size()) - refused)
                     .arg(static_cast<int>(exercises.size()));
  if (flagged > 0) text += QStringLiteral(" ; %1 aux résultats modifiés à la main").arg(flagged);
  if (refused > 0) text += QStringLiteral(" ; %1 fichier(s) refusé(s)").arg(refused);
  return text + QStringLiteral(". Les résultats sont recalculés par le programme à partir de chaque travail.");
}

void WriteWhole(const QString& file, const QByteArray& content, const QString& what) {
  // Any nonzero code from the atomic write becomes an Error that names the file with native
  // separators and gives the reason from FileFailureReason.
  if (const int failure = WriteFileAtomically(QFile::encodeName(file).toStdString(),
                                              std::string_view(content.constData(), content.size()));
      failure != 0) {
    throw Error(QStringLiteral("%1 ne peut pas être écrit dans %2 : %3 ; aucun fichier n'a été changé")
                    .arg(what, QDir::toNativeSeparators(file), QString::fromStdString(FileFailureReason(failure)))
                    .toStdString());
  }
}

}  // namespace

TClassSummaryDlg::TClassSummaryDlg(std::vector<SummaryRow> rows, QWidget* parent)
    : QDialog(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("ClassSummaryDlg"));
  setWindowTitle(QStringLiteral("Bilan de la classe"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(Heading(rows_), this);
  heading->setObjectName(QStringLiteral("E_Bilan"));
  heading->setTextFormat(Qt::PlainText);
  heading->setWordWrap(true);
  layout->addWidget(heading);

  const QStringList columns = SummaryColumns();
  // The table has exactly one row per SummaryRow, so row r of the table is rows_[r].
  table_ = new QTableWidget(static_cast<int>(rows_.size()), static_cast<int>(columns.size()), this);
  table_->setObjectName(QStringLiteral("TableBilan"));
  table_->setAccessibleName(QStringLiteral("Bilan de la classe"));
  table_->setHorizontalHeaderLabels(columns);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const QStringList cells = SummaryCells(rows_[static_cast<std::size_t>(r)]);
    // Goes by the row's own cell count: a row with fewer cells than columns leaves its last items
    // unset.
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      // Table items show their text as it stands: a name from a file is never markup.
      auto* item = new QTableWidgetItem(cells[c]);
      // Leaving out ItemIsEditable, together with NoEditTriggers, keeps every cell read-only while
      // rows stay selectable.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table_->setItem(r, c, item);
    }
  }
  table_->resizeColumnsToContents();
  layout->addWidget(table_, 1);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const QString& text) {
    auto* push = new QPushButton(text, this);
    push->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(push);
    return push;
  };
  QPushButton* csv = button("B_Csv", QStringLiteral("Exporter en &CSV…"));
  QPushButton* pdf = button("B_Pdf", QStringLiteral("Exporter en &PDF…"));
  buttons->addStretch(1);
  QPushButton* close = button("B_Fermer", QStringLiteral("&Fermer"));
  close->setDefault(true);
  layout->addLayout(buttons);
  // Both exports go through RunCommand, which receives a lambda that calls Export.
  connect(csv, &QPushButton::clicked, this, [this] { RunCommand([this] { Export(false); }); });
  connect(pdf, &QPushButton::clicked, this, [this] { RunCommand([this] { Export(true); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  resize(1000, 480);
}

void TClassSummaryDlg::Export(bool pdf) {
  // The suggested name is "bilan - " followed by today's date in ISO form, with .pdf or .csv added
  // below.
  const QString name = QStringLiteral("bilan - %1").arg(QDate::currentDate().toString(Qt::ISODate));
  const QString file = ChooseFile(this, pdf ? FileChoice::ExportSummaryPdf : FileChoice::ExportCsv,
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  name + (pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv")));
  // An empty name from ChooseFile writes nothing.
  if (file.isEmpty()) return;
  if (pdf) {
    ExportPdfTo(file);
  } else {
    ExportCsvTo(file);
  }
}

void TClassSummaryDlg::ExportCsvTo(const QString& file) const {
  WriteWhole(file, SummaryCsv(rows_), QStringLiteral("Le bilan"));
}

void TClassSummaryDlg::ExportPdfTo(const QString& file) const {
  // The table as a document: its rows run on over as many landscape A4 pages as they need,
  // the heading repeated on each. Every text goes in as plain text.
  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(6.5);
  document.setDefaultFont(font);
  QTextCursor cursor(&document);
  QTextCharFormat title;
  title.setFontPointSize(11);
  title.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral("Bilan de la classe — %1")
                        .arg(QLocale(QLocale::French).toString(QDate::currentDate(), QLocale::LongFormat)),
                    title);
  cursor.insertBlock();
  cursor.insertText(Heading(rows_), QTextCharFormat());
  QStringList columns = SummaryColumns();
  // The rows' cells keep their path, but the loops below stop at columns.size(), so that last cell
  // never reaches the page.
  columns.removeLast();  // the files' paths: too long for the page, the window shows them
  QTextTableFormat format;
  format.setHeaderRowCount(1);
  format.setCellPadding(2);
  format.setCellSpacing(0);
  format.setBorder(0.5);
  format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
  format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  // One row more than rows_ for the header row, which setHeaderRowCount(1) repeats at the top of
  // each page.
  QTextTable* table = cursor.insertTable(static_cast<int>(rows_.size()) + 1, static_cast<int>(columns.size()), format);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c)
    table->cellAt(0, c).firstCursorPosition().insertText(columns[c], bold);
  for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
    const QStringList cells = SummaryCells(rows_[static_cast<std::size_t>(r)]);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
      // QStringList::value gives an empty string for a missing cell, so a short row leaves blank
      // cells and does not fail.
      table->cellAt(r + 1, c).firstCursorPosition().insertText(cells.value(c), QTextCharFormat());
    }
  }

  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    // The writer lives in its own scope: the PDF is finished when it is destroyed, before
    // pdf.data() is read below.
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    writer.setTitle(QStringLiteral("Bilan de la classe"));
    writer.setCreator(QStringLiteral("L'ormelage des réseaux"));
    document.print(&writer);
  }
  WriteWhole(file, pdf.data(), QStringLiteral("Le bilan"));
}

}  // namespace ormelage
