// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/zoom/dialog_zoom.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "ui/zoom/zoom.h"

namespace ormelage {
namespace {

// What a window was before its first zoom: its size, whether the user could resize it, and
// the fonts it and its controls were given.
class ZoomBase : public QObject {
 public:
  // Parented to the window, the base is deleted with it. A window with no layout that is not a
  // scroll area gets a ZoomedLayout for its pixel-placed controls. Any other window records the
  // fonts explicitly set on its non-window children and each layout's margins and spacing. Every
  // zoom then scales from these originals, so steps never compound.
  explicit ZoomBase(QWidget& window)
      : QObject(&window),
        size(window.size()),
        fixed(window.minimumSize() == window.maximumSize()),
        font(window.font()) {
    setObjectName(QStringLiteral("ormelageZoomBase"));
    if (window.layout() == nullptr && !window.inherits("QAbstractScrollArea")) {
      pixels = std::make_unique<ZoomedLayout>(&window);  // places set in pixels
    } else {
      for (QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isWindow() && child->testAttribute(Qt::WA_SetFont)) fonts.emplace_back(child, child->font());
      }
      for (QLayout* layout : window.findChildren<QLayout*>()) {
        layouts.push_back({layout, layout->contentsMargins(), layout->spacing()});
      }
    }
  }

  QSize size;
  bool fixed;
  QFont font;
  std::vector<std::pair<QPointer<QWidget>, QFont>> fonts;
  struct Spacing {
    QPointer<QLayout> layout;
    QMargins margins;
    int spacing;
  };
  std::vector<Spacing> layouts;  // the room around and between controls, which grows too
  std::unique_ptr<ZoomedLayout> pixels;
  int percent = 100;
};

// Found among direct children by object name, so the base is made on the first zoom and records
// the window as it was then.
ZoomBase& BaseOf(QWidget& window) {
  if (auto* base = window.findChild<ZoomBase*>(QStringLiteral("ormelageZoomBase"), Qt::FindDirectChildrenOnly)) {
    return *base;
  }
  return *new ZoomBase(window);
}

// Puts the window's centre at `centre`, within its screen.
void Recentre(QWidget& window, const QPoint& centre) {
  const QScreen* screen = window.screen();
  // The window's frame is included, so the centring and the screen bound apply to the outer
  // rectangle.
  QRect frame(QPoint(), window.size() + FrameOf(window));
  frame.moveCenter(centre);
  window.move(screen != nullptr ? KeptOnScreen(frame, screen->availableGeometry()) : frame.topLeft());
}

}  // namespace

// A filter on the application sees the Show event of every window, including windows made after
// this object.
DialogZoom::DialogZoom() { qApp->installEventFilter(this); }

DialogZoom::~DialogZoom() {
  // The application object may already be gone when this object is destroyed.
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

bool DialogZoom::Follows(const QWidget* window) {
  if (window == nullptr || !window->isWindow()) return false;
  // Qt's standard dialogs are left unzoomed.
  for (const char* standard : {"QFileDialog", "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                               "QColorDialog", "QFontDialog"}) {
    if (window->inherits(standard)) return false;
  }
  return window->inherits("QDialog") || window->inherits("QTextBrowser");
}

void DialogZoom::Apply(QWidget& window, int percent) {
  ZoomBase& base = BaseOf(window);
  // A base starts at 100, so a first Apply at 100 % changes nothing.
  if (base.percent == percent) return;
  base.percent = percent;
  window.setProperty(kZoomProperty, percent);
  // Taken before resizing, so the window grows or shrinks around its former centre.
  const QPoint centre = window.frameGeometry().center();
  QSize size = ZoomedLayout::Scaled(QRect(QPoint(), base.size), percent).size();
  // A window the user can resize stays within its screen, frame included.
  if (!base.fixed && window.screen() != nullptr) {
    size = size.boundedTo(window.screen()->availableGeometry().size() - FrameOf(window));
  }
  if (base.pixels) {
    base.pixels->Apply(percent);  // the window's fixed size too
    if (!base.fixed) window.resize(size);
  } else {
    window.setFont(ScaledFont(base.font, percent));
    for (const auto& [child, font] : base.fonts) {
      if (child) child->setFont(ScaledFont(font, percent));
    }
    // For example, a margin of 11 at 125 % gives lround(13.75) = 14.
    const auto scaled = [percent](int pixels) { return static_cast<int>(std::lround(pixels * percent / 100.0)); };
    for (const auto& [layout, margins, spacing] : base.layouts) {
      if (!layout) continue;
      layout->setContentsMargins(scaled(margins.left()), scaled(margins.top()), scaled(margins.right()),
                                 scaled(margins.bottom()));
      // A negative spacing leaves the layout on its style's default, which is kept.
      if (spacing >= 0) layout->setSpacing(scaled(spacing));
    }
    if (base.fixed) {
      // The old fixed size is lifted first, so the layout can settle on the minimum the scaled
      // fonts need.
      window.setMinimumSize(0, 0);
      window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (window.layout() != nullptr) window.layout()->activate();
    // A fixed window takes at least its minimum size hint, so scaled text is not cut off.
    const QSize wanted = base.fixed ? size.expandedTo(window.minimumSizeHint()) : size;
    if (base.fixed) {
      window.setFixedSize(wanted);
    } else {
      window.resize(wanted);
    }
  }
  Recentre(window, centre);
}

void DialogZoom::SetPercent(int percent) {
  percent_ = percent;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && Follows(window)) Apply(*window, percent);
  }
}

bool DialogZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* window = static_cast<QWidget*>(watched);
    // At 100 %, only a window that was zoomed before is touched, which brings it back to its base
    // size.
    if (Follows(window) && (percent_ != 100 || window->property(kZoomProperty).isValid())) {
      const QPoint centre = window->frameGeometry().center();
      Apply(*window, percent_);
      // A message box sizes itself once shown: centred again after it has.
      QMetaObject::invokeMethod(
          window,
          [window = QPointer<QWidget>(window), centre] {
            // The QPointer skips the recentring if the window is deleted before the queued call
            // runs.
            if (window) Recentre(*window, centre);
          },
          Qt::QueuedConnection);
    }
  }
  // The event is never consumed; it reaches the window as usual.
  return QObject::eventFilter(watched, event);
}

}  // namespace ormelage
