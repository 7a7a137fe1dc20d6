// Start-up: the application, its title and help file, the windows in their fixed order
// (the first is the main window, whose closing ends the program), then the event loop.

#include <QApplication>
#include <cstdio>

#include "ui/dialogs/access_code.h"
#include "ui/main_window/application.h"
#include "ui/windows.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ormelage"));
  // The windows are laid out to the pixel for the classic Windows look, whose controls fit
  // those sizes at any screen density.
  QApplication::setStyle(QStringLiteral("Windows"));

  // Qt's own dialogs and context menus speak French too.
  ormelage::LoadQtTranslations();

  ormelage::SetApplicationTitle(QStringLiteral("Ormelage d'un réseau"));
  ormelage::SetHelpFile(QStringLiteral(ORMELAGE_DATA_DIR "/ormelage.HLP"));

  // The lock reads its setting at each use; a missing or damaged one is said here once too,
  // for whoever started the program from a terminal.
  const ormelage::AccessCodeLocations accessCode = ormelage::AccessCodeLocations::Default();
  const ormelage::AccessCodeSetting setting = ormelage::LoadAccessCodeSetting(accessCode);
  if (!setting.error.isEmpty()) {
    std::fprintf(stderr, "ormelage : %s\n", qPrintable(setting.error));
  } else if (setting.hash.empty()) {
    std::fputs("ormelage : aucun réglage du code d'accès n'a été trouvé ; les commandes de l'enseignant restent "
               "verrouillées.\n",
               stderr);
  }

  ormelage::Windows windows(accessCode);
  windows.form1.show();
  return QApplication::exec();
}
