// Start-up: the application, its title and help file, the windows in their fixed order
// (the first is the main window, whose closing ends the program), then the event loop.

#include <QApplication>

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

  ormelage::AccessCode::Load();

  ormelage::Windows windows;
  windows.form1.show();
  return QApplication::exec();
}
