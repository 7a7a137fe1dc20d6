/*
 * Keeps the program's title and help file name in function-local statics made on first use; the
 * title starts with its default, the help file name empty.
 */
#include "ui/main_window/application.h"

namespace ormelage {
namespace {
QString& Title() {
  static QString title = QStringLiteral("Ormelage d'un réseau");
  return title;
}
QString& Help() {
  static QString file;
  return file;
}
}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }
QString ApplicationTitle() { return Title(); }
void SetHelpFile(const QString& file) { Help() = file; }
QString HelpFile() { return Help(); }

}  // namespace ormelage
