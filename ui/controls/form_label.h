// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace ormelage {

// A label as the exercise window lays them out: its own font and colour, optionally auto
// width (it takes the width of its text and keeps its left edge), centred and vertically
// middle, transparent (only the text is drawn) or on an opaque background. Disabled, it
// draws its text embossed in grey and lets mouse clicks through to what lies under it.
// Given the keyboard focus (a clickable label), Enter or Space clicks it.
class FormLabel : public QWidget {
  Q_OBJECT

 public:
  enum Option {
    AutoWidth = 0x1,
    Centred = 0x2,
    Middle = 0x4,
    Transparent = 0x8,
  };
  Q_DECLARE_FLAGS(Options, Option)

  FormLabel(const QString& text, Options options, QWidget* parent = nullptr);

  // The text of record: what the window wrote, even while it is concealed.
  QString text() const { return text_; }
  void setText(const QString& text);
  // A concealed label keeps its text of record but shows « ? » in its place, and gives no
  // sign to assistive tools when that text changes: a result the student is to measure.
  void setConcealed(bool concealed);
  bool concealed() const { return concealed_; }
  QString shownText() const { return concealed_ ? QStringLiteral("?") : text_; }
  void setTextColor(const QColor& color);
  // With auto width, takes the width of its text again (after its font changed size).
  void fitWidth();
  // Tall enough for its font's ascent and descent, or its ink would be cut: a label the
  // layout made lower grows downward, or about its middle when its text is centred there.
  void fitHeight();

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString text_;
  Options options_;
  QColor color_;
  bool concealed_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FormLabel::Options)

}  // namespace ormelage
