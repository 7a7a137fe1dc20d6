// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a window, waits for its first paint, prints the peak resident memory in KiB and
// exits. Built twice: as the exercise window (ORMELAGE_WINDOW) and as the smallest Qt
// Widgets program showing one window of the same size, to compare the two side by side.

#include <sys/resource.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

#ifdef ORMELAGE_WINDOW
#include "ui/main_window/main_window.h"
#endif

namespace {

class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
#ifdef ORMELAGE_WINDOW
  QApplication::setStyle(QStringLiteral("Windows"));
  ormelage::TForm1 window;
  QWidget* painted = window.centralWidget();
#else
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&Fichier"));
  auto* client = new QWidget;
  client->setFixedSize(547, 324);
  window.setCentralWidget(client);
  QWidget* painted = client;
#endif
  FirstPaint watcher;
  painted->installEventFilter(&watcher);
  window.show();
  QApplication::exec();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\n", usage.ru_maxrss);
  return 0;
}
