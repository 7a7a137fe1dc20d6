// SPDX-License-Identifier: GPL-3.0-or-later
// Every window readable under a light and a dark desktop palette: the windows that fix their
// own ground fix its inks too, and those that follow the desktop follow it whole. Each
// sample is a control's area in the window as drawn; its ink must stand out from its ground
// by the WCAG contrast ratio for text (4.5:1).

#include <QGroupBox>
#include <QLabel>
#include <QTextBrowser>
#include <QtTest>
#include <cmath>
#include <map>

#include "settings/application.h"
#include "ui/dialogs/help_viewer.h"
#include "windows_fixture.h"

using namespace ormelage;
using ormelage::testing::WindowsFixture;

namespace {

double Luminance(QRgb rgb) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the area's ink against its ground: the ground is its commonest colour,
// the ink its pixel that stands out most.
double InkContrast(const QImage& image) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xFF000000u];
  }
  QRgb ground = 0;
  int most = -1;
  for (const auto& [rgb, count] : counts) {
    if (count > most) std::tie(ground, most) = std::tie(rgb, count);
  }
  double best = 1;
  for (const auto& [rgb, count] : counts) best = std::max(best, Contrast(rgb, ground));
  return best;
}

// The area of `widget` as its window draws it.
QImage Area(QWidget* widget) {
  QWidget* window = widget->window();
  const QImage whole = window->grab().toImage();
  const qreal ratio = whole.devicePixelRatio();
  const QRect area(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
  return whole.copy(area);
}

QPalette DarkPalette() {
  QPalette dark(QColor(230, 230, 230), QColor(53, 53, 53), QColor(90, 90, 90), QColor(20, 20, 20), QColor(40, 40, 40),
                QColor(230, 230, 230), Qt::white, QColor(35, 35, 35), QColor(45, 45, 45));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Link, QColor(120, 170, 255));
  return dark;
}

}  // namespace

class PalettesTest : public QObject {
  Q_OBJECT

 private slots:
  void readable_data();
  void readable();
};

void PalettesTest::readable_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<QString>("window");
  QTest::addColumn<QString>("control");
  const QList<std::pair<QString, QString>> samples{
      {"Form1", "Pourcentage"},     {"Form1", "HMnul"},        {"Form1", "Hmreelle"},
      {"Form1", "PuissancePompe"},  {"Form1", "RadioButton2"}, {"Form1", "GroupBox2"},
      {"Form1", "debit0"},          {"Form2", "Form2"},        {"AboutBox", "ProductName"},
      {"AboutBox", "ExerciseText"}, {"PasswordDlg", "Label1"}, {"HelpViewer", "HelpViewer"}};
  for (const bool dark : {false, true}) {
    for (const auto& [window, control] : samples) {
      QTest::addRow("%s, %s %s", dark ? "dark" : "light", qPrintable(window), qPrintable(control))
          << dark << window << control;
    }
  }
}

void PalettesTest::readable() {
  QFETCH(bool, dark);
  QFETCH(QString, window);
  QFETCH(QString, control);
  const QPalette desktop = QApplication::palette();
  if (dark) QApplication::setPalette(DarkPalette());
  {
    WindowsFixture f;
    QTRY_COMPARE(f.form().Tag, 1);
    QWidget* shown = nullptr;
    std::unique_ptr<TAboutBox> about;
    if (window == "Form1") shown = &f.form();
    if (window == "Form2") shown = &f.windows->form2;
    if (window == "PasswordDlg") shown = &f.windows->passwordDlg;
    if (window == "AboutBox") shown = (about = std::make_unique<TAboutBox>(&f.form())).get();
    if (window == "HelpViewer") {
      qputenv("ORMELAGE_DATA_DIR", QByteArray(ORMELAGE_SOURCE_DATA_DIR));
      ShowHelpContents(QStringLiteral("ormelage.HLP"), &f.form());
      qunsetenv("ORMELAGE_DATA_DIR");
      shown = f.form().findChild<QTextBrowser*>("HelpViewer");
    }
    QVERIFY(shown != nullptr);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QWidget* sampled = shown->objectName() == control ? shown : shown->findChild<QWidget*>(control);
    QVERIFY(sampled != nullptr);
    QImage area = Area(sampled);
    if (window == "HelpViewer") area = area.copy(0, 0, area.width(), 60);  // the title
    // scripts/screenshot keeps what the windows look like under the dark palette.
    const QString keep = qEnvironmentVariable("ORMELAGE_SCREENSHOT_DIR");
    if (dark && !keep.isEmpty() && shown == sampled && (window == "Form2" || window == "HelpViewer")) {
      shown->grab().save(keep + (window == "Form2" ? "/pump_curve-dark.png" : "/help-dark.png"));
    }
    if (dark && !keep.isEmpty() && window == "Form1" && control == "Pourcentage") {
      f.form().grab().save(keep + "/main_window-dark.png");
    }
    const double contrast = InkContrast(area);
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
  }
  QApplication::setPalette(desktop);
}

QTEST_MAIN(PalettesTest)
#include "tst_palettes.moc"
