// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "modal.h"
#include "model/errors.h"
#include "windows_fixture.h"

using namespace ormelage;
using ormelage::testing::AnswerErrorBox;
using ormelage::testing::ErrorBoxSeen;
using ormelage::testing::WindowsFixture;

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The point the pen reaches at curve step i (1..80) of the curve drawn in `color`.
QPoint CurvePoint(const PumpCurveDrawing& drawing, std::uint32_t color, int i) {
  bool inside = false;
  int step = -1;
  for (const DrawOp& op : drawing.ops) {
    if (op.kind == DrawOp::Kind::PenColor) inside = op.color == color;
    if (inside && (op.kind == DrawOp::Kind::MoveTo || op.kind == DrawOp::Kind::LineTo) && ++step == i) {
      return {op.x, op.y};
    }
  }
  return {-1, -1};
}

}  // namespace

class PumpCurveWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    fixture_ = std::make_unique<WindowsFixture>();
    QTRY_COMPARE(fixture_->form().Tag, 1);
  }
  void cleanup() { fixture_.reset(); }

  void hiddenAtStartShownFromTheMenu();
  void closeBoxLeavesTheMark();
  void everyRecomputeRepaintsItWhileShown();
  void paintedPixels();
  void unreadableHeadIsReported();
  void zoomedWithTheMainWindowAndRemembered();

 private:
  TForm2& form2() { return fixture_->windows->form2; }
  std::unique_ptr<WindowsFixture> fixture_;
};

void PumpCurveWindowTest::hiddenAtStartShownFromTheMenu() {
  QAction* entry = fixture_->Entry("M_Graphique");
  QVERIFY(form2().isHidden());
  QVERIFY(!entry->isChecked());
  entry->trigger();
  QVERIFY(entry->isChecked());
  QVERIFY(form2().isVisible());
  QVERIFY(QTest::qWaitForWindowExposed(&form2()));
  QCOMPARE(form2().windowTitle(), QStringLiteral("Courbe de pompe"));
  QCOMPARE(form2().size(), QSize(441, 345));
  QCOMPARE(form2().minimumSize(), QSize(184, 161));
  form2().resize(32767, 32767);  // never larger than the screen
  QVERIFY(form2().width() <= form2().screen()->availableGeometry().width());
  QVERIFY(form2().height() <= form2().screen()->availableGeometry().height());
  entry->trigger();
  QVERIFY(!entry->isChecked());
  QVERIFY(form2().isHidden());
}

void PumpCurveWindowTest::closeBoxLeavesTheMark() {
  QAction* entry = fixture_->Entry("M_Graphique");
  entry->trigger();
  form2().close();
  QVERIFY(form2().isHidden());
  QVERIFY(entry->isChecked());
  entry->trigger();  // clears the mark, shows nothing
  QVERIFY(!entry->isChecked());
  QVERIFY(form2().isHidden());
  entry->trigger();
  QVERIFY(entry->isChecked());
  QVERIFY(form2().isVisible());

  // Escape and Ctrl+W hide it as the close box does.
  for (const QKeyCombination keys : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_W)}) {
    form2().show();
    QApplication::setActiveWindow(&form2());
    QTest::keyClick(&form2(), keys.key(), keys.keyboardModifiers());
    QVERIFY(form2().isHidden());
    QVERIFY(entry->isChecked());
  }
}

void PumpCurveWindowTest::everyRecomputeRepaintsItWhileShown() {
  PaintCounter counter(&form2());
  fixture_->Spinner("vanne2")->stepBy(-1);
  QCOMPARE(counter.paints, 0);  // hidden: nothing drawn

  fixture_->Entry("M_Graphique")->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&form2()));
  QApplication::processEvents();
  const int before = counter.paints;
  const QPoint steeper = CurvePoint(form2().Drawing(), kPumpCurveNetwork, 20);
  fixture_->Spinner("vanne0")->stepBy(-1);
  QCOMPARE(counter.paints, before + 1);  // at once, inside the step
  QVERIFY(CurvePoint(form2().Drawing(), kPumpCurveNetwork, 20).y() < steeper.y());

  QTest::mouseClick(fixture_->form().findChild<QWidget*>("RadioButton3"), Qt::LeftButton);
  QCOMPARE(counter.paints, before + 2);
  const int marginY = 17;  // 345 / 20 = 17.25: at 500 kPa the pump curve starts at the top of the plot
  QCOMPARE(CurvePoint(form2().Drawing(), kPumpCurvePump, 0).y(), marginY);
}

void PumpCurveWindowTest::paintedPixels() {
  fixture_->Entry("M_Graphique")->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&form2()));
  const QImage image = form2().grab().toImage();
  const PumpCurveDrawing drawing = form2().Drawing();
  const int marginX = (form2().width() + 10) / 20;                               // 441 / 20 = 22.05
  QCOMPARE(image.pixelColor(form2().width() / 2, 5), QColor(255, 255, 230));     // background
  QCOMPARE(image.pixelColor(marginX, form2().height() / 2), QColor(0, 0, 255));  // vertical axis
  const QPoint pump = CurvePoint(drawing, kPumpCurvePump, 40);
  QCOMPARE(image.pixelColor(pump), QColor(255, 0, 0));
  const QPoint network = CurvePoint(drawing, kPumpCurveNetwork, 30);
  QCOMPARE(image.pixelColor(network), QColor(0, 128, 0));
}

void PumpCurveWindowTest::unreadableHeadIsReported() {
  fixture_->Entry("M_Graphique")->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(&form2()));
  fixture_->form().findChild<FormLabel*>("HMnul")->setText("abc");
  QVERIFY_THROWS_EXCEPTION(ConversionError, form2().RepaintNow());

  ErrorBoxSeen error;  // a paint of its own reports it in the error box
  AnswerErrorBox(error);
  form2().update();
  QTRY_VERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("'abc' n'est pas une valeur entière correcte."));
}

// One zoom for both windows: the curve window grows with it and draws the same plot, and
// the next start of the program takes it up again from the user's settings.
void PumpCurveWindowTest::zoomedWithTheMainWindowAndRemembered() {
  fixture_->Entry("M_Graphique")->trigger();
  const PumpCurveDrawing before = form2().Drawing();
  const QSize size = form2().size();
  fixture_->Entry("M_ZoomAvant")->trigger();
  fixture_->Entry("M_ZoomAvant")->trigger();
  QCOMPARE(fixture_->form().Zoom(), 150);
  QCOMPARE(form2().Zoom(), 150);
  QCOMPARE(form2().size(), size * 3 / 2);
  QCOMPARE(form2().Drawing().ops, before.ops);  // the same plot, drawn larger
  // In the user's preferences, apart from the teacher's lock, whose file stays as it was.
  const QString settings = fixture_->settingsDir.filePath("ormelage.ini");
  const QString preferences = fixture_->settingsDir.filePath("preferences.ini");
  QCOMPARE(QSettings(preferences, QSettings::IniFormat).value("Affichage/Zoom").toInt(), 150);
  QVERIFY(!QSettings(settings, QSettings::IniFormat).contains("Affichage/Zoom"));

  Windows again(AccessCodeLocations{{}, settings, {}}, Preferences(preferences, settings));
  QCOMPARE(again.form1.Zoom(), 150);
  QCOMPARE(again.form2.Zoom(), 150);
  QVERIFY(LoadAccessCodeSetting(AccessCodeLocations{{}, settings, {}}).error.isEmpty());

  // A zoom an earlier version kept beside the code is still taken up, until one is remembered.
  QFile::remove(preferences);
  QSettings(settings, QSettings::IniFormat).setValue("Affichage/Zoom", 175);
  Windows earlier(AccessCodeLocations{{}, settings, {}}, Preferences(preferences, settings));
  QCOMPARE(earlier.form1.Zoom(), 175);
}

QTEST_MAIN(PumpCurveWindowTest)
#include "tst_pump_curve_window.moc"
