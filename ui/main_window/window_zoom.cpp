// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise window's zoom: its layout, menus and marks scaled as a whole, never beyond the
// screen it is on.
#include <QAction>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "ui/main_window/main_window.h"
#include "ui/zoom/zoom.h"

namespace ormelage {

void TForm1::M_ZoomClick(int direction) {
  const int percent = std::min(ZoomStep(Zoom(), direction), std::max(LargestZoom(), Zoom()));
  if (percent == Zoom()) return;
  if (zoomChanged_) {
    zoomChanged_(percent);
  } else {
    SetZoom(percent);
  }
}

void TForm1::SetZoom(int percent) {
  if (percent == zoom_->percent()) return;
  zoom_->Apply(percent);
  ZoomMenus(percent);
  setProperty(kZoomProperty, percent);
  // The new size at once rather than when the layout gets round to it, to keep it on screen.
  centralWidget()->updateGeometry();
  layout()->activate();
  adjustSize();
  if (isVisible() && screen() != nullptr) {
    const QSize outer = (size() + FrameOf(*this)).expandedTo(OuterSizeAt(percent));
    move(KeptOnScreen(QRect(frameGeometry().topLeft(), outer), screen()->availableGeometry()));
  }
  OfferZoomsThatFit();
}

int TForm1::Zoom() const { return zoom_->percent(); }

void TForm1::AttachZoom(std::function<void(int)> changed) { zoomChanged_ = std::move(changed); }

QSize TForm1::OuterSizeAt(int percent) const {
  // The menu bar grows with its font; the rest of its height is its margins.
  const QMenuBar* bar = menuBar();
  const int margins = bar->sizeHint().height() - bar->fontMetrics().height();
  // (Text heights round differently at each size: a pixel spare.)
  const int barHeight = margins + QFontMetrics(ScaledFont(menuFonts_.front().second, percent)).height() + 1;
  return zoom_->SizeAt(percent) + QSize(0, barHeight) + FrameOf(*this);
}

int TForm1::LargestZoom() const {
  const QScreen* shownOn = screen();
  if (shownOn == nullptr) return kZoomSteps.back();
  return LargestZoomThatFits([this](int percent) { return OuterSizeAt(percent); }, shownOn->availableGeometry().size());
}

// Menus are windows of their own, which take no font from the window.
void TForm1::ZoomMenus(int percent) {
  for (const auto& [menu, font] : menuFonts_) {
    if (menu) menu->setFont(ScaledFont(font, percent));
  }
}

// "Zoom avant" is offered while the next step fits the screen.
void TForm1::OfferZoomsThatFit() {
  if (auto* zoomIn = findChild<QAction*>(QStringLiteral("M_ZoomAvant"))) {
    zoomIn->setEnabled(Zoom() < LargestZoom());
  }
}

}  // namespace ormelage
