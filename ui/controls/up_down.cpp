// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/up_down.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <algorithm>

namespace ormelage {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  connect(&repeat_, &QTimer::timeout, this, &UpDown::repeat);
}

void UpDown::setRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  position_ = std::clamp(position_, minimum_, maximum_);
}

void UpDown::setPosition(int position) {
  const int old = position_;
  position_ = std::clamp(position, minimum_, maximum_);
  if (position_ != old) announceValue();
}

void UpDown::stepBy(int direction) {
  const int old = position_;
  const int next = std::clamp(old + direction * increment_, minimum_, maximum_);
  emit changing(next);
  position_ = next;
  if (position_ != old) {
    announceValue();
    emit clicked();
  }
  emit stepped();
}

// A screen reader says the new value as the user steps.
void UpDown::announceValue() {
  QAccessibleValueChangeEvent event(this, shownValue());
  QAccessible::updateAccessibility(&event);
}

void UpDown::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  const int half = height() / 2;
  const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
  for (int i = 0; i < 2; ++i) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = halves[i];
    const bool pressed = held_ == (i == 0 ? 1 : -1);
    button.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonBevel, button);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = halves[i].adjusted(2, 1, -2, -1).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    painter.drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, arrow);
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

void UpDown::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  held_ = event->position().y() < height() / 2 ? 1 : -1;
  ++gesture_;
  update();
  repeat_.start(firstRepeatDelayMs_);
  stepBy(held_);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  // A held key repeats by itself, as a held arrow does. The larger moves are made of the
  // same steps, each running its handlers as a click does, so that they end exactly where
  // as many clicks would; a step that moves nothing (an end, or an error box) stops them.
  if (!event->isAutoRepeat()) ++gesture_;
  const auto steps = [this](int direction, int count) {
    for (int i = 0; i < count; ++i) {
      const int before = position_;
      stepBy(direction);
      if (position_ == before || QApplication::activeModalWidget() != nullptr) break;
    }
  };
  switch (event->key()) {
    case Qt::Key_Up:
      stepBy(+1);
      break;
    case Qt::Key_Down:
      stepBy(-1);
      break;
    case Qt::Key_PageUp:
      steps(+1, kPageSteps);
      break;
    case Qt::Key_PageDown:
      steps(-1, kPageSteps);
      break;
    case Qt::Key_End:
      steps(+1, maximum_ - minimum_);
      break;
    case Qt::Key_Home:
      steps(-1, maximum_ - minimum_);
      break;
    default:
      QWidget::keyPressEvent(event);
      break;
  }
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) stopRepeating();
}

void UpDown::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) stopRepeating();
  QWidget::changeEvent(event);
}

void UpDown::repeat() {
  // A step that opened a modal box (an error) has taken the mouse away: stop there.
  if (held_ == 0 || QApplication::activeModalWidget() != nullptr || !(QApplication::mouseButtons() & Qt::LeftButton)) {
    stopRepeating();
    return;
  }
  repeat_.setInterval(repeatIntervalMs_);
  stepBy(held_);
}

void UpDown::stopRepeating() {
  repeat_.stop();
  if (held_ != 0) {
    held_ = 0;
    update();
  }
}

}  // namespace ormelage
