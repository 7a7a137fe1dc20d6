// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/form_label.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "ui/controls/system_colors.h"

namespace ormelage {

// Draws a single-line label and keeps its text of record apart from the text it shows. setText and
// setConcealed refit the width and repaint, and they send NameChanged only while assistive tools
// are active. A concealed label keeps a new text without repainting or announcing it. A font
// change refits the width and height. Enabling or disabling the label switches its mouse
// transparency, so clicks on a disabled label reach the control beneath it.
FormLabel::FormLabel(const QString& text, Options options, QWidget* parent)
    : QWidget(parent), text_(text), options_(options), color_(palette().color(QPalette::WindowText)) {
  // Unless it is Transparent, the label fills its background with the palette's window colour
  // before its text is drawn.
  if (!(options_ & Transparent)) setAutoFillBackground(true);
}

void FormLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // The text of record is stored, but nothing visible changes, since the label still shows "?".
  if (concealed_) return;
  fitWidth();
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);  // screen readers follow the live text
    QAccessible::updateAccessibility(&event);
  }
}

void FormLabel::setConcealed(bool concealed) {
  if (concealed == concealed_) return;
  concealed_ = concealed;
  fitWidth();
  update();
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void FormLabel::setTextColor(const QColor& color) {
  color_ = color;
  update();
}

void FormLabel::fitWidth() {
  // The width follows shownText, so a concealed label shrinks to the width of "?".
  if (options_ & AutoWidth) resize(fontMetrics().horizontalAdvance(shownText()), height());
}

void FormLabel::fitHeight() {
  const int needed = fontMetrics().ascent() + fontMetrics().descent();
  if (height() >= needed) return;
  const int grow = needed - height();
  // With a needed height of 16 and a height of 12, grow is 4: a Middle label moves up by 2, so its
  // centre stays put.
  setGeometry(x(), (options_ & Middle) ? y() - grow / 2 : y(), width(), needed);
}

void FormLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  int flags = Qt::TextSingleLine | ((options_ & Centred) ? Qt::AlignHCenter : Qt::AlignLeft);
  flags |= (options_ & Middle) ? Qt::AlignVCenter : Qt::AlignTop;
  if (isEnabled()) {
    painter.setPen(color_);
    painter.drawText(rect(), flags, shownText());
    if (hasFocus()) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    return;
  }
  // Embossed: a highlight one pixel right and down, the shadow at the text's place.
  painter.setPen(kButtonHighlight);
  // The highlight is drawn first, so the shadow text drawn over it leaves only the offset edge
  // showing.
  painter.drawText(rect().translated(1, 1), flags, shownText());
  painter.setPen(kButtonShadow);
  painter.drawText(rect(), flags, shownText());
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that ends outside the label does not click it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void FormLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
    emit clicked();
  } else {
    QWidget::keyPressEvent(event);
  }
}

void FormLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    // A disabled label takes no clicks: they reach the control beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
  } else if (event->type() == QEvent::FontChange) {
    fitWidth();
    fitHeight();
  }
  QWidget::changeEvent(event);
}

}  // namespace ormelage
