// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/meter/characteristic_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "meter/meter.h"
#include "ui/main_window/number_text.h"

namespace ormelage {
namespace {

// Shared by the table and CharacteristicLines, so an opening reads the same on screen and in the
// report's lines.
QString OpeningText(Extended opening) { return QString::fromStdString(FormatFixed(opening, 18, 2)); }

}  // namespace

// Static, so the report can print the same rule without building the dialog.
QString TCharacteristicDlg::Rule() {
  return QStringLiteral("Débit (l/h) = Kv × 100 × √Δp (kPa), avec le Kv de l'ouverture de la vanne");
}

TCharacteristicDlg::TCharacteristicDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Caracteristique"));
  setWindowTitle(QStringLiteral("Caractéristique des vannes"));
  auto* layout = new QVBoxLayout(this);
  auto* rule = new QLabel(Rule(), this);
  // Plain text, so the label shows the formula's symbols as they are rather than taking the string
  // for rich text.
  rule->setTextFormat(Qt::PlainText);
  rule->setWordWrap(true);
  layout->addWidget(rule);

  const std::vector<CharacteristicRow> rows = ValveCharacteristic();
  // Sized to the rows up front: every cell is then placed by setItem, which gives the item to the
  // table.
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, this);
  table->setObjectName(QStringLiteral("T_Caracteristique"));
  table->setAccessibleName(windowTitle());
  table->setHorizontalHeaderLabels({QStringLiteral("Ouverture (tours)"), QStringLiteral("Kv")});
  table->verticalHeader()->hide();
  // Read-only; whole rows are selected, so an opening and its Kv are picked and read together.
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const auto cell = [&](int column, const QString& text) {
      auto* item = new QTableWidgetItem(text);
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(r, column, item);
    };
    cell(0, OpeningText(rows[r].opening));
    cell(1, QString::fromStdString(CoefficientText(rows[r].coefficient)));
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  // At least twelve rows high, whatever the number of rows.
  table->setMinimumHeight(table->verticalHeader()->defaultSectionSize() * 12);
  layout->addWidget(table);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fermer"));
  // Close emits rejected, so closing, like Escape, ends the dialog through reject.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Pairs are joined four to a line; with ten rows, say, this gives lines of four, four and two.
QStringList CharacteristicLines() {
  constexpr int kPerLine = 4;
  QStringList lines;
  QStringList line;
  for (const CharacteristicRow& row : ValveCharacteristic()) {
    line << QStringLiteral("%1 : %2").arg(OpeningText(row.opening),
                                          QString::fromStdString(CoefficientText(row.coefficient)));
    if (line.size() == kPerLine) {
      lines << line.join(QStringLiteral("     "));
      line.clear();
    }
  }
  // The last, shorter line; an empty characteristic gives no line at all.
  if (!line.isEmpty()) lines << line.join(QStringLiteral("     "));
  return lines;
}

}  // namespace ormelage
