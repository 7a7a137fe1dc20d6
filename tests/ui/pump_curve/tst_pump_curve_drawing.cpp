// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPoint>
#include <QtTest>
#include <cfenv>

#include "model/errors.h"
#include "ui/pump_curve/pump_curve_drawing.h"

using namespace ormelage;
using Kind = DrawOp::Kind;

namespace {

// The points the pen goes through after it takes `color`: its MoveTo, then every LineTo.
QList<QPoint> Curve(const PumpCurveDrawing& drawing, std::uint32_t color) {
  QList<QPoint> points;
  bool inside = false;
  for (const DrawOp& op : drawing.ops) {
    if (op.kind == Kind::PenColor) inside = op.color == color;
    if (inside && (op.kind == Kind::MoveTo || op.kind == Kind::LineTo)) points << QPoint(op.x, op.y);
  }
  return points;
}

QStringList Texts(const PumpCurveDrawing& drawing) {
  QStringList texts;
  for (const DrawOp& op : drawing.ops) {
    if (op.kind == Kind::TextOut)
      texts << QStringLiteral("%1@%2,%3").arg(QString::fromStdString(op.text)).arg(op.x).arg(op.y);
  }
  return texts;
}

}  // namespace

class PumpCurveDrawingTest : public QObject {
  Q_OBJECT

 private slots:
  void axesAndTicks();
  void curvePoints();
  void margins_data();
  void margins();
  void pumpCurve_data();
  void pumpCurve();
  void networkCurve_data();
  void networkCurve();
  void lastFlowTickMissesTheEnd();
  void unreadableShutoffHeadStopsTheDrawing();
  void farOffPointsHeldAtTheCoordinateLimit();
  void describedInWords_data();
  void describedInWords();
  void operatingPointMarked_data();
  void operatingPointMarked();
};

void PumpCurveDrawingTest::axesAndTicks() {
  const PumpCurveDrawing d = DrawPumpCurve(400, 300, "100", 4.61);
  QVERIFY(!d.error);
  QCOMPARE(d.ops[0], (DrawOp{Kind::Fill, 400, 300, kPumpCurveBackground, {}}));
  QCOMPARE(d.ops[1], (DrawOp{Kind::PenColor, 0, 0, kPumpCurveAxes, {}}));
  const QList<QPoint> axes = Curve(d, kPumpCurveAxes);
  QCOMPARE(axes.mid(0, 4), (QList<QPoint>{{20, 285}, {20, 15}, {20, 285}, {380, 285}}));
  QCOMPARE(d.ops[6], (DrawOp{Kind::Font, 0, 0, kPumpCurveAxes, "comic sans ms"}));

  const QStringList texts = Texts(d);
  QCOMPARE(texts.size(), 22);
  QStringList expected;
  for (int k = 0; k <= 10; ++k) expected << QStringLiteral("%1@5,%2").arg(5 * k).arg(285 - 27 * k);
  expected << QStringLiteral("Hauteur manométrique en mCE@5,0");
  for (int k = 0; k <= 8; ++k) expected << QStringLiteral("%1@%2,290").arg(100 * k).arg(20 + 45 * k);
  expected << QStringLiteral("QV en l/h@330,255");
  QCOMPARE(texts, expected);
  // Ticks across the axes: head ticks 10 pixels wide, flow ticks 10 pixels tall.
  QCOMPARE(axes.mid(4, 2), (QList<QPoint>{{15, 285}, {25, 285}}));
  QCOMPARE(axes.mid(24, 2), (QList<QPoint>{{15, 15}, {25, 15}}));
  QCOMPARE(axes.last(2), (QList<QPoint>{{380, 280}, {380, 290}}));
}

void PumpCurveDrawingTest::curvePoints() {
  const QList<QPoint> pump = Curve(DrawPumpCurve(400, 300, "100", 4.61), kPumpCurvePump);
  QCOMPARE(pump.size(), 81);
  QCOMPARE(pump[1].x(), 24);  // 4.5 goes to 4
  QCOMPARE(pump[3].x(), 34);  // 13.5 goes to 14
  QCOMPARE(pump[5].x(), 42);
  QCOMPARE(pump[80].x(), 380);
}

void PumpCurveDrawingTest::margins_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<int>("margin");
  QTest::newRow("330: 16.5 goes to 16") << 330 << 16;
  QTest::newRow("350: 17.5 goes to 18") << 350 << 18;
}

void PumpCurveDrawingTest::margins() {
  QFETCH(int, height);
  QFETCH(int, margin);
  const QList<QPoint> axes = Curve(DrawPumpCurve(410, height, "100", 4.61), kPumpCurveAxes);
  QCOMPARE(axes[1], QPoint(20, margin));  // 410 / 20 = 20.5 goes to 20
  QCOMPARE(axes[0], QPoint(20, height - margin));
}

void PumpCurveDrawingTest::pumpCurve_data() {
  QTest::addColumn<QString>("head");
  QTest::addColumn<QPoint>("start");
  QTest::addColumn<QPoint>("end");
  QTest::newRow("100 kPa") << "100" << QPoint(20, 231) << QPoint(380, 251);
  QTest::newRow("500 kPa starts at the top") << "500" << QPoint(20, 15) << QPoint(380, 35);
  QTest::newRow("30 kPa ends below the axis") << "30" << QPoint(20, 269) << QPoint(380, 288);
}

void PumpCurveDrawingTest::pumpCurve() {
  QFETCH(QString, head);
  QFETCH(QPoint, start);
  QFETCH(QPoint, end);
  const QList<QPoint> pump = Curve(DrawPumpCurve(400, 300, head.toStdString(), 4.61), kPumpCurvePump);
  QCOMPARE(pump.first(), start);
  QCOMPARE(pump.last(), end);
}

void PumpCurveDrawingTest::networkCurve_data() {
  QTest::addColumn<double>("resistance");
  QTest::addColumn<int>("points");
  QTest::addColumn<QPoint>("last");
  QTest::newRow("no resistance: on the axis") << 0.0 << 80 << QPoint(380, 285);
  QTest::newRow("50: up to 630 l/h, far above the plot") << 50.0 << 63 << QPoint(304, 285 - 1072);
  QTest::newRow("first point above 2000 kPa: nothing") << 200001.0 << 0 << QPoint(20, 285);
}

void PumpCurveDrawingTest::networkCurve() {
  QFETCH(double, resistance);
  QFETCH(int, points);
  QFETCH(QPoint, last);
  const QList<QPoint> network = Curve(DrawPumpCurve(400, 300, "100", resistance), kPumpCurveNetwork);
  QCOMPARE(network.first(), QPoint(20, 285));
  QCOMPARE(network.size() - 1, points);
  QCOMPARE(network.last(), last);
  if (resistance == 0.0) {
    for (const QPoint& p : network) QCOMPARE(p.y(), 285);
  }
}

void PumpCurveDrawingTest::lastFlowTickMissesTheEnd() {
  // A width of 448: margins of 22, a plot 404 wide whose eighth (50.5) rounds to 50.
  const PumpCurveDrawing d = DrawPumpCurve(448, 300, "100", 4.61);
  QVERIFY(Texts(d).contains(QStringLiteral("800@422,290")));
  QCOMPARE(Curve(d, kPumpCurvePump).last().x(), 22 + 404);
}

void PumpCurveDrawingTest::unreadableShutoffHeadStopsTheDrawing() {
  const PumpCurveDrawing d = DrawPumpCurve(400, 300, "1,5", 4.61);
  QVERIFY(d.error);
  QCOMPARE(d.ops.back(), (DrawOp{Kind::PenColor, 0, 0, kPumpCurvePump, {}}));  // axes and texts are drawn
  try {
    std::rethrow_exception(d.error);
  } catch (const ConversionError& error) {
    QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("'1,5' n'est pas une valeur entière correcte"));
  }
}

// A network curve far below the plot (a resistance no window gives, found by fuzzing) is
// drawn to the limit of a canvas coordinate, never through an overflow.
// At 556 pixels high the plot is 500 high, so a head of -2^63 kPa (R = -2^57) puts the last
// point exactly 2^63 pixels below the bottom: the largest distance that still rounds.
void PumpCurveDrawingTest::farOffPointsHeldAtTheCoordinateLimit() {
  for (const auto& [height, resistance] : {std::pair{345, -1e12}, std::pair{556, -0x1p57}}) {
    const PumpCurveDrawing drawing = DrawPumpCurve(441, height, "100", resistance);
    QVERIFY(!drawing.error);
    bool network = false;
    int far = 0;
    for (const DrawOp& op : drawing.ops) {
      if (op.kind == DrawOp::Kind::PenColor) network = op.color == kPumpCurveNetwork;
      if (network && op.kind == DrawOp::Kind::LineTo && op.y == INT32_MAX) ++far;
    }
    QCOMPARE(far, 80);
  }
}

void PumpCurveDrawingTest::describedInWords_data() {
  QTest::addColumn<QString>("head");
  QTest::addColumn<double>("resistance");
  QTest::addColumn<QString>("words");
  // With R = 4,43 the crossing lies where Q² = H0 / 5: 4,47 (447 l/h) and 10 (1000 l/h).
  QTest::newRow("100 kPa") << "100" << 4.43
                           << "Courbe de la pompe (rouge) et courbe du réseau (vert). Hauteur à débit nul : 10,0 mCE. "
                              "Les deux courbes se croisent à 447 l/h et 8,9 mCE.";
  QTest::newRow("500 kPa") << "500" << 4.43
                           << "Courbe de la pompe (rouge) et courbe du réseau (vert). Hauteur à débit nul : 50,0 mCE. "
                              "Les deux courbes se croisent à 1000 l/h et 44,3 mCE.";
  QTest::newRow("unreadable head") << "abc" << 4.43 << "Courbe de la pompe et courbe du réseau.";
}

void PumpCurveDrawingTest::describedInWords() {
  QFETCH(QString, head);
  QFETCH(double, resistance);
  QFETCH(QString, words);
  QCOMPARE(QString::fromStdString(DescribePumpCurve(head.toStdString(), resistance)), words);
}

QTEST_GUILESS_MAIN(PumpCurveDrawingTest)
// The cross sits where the two drawn curves meet, and its label where neither passes: up and
// to the left, or down and to the right where up-left would leave the plot.
void PumpCurveDrawingTest::operatingPointMarked_data() {
  QTest::addColumn<int>("height");
  QTest::addColumn<QString>("head");
  QTest::addColumn<double>("resistance");
  QTest::addColumn<QPoint>("cross");  // its centre; none for no mark
  QTest::addColumn<QString>("label");
  // 441 x 345: the plot spans x 22..419 and y 17..328 (397 x 311 pixels).
  // H0 = 100, R = 4,43: Q² = 20, so 447,2 l/h at 88,6 kPa.
  QTest::newRow("middle") << 345 << "100" << 4.43 << QPoint(244, 273) << "P : 447 l/h@181,243";
  // H0 = 100, R = 400: Q² = 100 / 400,57, so 50,0 l/h at 99,9 kPa: up-left leaves the plot.
  QTest::newRow("near the head axis") << 345 << "100" << 400.0 << QPoint(47, 266) << "P : 447 l/h@55,274";
  // H0 = 500, R = 40: Q² = 500 / 40,57, so 351,1 l/h at 493,0 kPa: up-left is above the plot.
  QTest::newRow("near the top") << 345 << "500" << 40.0 << QPoint(196, 21) << "P : 447 l/h@204,29";
  QTest::newRow("no plot") << 30 << "100" << 4.43 << QPoint() << "";
}

void PumpCurveDrawingTest::operatingPointMarked() {
  QFETCH(int, height);
  QFETCH(QString, head);
  QFETCH(double, resistance);
  QFETCH(QPoint, cross);
  QFETCH(QString, label);
  const long double h0 = head.toInt();
  const long double flow = std::sqrt(h0 / (0.57L + resistance));
  const PumpCurveDrawing curves = DrawPumpCurve(441, height, head.toStdString(), resistance);
  // A fault left by code before is neither this drawing's error nor cleared by it.
  std::feraiseexcept(FE_INVALID);
  PumpCurveDrawing mark{
      MarkOperatingPoint(441, height * (height > 30), flow * 100, resistance * flow * flow, "P : 447 l/h"), {}};
  QVERIFY(std::fetestexcept(FE_INVALID));
  std::feclearexcept(FE_ALL_EXCEPT);
  if (cross.isNull()) {
    QVERIFY(mark.ops.empty());
    return;
  }
  const QList<QPoint> strokes = Curve(mark, kOperatingPointColor);
  QCOMPARE(strokes.size(), 4);
  QCOMPARE(strokes[0] + QPoint(4, 4), cross);  // arms of 4 pixels, drawn to their last pixel
  QCOMPARE(strokes[1] - strokes[0], QPoint(9, 9));
  QCOMPARE(strokes[3] - strokes[2], QPoint(9, -9));
  QCOMPARE(Texts(mark), QStringList{label});
  // Within a pixel and a half of each curve's polyline (the cross is rounded to the pixel).
  for (const std::uint32_t color : {kPumpCurvePump, kPumpCurveNetwork}) {
    const QList<QPoint> line = Curve(curves, color);
    double nearest = 1e9;
    for (qsizetype i = 1; i < line.size(); ++i) {
      const QPointF a = line[i - 1], b = line[i], p = cross;
      const QPointF ab = b - a;
      const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
      const QPointF off = p - (a + t * ab);
      nearest = std::min(nearest, std::hypot(off.x(), off.y()));
    }
    QVERIFY2(nearest <= 1.5, qPrintable(QStringLiteral("%1 pixels off the curve %2").arg(nearest).arg(color, 6, 16)));
  }
}

#include "tst_pump_curve_drawing.moc"
