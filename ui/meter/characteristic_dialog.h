// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

namespace ormelage {

// The valves' characteristic as the meter and the report give it: the flow coefficient Kv
// at every opening, computed from the valve law of the model, and how a flow follows from a
// reading. Read-only; a screen reader reads it as a table.
class TCharacteristicDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TCharacteristicDlg(QWidget* parent = nullptr);

  // How a flow is had from a reading: the line above the table, and on the report.
  static QString Rule();
};

// The characteristic as text lines, four openings a line: "0,00 : 0,0000   0,05 : 0,0118 …".
QStringList CharacteristicLines();

}  // namespace ormelage
