// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start_up/start_up.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

#include "settings/access_code.h"
#include "settings/application.h"
#include "ui/windows/windows.h"
#include "ui/zoom/zoom_style.h"
#include "version.h"

namespace ormelage {

namespace {

// The exercise file named on the command line, or empty. `--help` and `--version` are
// answered here, ending the program as such options do; an unknown option is said, and ends
// it with status 1.
QString ExerciseArgument(const QStringList& arguments) {
  if (arguments.isEmpty()) return {};
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Simulateur d'équilibrage d'un réseau de chauffage.\n\n"
                     "Bilan d'une classe, sans fenêtre :\n"
                     "  ormelage --bilan TRAVAIL.ormelage… [--csv BILAN.csv]"));
  // Our own options rather than Qt's, whose descriptions are not all translated.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Affiche cette aide."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Affiche la version du programme."));
  parser.addOption(help);
  parser.addOption(version);
  parser.addPositionalArgument(QStringLiteral("exercice"),
                               QStringLiteral("Un fichier d'exercice (.ormelage) à ouvrir."),
                               QStringLiteral("[exercice]"));
  parser.process(arguments);
  if (parser.isSet(help)) parser.showHelp(0);
  if (parser.isSet(version)) parser.showVersion();
  const QStringList files = parser.positionalArguments();
  for (qsizetype i = 1; i < files.size(); ++i) {
    std::fprintf(stderr, "ormelage : un seul exercice à la fois ; « %s » est ignoré.\n", qPrintable(files[i]));
  }
  return files.value(0);
}

}  // namespace

void CloseWindows::operator()(Windows* windows) const { delete windows; }

RunningWindows StartProgram(const QStringList& arguments, const AccessCodeLocations& accessCode,
                            const Preferences& preferences) {
  QApplication::setApplicationName(QStringLiteral("ormelage"));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
  // A Wayland session matches the windows to the desktop entry by this name.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
  // The windows are laid out to the pixel for the classic Windows look, whose controls fit
  // those sizes at any screen density.
  // Its marks in pixels (radio circles, focus) grow with the zoom.
  QApplication::setStyle(new ZoomStyle(QStyleFactory::create(QStringLiteral("Windows"))));

  // Qt's own dialogs and context menus speak French too.
  LoadQtTranslations();
  const QString exercise = ExerciseArgument(arguments);

  SetApplicationTitle(QStringLiteral("Ormelage d'un réseau"));
  SetHelpFile(QStringLiteral(ORMELAGE_DATA_DIR "/ormelage.HLP"));

  // The lock reads its setting at each use; a missing or damaged one is said here once too,
  // for whoever started the program from a terminal.
  const AccessCodeSetting setting = LoadAccessCodeSetting(accessCode);
  if (!setting.error.isEmpty()) {
    std::fprintf(stderr, "ormelage : %s\n", qPrintable(setting.error));
  } else if (setting.hash.empty()) {
    std::fputs(
        "ormelage : aucun réglage du code d'accès n'a été trouvé ; les commandes de l'enseignant restent "
        "verrouillées.\n",
        stderr);
  }

  RunningWindows windows(new Windows(accessCode, preferences));
  windows->form1.show();
  // After the initialisation that the first showing queues, as if opened from the menu.
  if (!exercise.isEmpty()) {
    QTimer::singleShot(0, &windows->exercise,
                       [commands = &windows->exercise, exercise] { commands->OpenExerciseFile(exercise); });
  }
  return windows;
}

}  // namespace ormelage
