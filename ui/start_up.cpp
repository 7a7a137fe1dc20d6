// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start_up.h"

#include <QApplication>
#include <cstdio>

#include "ui/dialogs/access_code.h"
#include "ui/main_window/application.h"
#include "version.h"

namespace ormelage {

std::unique_ptr<Windows> StartProgram() {
  QApplication::setApplicationName(QStringLiteral("ormelage"));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
  // A Wayland session matches the windows to the desktop entry by this name.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  // The windows are laid out to the pixel for the classic Windows look, whose controls fit
  // those sizes at any screen density.
  QApplication::setStyle(QStringLiteral("Windows"));

  // Qt's own dialogs and context menus speak French too.
  LoadQtTranslations();

  SetApplicationTitle(QStringLiteral("Ormelage d'un réseau"));
  SetHelpFile(QStringLiteral(ORMELAGE_DATA_DIR "/ormelage.HLP"));

  // The lock reads its setting at each use; a missing or damaged one is said here once too,
  // for whoever started the program from a terminal.
  const AccessCodeLocations accessCode = AccessCodeLocations::Default();
  const AccessCodeSetting setting = LoadAccessCodeSetting(accessCode);
  if (!setting.error.isEmpty()) {
    std::fprintf(stderr, "ormelage : %s\n", qPrintable(setting.error));
  } else if (setting.hash.empty()) {
    std::fputs(
        "ormelage : aucun réglage du code d'accès n'a été trouvé ; les commandes de l'enseignant restent "
        "verrouillées.\n",
        stderr);
  }

  auto windows = std::make_unique<Windows>(accessCode);
  windows->form1.show();
  return windows;
}

}  // namespace ormelage
