// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextBrowser>

namespace ormelage {

// The help's window and the statement: a text browser that assistive tools read as a
// document, with a caret the arrow keys move, so that a screen reader reads line by line
// from where the student is.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpBrowser(QWidget* parent = nullptr) : QTextBrowser(parent) {
    setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
  }
};

// Our help viewer: shows the contents page of a help, named as a help file ("ormelage.HLP"),
// in a window of its own owned by `owner` and not modal. The help is looked for by its base
// name ("ormelage") in the program's data folders; if it cannot be found, the viewer says
// so in its window. A request that names no help has no contents to show and raises
// "Impossible de trouver une table des matières".
void ShowHelpContents(const QString& helpFile, QWidget* owner);

}  // namespace ormelage
