// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/help_viewer.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "model/errors.h"
#include "settings/application.h"

namespace ormelage {
namespace {

// The contents page of the help called `name`, or an empty string.
QString FindContents(const QString& name) {
  // Only the base name counts: "ormelage.HLP" and "dir/ormelage.HLP" both look for
  // help/ormelage/index.html.
  const QString base = QFileInfo(name).completeBaseName();
  // The first data directory holding the page wins, in the order DataDirectories gives.
  for (const QString& directory : DataDirectories()) {
    const QString page = directory + QStringLiteral("/help/") + base + QStringLiteral("/index.html");
    if (QFileInfo::exists(page)) return page;
  }
  return {};
}

}  // namespace

void ShowHelpContents(const QString& helpFile, QWidget* owner) {
  if (QFileInfo(helpFile).completeBaseName().isEmpty()) {
    throw Error("Impossible de trouver une table des matières");
  }
  // One viewer per owner: a later request reuses the direct child named HelpViewer and only
  // changes its page and title.
  auto* viewer = owner->findChild<QTextBrowser*>(QStringLiteral("HelpViewer"), Qt::FindDirectChildrenOnly);
  if (viewer == nullptr) {
    viewer = new HelpBrowser(owner);
    viewer->setObjectName(QStringLiteral("HelpViewer"));
    // The window flag makes the child a top-level window of its own, while the owner still deletes
    // it with itself.
    viewer->setWindowFlag(Qt::Window);
    viewer->setOpenExternalLinks(true);
    viewer->resize(640, 560);
    // Escape or Ctrl+W closes it, as its close box does.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      QObject::connect(new QShortcut(keys, viewer), &QShortcut::activated, viewer, &QWidget::close);
    }
  }
  const QString contents = FindContents(helpFile);
  // Set again on every call, the reused viewer included.
  viewer->setWindowTitle(QStringLiteral("Aide - ") + ApplicationTitle());
  if (contents.isEmpty()) {
    // The name is escaped because it is placed inside markup.
    viewer->setHtml(QStringLiteral("<p>Le fichier d'aide « %1 » est introuvable.</p>").arg(helpFile.toHtmlEscaped()));
  } else {
    viewer->setSource(QUrl::fromLocalFile(contents));
  }
  viewer->show();
  // raise and activateWindow bring a reused viewer to the front and give it the keyboard.
  viewer->raise();
  viewer->activateWindow();
}

}  // namespace ormelage
