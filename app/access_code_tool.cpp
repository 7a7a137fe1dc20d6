// ormelage-access-code: sets the teacher's access code of Ormelage. It asks for the new code
// twice without showing it and stores only its salted hash, in the user's settings or, with
// --system, in the settings of every user of the machine.

#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <cstdio>
#include <iostream>
#include <string>

#include "ui/dialogs/access_code.h"

namespace {

const char* const kUsage =
    "Usage : ormelage-access-code [--system | --file FICHIER]\n"
    "Enregistre un nouveau code d'accès pour les commandes de l'enseignant d'Ormelage.\n"
    "  (sans option)   dans les réglages de l'utilisateur (~/.config/ormelage/ormelage.ini)\n"
    "  --system        dans les réglages de la machine (/etc/xdg/ormelage/ormelage.ini)\n"
    "  --file FICHIER  dans le fichier de réglages donné\n";

// One line from standard input; from a terminal, without echoing what is typed.
bool ReadSecret(const char* prompt, std::string& secret) {
  const bool terminal = isatty(STDIN_FILENO) != 0;
  termios saved{};
  if (terminal) {
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, secret));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
  }
  return read;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments().mid(1);

  QString file;
  if (arguments.isEmpty()) {
    file = QSettings(QSettings::IniFormat, QSettings::UserScope, "ormelage", "ormelage").fileName();
  } else if (arguments == QStringList{"--system"}) {
    file = QSettings(QSettings::IniFormat, QSettings::SystemScope, "ormelage", "ormelage").fileName();
  } else if (arguments.size() == 2 && arguments[0] == "--file") {
    file = arguments[1];
  } else {
    std::fputs(kUsage, arguments.contains("--help") ? stdout : stderr);
    return arguments.contains("--help") ? 0 : 2;
  }

  std::string code, again;
  if (!ReadSecret("Nouveau code d'accès : ", code) || !ReadSecret("Confirmez le code : ", again)) {
    std::fputs("ormelage-access-code : aucun code lu, rien n'est changé.\n", stderr);
    return 1;
  }
  if (code.empty()) {
    std::fputs("ormelage-access-code : le code est vide, rien n'est changé.\n", stderr);
    return 1;
  }
  if (code != again) {
    std::fputs("ormelage-access-code : les deux codes diffèrent, rien n'est changé.\n", stderr);
    return 1;
  }

  QDir().mkpath(QFileInfo(file).absolutePath());
  QSettings settings(file, QSettings::IniFormat);
  settings.setValue(ormelage::AccessCode::kSettingKey,
                    QString::fromStdString(ormelage::AccessCode::Hash(QString::fromStdString(code))));
  settings.sync();
  code.assign(code.size(), '\0');
  again.assign(again.size(), '\0');
  if (settings.status() != QSettings::NoError) {
    std::fprintf(stderr, "ormelage-access-code : impossible d'écrire %s.\n", qPrintable(file));
    return 1;
  }
  std::printf("Code d'accès enregistré dans %s\n", qPrintable(file));
  return 0;
}
