// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pump_curve/pump_curve_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/floating_point.h"
#include "ui/controls/fonts.h"
#include "ui/controls/program_windows.h"
#include "ui/dialogs/error_box.h"
#include "ui/zoom/zoom.h"

namespace ormelage {

TForm2* Form2 = nullptr;

namespace {

QColor ToColor(std::uint32_t rgb) { return QColor::fromRgb(rgb); }

// A sizeable frame on the desktop the exercise was made for adds 16 pixels across and 39
// down to the client area: the window's outer size is 457 x 384, at least 200 x 200.
constexpr QSize kMinimumClientSize{184, 161};

}  // namespace

void PaintPumpCurve(QPainter& painter, const PumpCurveDrawing& drawing, qreal lineWidth, qreal textSize) {
  painter.save();
  QPen pen(Qt::black, lineWidth);
  pen.setCosmetic(true);
  QColor brush = Qt::white;
  QPoint at;
  for (const DrawOp& op : drawing.ops) {
    switch (op.kind) {
      case DrawOp::Kind::Fill:
        brush = ToColor(op.color);
        painter.fillRect(0, 0, op.x, op.y, brush);
        break;
      case DrawOp::Kind::PenColor:
        pen.setColor(ToColor(op.color));
        painter.setPen(pen);
        break;
      case DrawOp::Kind::MoveTo:
        at = {op.x, op.y};
        break;
      case DrawOp::Kind::LineTo:
        painter.setPen(pen);
        painter.drawLine(at, QPoint(op.x, op.y));
        at = {op.x, op.y};
        break;
      case DrawOp::Kind::Font: {
        QFont font(QString::fromStdString(op.text));
        if (textSize > 0) {
          // Device pixels before the painter's scale: the same size in the plot's units.
          font.setPointSizeF(textSize * 72.0 / painter.device()->logicalDpiY());
        } else {
          font.setPointSize(8);
        }
        painter.setFont(font);
        painter.setPen(ToColor(op.color));
        break;
      }
      case DrawOp::Kind::TextOut: {
        const QString text = QString::fromStdString(op.text);
        const QRect box = painter.fontMetrics().boundingRect(QRect(op.x, op.y, 0, 0),
                                                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        const QPen textPen = painter.pen();
        painter.fillRect(box, brush);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter.setPen(textPen);
        break;
      }
    }
  }
  painter.restore();
}

TForm2::TForm2(std::function<std::string()> shutoffHeadText, std::function<double()> networkResistance, QWidget* parent)
    : QWidget(parent, Qt::Window),
      shutoffHeadText_(std::move(shutoffHeadText)),
      networkResistance_(std::move(networkResistance)) {
  RegisterFontSubstitutes();
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Courbe de pompe"));
  setAttribute(Qt::WA_OpaquePaintEvent);  // the drawing covers the whole client area
  resize(kClientSize);
  setMinimumSize(kMinimumClientSize);
  // No larger than the screen: every pixel of the window is a pixel of its backing store.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setMaximumSize(screen->availableGeometry().size());
  ProgramWindows::instance().add(this);
  // Escape or Ctrl+W hides it, as its close box does (the check mark of its entry stays).
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
  // Ctrl+C: the plot as an image.
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          [this] { QGuiApplication::clipboard()->setImage(grab().toImage()); });
}

PumpCurveDrawing TForm2::Drawing() const {
  // The drawing's own arithmetic faults are its errors; the toolkit's are not.
  PreservedFloatingPointFlags kept;
  const auto layout = [this](int pixels) { return static_cast<int>(std::lround(pixels * 100.0 / zoom_)); };
  return DrawPumpCurve(layout(width()), layout(height()), shutoffHeadText_(), networkResistance_());
}

void TForm2::SetZoom(int percent) {
  if (percent == zoom_) return;
  // From the size at 100 %, so that zooming in and out again comes back to the same size.
  const auto scaled = [this, percent](int pixels) {
    return static_cast<int>(std::lround(std::lround(pixels * 100.0 / zoom_) * percent / 100.0));
  };
  const QSize client(scaled(width()), scaled(height()));
  zoom_ = percent;
  setProperty(kZoomProperty, percent);
  setMinimumSize(kMinimumClientSize * percent / 100);
  // Within its screen, frame included, where it stays.
  const QScreen* shownOn = screen();
  const QSize frame = FrameOf(*this);
  QSize bounded = client.boundedTo(maximumSize());
  if (shownOn != nullptr)
    bounded = bounded.boundedTo(shownOn->availableGeometry().size() - frame).expandedTo(minimumSize());
  resize(bounded);
  if (shownOn != nullptr && isVisible()) {
    move(KeptOnScreen(QRect(frameGeometry().topLeft(), size() + frame), shownOn->availableGeometry()));
  }
  update();
}

void TForm2::RepaintNow() {
  commandRepaint_ = true;
  commandError_ = nullptr;
  repaint();
  commandRepaint_ = false;
  if (commandError_) std::rethrow_exception(std::exchange(commandError_, nullptr));
}

void TForm2::paintEvent(QPaintEvent*) {
  const PumpCurveDrawing drawing = Drawing();
  {
    PreservedFloatingPointFlags kept;
    const QString description = QString::fromStdString(DescribePumpCurve(shutoffHeadText_(), networkResistance_()));
    if (description != accessibleDescription()) setAccessibleDescription(description);
  }
  {
    QPainter painter(this);
    painter.scale(zoom_ / 100.0, zoom_ / 100.0);
    PaintPumpCurve(painter, drawing);
  }
  if (!drawing.error) return;
  if (commandRepaint_) {
    commandError_ = drawing.error;
    return;
  }
  // A paint cannot open a box; the error is reported as soon as the paint is over.
  QTimer::singleShot(0, this, [error = drawing.error] { RunCommand([error] { std::rethrow_exception(error); }); });
}

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  // Centred on the desktop the first time; afterwards it stays where the user leaves it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    move(desktop.left() + std::max(0, (desktop.width() - outer.width()) / 2),
         desktop.top() + std::max(0, (desktop.height() - outer.height()) / 2));
  }
}

void TForm2::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) update();
}

void TForm2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) update();
  QWidget::changeEvent(event);
}

}  // namespace ormelage
