// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ormelage {
namespace {
// Function-local statics are built on first call, so the title can be set or read from any point
// of startup. The title keeps its French default until SetApplicationTitle replaces it; the help
// file name starts empty.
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

bool LoadQtTranslations() {
  // The default locale is set first so that the QLocale() below, and every locale made later
  // without arguments, is French.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // Static because Qt keeps only a pointer to an installed translator, which must outlive every
  // translated text.
  static QTranslator translations;
  if (!translations.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    return false;
  }
  QCoreApplication::installTranslator(&translations);
  return true;
}

QStringList DataDirectories(bool withNamedFolder) {
  QStringList directories;
  // A folder named in the environment comes first: the tests use it, and so can anyone who
  // keeps the help or the settings elsewhere.
  const QString named = qEnvironmentVariable("ORMELAGE_DATA_DIR");
  if (withNamedFolder && !named.isEmpty()) directories << named;
  // applicationDirPath needs the application object; before it exists, only the named and
  // installed folders are given.
  if (QCoreApplication::instance() != nullptr) {
    directories << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ormelage"));
  }
  const QString installed = QStringLiteral(ORMELAGE_DATA_DIR);
  // Exact string comparison, so a build tree whose share folder is the installed one is listed
  // once.
  if (!directories.contains(installed)) directories << installed;
  return directories;
}

}  // namespace ormelage
