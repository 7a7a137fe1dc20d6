#pragma once

#include <QString>

namespace ormelage {

// The application object's own settings: its title (the caption of every error box) and
// the name of its help file.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();
void SetHelpFile(const QString& file);
QString HelpFile();

}  // namespace ormelage
