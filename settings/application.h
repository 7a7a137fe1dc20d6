// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace ormelage {

// The application object's own settings: its title (the caption of every error box) and
// the name of its help file.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
void SetHelpFile(const QString& file);
QString HelpFile();

// Makes French the language of Qt's own texts (standard dialogs, context menus) with Qt's
// translations from the system. Returns whether they were found.
bool LoadQtTranslations();

// Where the files installed with the program are looked for, in this order: the folder
// named by the environment variable ORMELAGE_DATA_DIR, if set; beside the program
// (share/ormelage next to its bin folder, which also serves a build tree); the folder it was
// installed to. The teacher's lock leaves out the folder named by the environment
// (`withNamedFolder` false): no variable of the session may choose where its code is read.
QStringList DataDirectories(bool withNamedFolder = true);

}  // namespace ormelage
