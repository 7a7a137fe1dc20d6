// SPDX-License-Identifier: GPL-3.0-or-later
// ormelage-access-code: sets the teacher's access code of Ormelage. It asks for the new code
// twice without showing it and stores only its salted hash, in the user's settings or, with
// --system, in the settings of every user of the machine.

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "files/checked_file.h"
#include "settings/access_code.h"
#include "settings/settings_file.h"

namespace {

constexpr qsizetype kShortestCode = 6;  // characters, as the delivered code

const char* const kUsage =
    "Usage : ormelage-access-code [--system] [--file FICHIER]\n"
    "Enregistre un nouveau code d'accès pour les commandes de l'enseignant d'Ormelage\n"
    "(Correction, Résistances des réseaux). Le code est demandé deux fois sans être affiché ;\n"
    "seule son empreinte argon2id salée est écrite. Le code a au moins 6 caractères et pas\n"
    "seulement des chiffres : l'empreinte est lisible par tous, un code plus long est plus sûr.\n"
    "  (sans option)   dans les réglages de l'utilisateur (~/.config/ormelage/ormelage.ini)\n"
    "  --system        dans les réglages de la machine (" ORMELAGE_MACHINE_SETTINGS
    "),\n"
    "                  lisible par tous ; il faut être administrateur (sudo)\n"
    "  --file FICHIER  dans le fichier de réglages donné (avec --system, lisible par tous)\n"
    "\n"
    "Quel réglage décide : si le fichier de la machine existe, lui seul décide, et les\n"
    "réglages des utilisateurs ne sont pas lus ; sinon, celui de l'utilisateur ; sinon,\n"
    "celui installé avec le programme (code « vorpik »). Un réglage illisible ou endommagé\n"
    "garde les commandes verrouillées et le programme le signale.\n"
    "\n"
    "Ce que le verrou protège : il empêche les élèves d'utiliser les commandes de\n"
    "l'enseignant dans le programme. Il ne protège pas d'un élève qui a les droits\n"
    "d'administrateur de l'ordinateur ou qui lance un programme recompilé.\n";

// The terminal as it was before the prompt hid what is typed; put back on every way out,
// Ctrl+C included.
termios savedTerminal{};
volatile sig_atomic_t terminalQuiet = 0;

void RestoreTerminal() {
  if (terminalQuiet != 0) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    terminalQuiet = 0;
  }
}

void OnSignal(int signal) {
  RestoreTerminal();
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// One line from standard input, without its line end (\n or \r\n); from a terminal, without
// echoing what is typed.
bool ReadSecret(const char* prompt, std::string& secret) {
  const bool terminal = isatty(STDIN_FILENO) != 0;
  if (terminal) {
    // Quiet before the prompt shows: what is typed once it shows is neither echoed nor
    // thrown away with what was typed before it.
    tcgetattr(STDIN_FILENO, &savedTerminal);
    termios quiet = savedTerminal;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    terminalQuiet = 1;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fputs(prompt, stderr);
    std::fflush(stderr);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, secret));
  if (terminal) {
    RestoreTerminal();
    std::fputs("\n", stderr);
  }
  if (!secret.empty() && secret.back() == '\r') secret.pop_back();
  return read;
}

bool HasControlCharacter(const std::string& code) {
  for (const unsigned char c : code) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Why a code is too easy to find from its hash, which every user can read; null if it is not.
const char* Weakness(const QString& code) {
  if (code.size() < kShortestCode) {
    return "le code doit avoir au moins 6 caractères : l'empreinte enregistrée est lisible par tous, et un code court "
           "se retrouve en quelques minutes ; rien n'est changé.";
  }
  if (std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
    return "un code fait seulement de chiffres se retrouve vite à partir de son empreinte, lisible par tous ; "
           "mêlez-y des lettres. Rien n'est changé.";
  }
  return nullptr;
}

// Makes the missing folders of `folder` with exactly `mode`; the folders that exist are left
// as they are (ClosedToOthers says if one of them shuts the file away).
int MakeFolders(const std::string& folder, mode_t mode) {
  std::string path;
  std::size_t from = 0;
  while (from <= folder.size()) {
    const std::size_t slash = folder.find('/', from);
    const std::size_t end = slash == std::string::npos ? folder.size() : slash;
    path = folder.substr(0, end);
    from = end + 1;
    if (path.empty()) continue;
    if (::mkdir(path.c_str(), mode) == 0) {
      if (::chmod(path.c_str(), mode) != 0) return errno;
    } else if (errno != EEXIST) {
      return errno;
    }
  }
  return 0;
}

// Whether every other user can reach and read `file`: each folder on its way open to others
// (search), the file readable by them. Empty when they can; otherwise which one shuts them out.
std::string ClosedToOthers(const std::string& file) {
  struct stat status {};
  for (std::size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    const std::string folder = file.substr(0, slash);
    if (::stat(folder.c_str(), &status) != 0 || (status.st_mode & S_IXOTH) == 0) {
      char mode[8];
      std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
      return "le dossier " + folder + " leur est fermé (droits " + mode + ")";
    }
  }
  if (::stat(file.c_str(), &status) != 0 || (status.st_mode & S_IROTH) == 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return "le fichier " + file + " ne leur est pas lisible (droits " + std::string(mode) + ")";
  }
  return {};
}

int Fail(const char* message) {
  std::fprintf(stderr, "ormelage-access-code : %s\n", message);
  return 1;
}

// The same file, whatever the spelling of its path.
bool SameFile(const QString& a, const QString& b) {
  return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

int Run(const QStringList& arguments) {
  const ormelage::AccessCodeLocations locations = ormelage::AccessCodeLocations::Default();
  // --system: a file for every user of the machine (the machine's own unless --file names
  // another, say one to hand out to other machines); without it, one user's file.
  bool forEveryone = false;
  QString file;
  bool understood = true;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--system" && !forEveryone) {
      forEveryone = true;
    } else if (arguments[i] == "--file" && file.isEmpty() && i + 1 < arguments.size()) {
      file = arguments[++i];
    } else {
      understood = false;
    }
  }
  if (!understood) {
    const bool help = arguments.contains("--help") || arguments.contains("-h");
    std::fputs(kUsage, help ? stdout : stderr);
    return help ? 0 : 2;
  }
  if (file.isEmpty()) file = forEveryone ? locations.machine : locations.user;
  // The machine's file is read by every user's program, whoever wrote it.
  forEveryone = forEveryone || SameFile(file, locations.machine);

  struct stat target {};
  if (::lstat(QFile::encodeName(file).constData(), &target) == 0 && S_ISLNK(target.st_mode)) {
    std::fprintf(stderr, "ormelage-access-code : %s est un lien symbolique, rien n'est changé.\n", qPrintable(file));
    return 1;
  }

  std::string code, again;
  if (!ReadSecret("Nouveau code d'accès : ", code) || !ReadSecret("Confirmez le code : ", again)) {
    return Fail("aucun code lu, rien n'est changé.");
  }
  if (code.empty()) return Fail("le code est vide, rien n'est changé.");
  if (HasControlCharacter(code)) return Fail("le code contient un caractère de contrôle, rien n'est changé.");
  if (code != again) return Fail("les deux codes diffèrent, rien n'est changé.");
  if (const char* weakness = Weakness(QString::fromStdString(code))) return Fail(weakness);

  const std::string hash = ormelage::HashAccessCode(QString::fromStdString(code));
  code.assign(code.size(), '\0');
  again.assign(again.size(), '\0');

  // Modes set here, not left to the umask: a machine's file that only root can read would
  // lock every teacher out.
  const mode_t folderMode = forEveryone ? 0755 : 0700;
  const mode_t fileMode = forEveryone ? 0644 : 0600;
  const QString folder = QFileInfo(file).absolutePath();
  if (const int failure = MakeFolders(QFile::encodeName(folder).toStdString(), folderMode); failure != 0) {
    std::fprintf(stderr, "ormelage-access-code : impossible de créer le dossier %s (%s), rien n'est changé.\n",
                 qPrintable(folder), ormelage::FileFailureReason(failure).c_str());
    return 1;
  }
  // Written through a new file in that folder and renamed: never through a link, even one made
  // while the code was being typed.
  const QString failure =
      ormelage::WriteSetting(file, ormelage::kAccessCodeSettingKey, QString::fromStdString(hash), fileMode);
  if (!failure.isEmpty()) {
    std::fprintf(stderr, "ormelage-access-code : impossible d'écrire %s (%s), rien n'est changé.\n", qPrintable(file),
                 qPrintable(failure));
    return 1;
  }
  std::printf("Code d'accès enregistré dans %s\n", qPrintable(file));
  if (forEveryone) {
    const std::string closed = ClosedToOthers(QFile::encodeName(QFileInfo(file).absoluteFilePath()).toStdString());
    if (!closed.empty()) {
      std::fprintf(stderr,
                   "ormelage-access-code : attention : les autres utilisateurs ne peuvent pas lire ce réglage, %s ; "
                   "leurs commandes de l'enseignant resteront verrouillées.\n",
                   closed.c_str());
      return 1;
    }
  }

  // Read back as the program reads it: which file decides now?
  const ormelage::AccessCodeSetting inForce = ormelage::LoadAccessCodeSetting(locations);
  if (!inForce.error.isEmpty()) {
    std::fprintf(stderr, "ormelage-access-code : attention : %s\n", qPrintable(inForce.error));
    return 1;
  }
  if (inForce.file.isEmpty() || !SameFile(inForce.file, file)) {
    std::printf("Attention : ce n'est pas ce fichier qui décide du code d'accès, mais %s.\n",
                inForce.file.isEmpty() ? "aucun" : qPrintable(inForce.file));
  } else {
    std::printf("Ce réglage est celui qui décide du code d'accès.\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, OnSignal);
  std::atexit(RestoreTerminal);
  try {
    return Run(QCoreApplication::arguments().mid(1));
  } catch (const std::exception& error) {
    RestoreTerminal();
    std::fprintf(stderr, "ormelage-access-code : %s ; rien n'est changé.\n", error.what());
    return 1;
  }
}
