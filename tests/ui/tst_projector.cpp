// SPDX-License-Identifier: GPL-3.0-or-later
// On a projector's 1024 × 768 screen (the test runs on one): every zoom the program offers
// fits the screen, a zoom remembered from a larger screen is reduced at start, and the
// dialogs, menus, help and marks follow the zoom. With ORMELAGE_SCREENSHOT_DIR set, it leaves
// a picture of each dialog at the largest zoom there.
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTextBrowser>
#include <QtTest>
#include <functional>

#include "modal.h"
#include "settings/application.h"
#include "ui/dialogs/error_box.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/zoom/zoom_style.h"
#include "windows_fixture.h"

using namespace ormelage;
using ormelage::testing::WhenModal;
using ormelage::testing::WindowsFixture;

namespace {

QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The window with its frame.
QRect Outer(const QWidget& window) { return window.frameGeometry(); }

// The largest text of a window, in pixels.
int LargestText(const QWidget& window) {
  int largest = QFontInfo(window.font()).pixelSize();
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (!child->isWindow()) largest = std::max(largest, QFontInfo(child->font()).pixelSize());
  }
  return largest;
}

struct Seen {
  QSize size;
  QRect outer;
  int text = 0;
  QImage picture;
};

Seen See(QWidget& window) { return {window.size(), Outer(window), LargestText(window), window.grab().toImage()}; }

}  // namespace

class ProjectorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void everyZoomOfferedFits();
  void rememberedZoomIsReducedAtStart();
  void zoomKeepsTheWindowOnScreen();
  void dialogsFollowTheZoom_data();
  void dialogsFollowTheZoom();
  void marksGrowWithTheZoom();
  void nothingChangesAtNormalSize();

 private:
  static constexpr int kLargest = 175;  // the largest step whose window fits 1024 × 768
};

void ProjectorTest::initTestCase() {
  QCOMPARE(Available().size(), QSize(1024, 768));
  // As the program starts: its style, and Qt's own buttons in French.
  QApplication::setStyle(new ZoomStyle(QStyleFactory::create(QStringLiteral("Windows"))));
  LoadQtTranslations();
}

void ProjectorTest::everyZoomOfferedFits() {
  WindowsFixture f;
  QVERIFY(QTest::qWaitForWindowActive(&f.form()));
  QAction* zoomIn = f.Entry("M_ZoomAvant");
  QList<int> offered{f.form().Zoom()};
  while (zoomIn->isEnabled() && offered.size() < 10) {
    zoomIn->trigger();
    offered << f.form().Zoom();
    QVERIFY2(Available().contains(Outer(f.form())),
             qPrintable(QString::number(f.form().Zoom()) + QDebug::toString(f.form().frameGeometry())));
    const QSize outer = f.form().OuterSizeAt(f.form().Zoom());
    QVERIFY(outer.width() <= 1024 && outer.height() <= 768);
  }
  QCOMPARE(offered, (QList<int>{100, 125, 150, 175}));
  // The next step would not fit: its entry and key do nothing.
  QVERIFY(f.form().OuterSizeAt(200).width() > 1024);
  QTest::keySequence(&f.form(), QKeySequence::ZoomIn);
  QCOMPARE(f.form().Zoom(), kLargest);
  // Ctrl+- zooms out (given twice, the key would be ambiguous and do nothing).
  QTest::keyClick(&f.form(), Qt::Key_Minus, Qt::ControlModifier);
  QCOMPARE(f.form().Zoom(), 150);
  QVERIFY(zoomIn->isEnabled());
  zoomIn->trigger();
  // The pump curve window follows, within the screen too.
  f.Entry("M_Graphique")->trigger();
  QCOMPARE(f.windows->form2.Zoom(), kLargest);
  QVERIFY(Available().contains(Outer(f.windows->form2)));
  // The menus follow the zoom: their text grows with it.
  const int menuText = QFontInfo(f.form().menuBar()->font()).pixelSize();
  f.Entry("M_TailleNormale")->trigger();
  QVERIFY(zoomIn->isEnabled());
  QVERIFY2(menuText >= QFontInfo(f.form().menuBar()->font()).pixelSize() * 3 / 2,
           qPrintable(QString::number(menuText)));

  if (const QString dir = qEnvironmentVariable("ORMELAGE_SCREENSHOT_DIR"); !dir.isEmpty()) {
    f.windows->SetZoom(kLargest);
    QVERIFY(f.form().grab().save(dir + "/projector-main_window.png"));
  }
}

// A zoom remembered on a larger screen: reduced to the largest that fits this one, and
// remembered as it was for that screen.
void ProjectorTest::rememberedZoomIsReducedAtStart() {
  QTemporaryDir dir;
  const QString preferences = dir.filePath("preferences.ini");
  QSettings(preferences, QSettings::IniFormat).setValue("Affichage/Zoom", 200);
  Windows windows(AccessCodeLocations{{}, dir.filePath("ormelage.ini"), {}},
                  Preferences(preferences, dir.filePath("ormelage.ini")));
  QCOMPARE(windows.form1.Zoom(), kLargest);
  QCOMPARE(windows.form2.Zoom(), kLargest);
  windows.form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&windows.form1));
  QVERIFY(Available().contains(Outer(windows.form1)));
  QCOMPARE(QSettings(preferences, QSettings::IniFormat).value("Affichage/Zoom").toInt(), 200);
}

void ProjectorTest::zoomKeepsTheWindowOnScreen() {
  WindowsFixture f;
  QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
  f.form().move(500, 400);  // room for it at 100 %, not beyond
  for (int i = 0; i < 3; ++i) {
    f.Entry("M_ZoomAvant")->trigger();
    QVERIFY2(Available().contains(Outer(f.form())), qPrintable(QString::number(f.form().Zoom())));
  }
  QCOMPARE(f.form().Zoom(), kLargest);
}

void ProjectorTest::dialogsFollowTheZoom_data() {
  QTest::addColumn<QString>("dialog");
  for (const char* dialog : {"about", "access code", "input box", "error box", "statement", "name", "help"}) {
    QTest::newRow(dialog) << dialog;
  }
}

// Each dialog shown at 100 % and at the largest zoom: its texts and size grow with the zoom,
// and it stays whole on the screen.
void ProjectorTest::dialogsFollowTheZoom() {
  QFETCH(QString, dialog);
  WindowsFixture f;
  QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
  const auto show = [&]() -> Seen {
    Seen seen;
    if (dialog == "help") {
      f.form().findChild<QAction*>("M_aide")->trigger();
      auto* help = f.form().findChild<QTextBrowser*>("HelpViewer");
      seen = See(*help);
      help->close();
      return seen;
    }
    WhenModal<QDialog>([&seen](QDialog* box) {
      seen = See(*box);
      box->reject();
    });
    if (dialog == "about") f.form().findChild<QAction*>("mapropos")->trigger();
    if (dialog == "access code") f.form().AskAccessCode();
    if (dialog == "input box") {
      QWidget* temperature = f.form().findChild<QWidget*>("E_Ti1");
      temperature->setFocus();
      QTest::keyClick(temperature, Qt::Key_Space);
    }
    if (dialog == "error box") ShowErrorBox("La valeur doit être comprise entre 0 et 400.");
    if (dialog == "statement") {
      TStatementDlg statement(QStringLiteral("Vannes"),
                              QStringLiteral("Réglez les vannes pour que chaque pièce ait 20 °C."), &f.form());
      statement.exec();
    }
    if (dialog == "name") {
      TStudentDlg name(Student{}, &f.form());
      name.exec();
    }
    return seen;
  };
  const Seen normal = show();
  QVERIFY(normal.text > 0);
  f.windows->SetZoom(kLargest);
  const Seen zoomed = show();
  QVERIFY2(zoomed.text * 100 >= normal.text * 160 && zoomed.text * 100 <= normal.text * 190,
           qPrintable(QStringLiteral("%1 px at 100 %, %2 px at 175 %").arg(normal.text).arg(zoomed.text)));
  // (A message box wraps its text to a width of its own: it grows more in height.)
  const auto area = [](const QSize& size) { return size.width() * size.height(); };
  QVERIFY2(area(zoomed.size) >= area(normal.size) * 2, qPrintable(dialog));
  QVERIFY2(Available().contains(zoomed.outer),
           qPrintable(QStringLiteral("%1 outside the screen").arg(QDebug::toString(zoomed.outer))));
  if (const QString dir = qEnvironmentVariable("ORMELAGE_SCREENSHOT_DIR"); !dir.isEmpty()) {
    QVERIFY(zoomed.picture.save(dir + "/projector-" + QString(dialog).replace(' ', '_') + ".png"));
  }
}

// Radio circles and focus marks are drawn at the zoom of their window, and as the style
// draws them at 100 %.
void ProjectorTest::marksGrowWithTheZoom() {
  WindowsFixture f;
  auto* speed = f.form().findChild<QRadioButton*>("RadioButton1");
  QStyle* style = speed->style();
  const int circle = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, speed);
  const auto inked = [style, speed](QStyle::PrimitiveElement element, const QRect& place) {
    QImage image(place.size() + QSize(4, 4), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionFocusRect option;
    option.initFrom(speed);
    option.rect = place;
    option.state |= QStyle::State_On;
    style->drawPrimitive(element, &option, &painter, speed);
    painter.end();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return count;
  };
  const int circleInk = inked(QStyle::PE_IndicatorRadioButton, QRect(0, 0, circle, circle));
  const int focusInk = inked(QStyle::PE_FrameFocusRect, QRect(0, 0, 60, 20));

  f.windows->SetZoom(kLargest);
  const int zoomedCircle = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, speed);
  QCOMPARE(zoomedCircle, static_cast<int>(std::lround(circle * 1.75)));
  QVERIFY2(inked(QStyle::PE_IndicatorRadioButton, QRect(0, 0, zoomedCircle, zoomedCircle)) > circleInk * 2,
           qPrintable(QString::number(circleInk)));
  QVERIFY(inked(QStyle::PE_FrameFocusRect, QRect(0, 0, 105, 35)) > focusInk * 2);
  // Another window at 100 % keeps the style's own marks.
  QWidget plain;
  QCOMPARE(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &plain), circle);
}

// At 100 % the window is drawn to the pixel as the style it wraps draws it, and a dialog
// keeps its size.
void ProjectorTest::nothingChangesAtNormalSize() {
  WindowsFixture f;
  QVERIFY(QTest::qWaitForWindowExposed(&f.form()));
  QWidget* speeds = f.form().findChild<QRadioButton*>("RadioButton4")->parentWidget();
  speeds->findChild<QRadioButton*>("RadioButton4")->setFocus();
  const QImage zoomStyle = f.form().grab().toImage();
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  const QImage windowsStyle = f.form().grab().toImage();
  QApplication::setStyle(new ZoomStyle(QStyleFactory::create(QStringLiteral("Windows"))));
  QCOMPARE(zoomStyle, windowsStyle);

  QSize size;
  WhenModal<QDialog>([&size](QDialog* box) {
    size = box->size();
    box->reject();
  });
  TStudentDlg name(Student{}, &f.form());
  const QSize laidOut = name.sizeHint();
  name.exec();
  QCOMPARE(size, laidOut);
}

QTEST_MAIN(ProjectorTest)
#include "tst_projector.moc"
