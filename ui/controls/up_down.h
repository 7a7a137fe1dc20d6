// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

namespace ormelage {

// An up-down spinner without a text field: two stacked arrow buttons. The upper one raises
// the position by the increment, the lower one lowers it; the position stays within the
// range (no wrap-around). Holding an arrow repeats the step. Before each step by the user,
// changing() announces the new position; after a step that moved it, clicked() follows.
// stepped() ends every step, moved or not. A position set by the program (setPosition)
// emits nothing. With the keyboard focus, the
// Up and Down keys step exactly as the arrows do; Page Up and Page Down make ten steps, End
// and Home step to the top and the bottom of the range.
class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QWidget* parent = nullptr);

  void setRange(int minimum, int maximum);
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  void setIncrement(int increment) { increment_ = increment; }
  int increment() const { return increment_; }
  int position() const { return position_; }
  void setPosition(int position);

  // The position in the unit its label shows: a valve's in turns (100 positions a turn).
  void setValueScale(int positionsPerUnit) { valueScale_ = positionsPerUnit; }
  double shownValue() const { return position_ / static_cast<double>(valueScale_); }
  int valueScale() const { return valueScale_; }

  // How long an arrow is held before it repeats its step, and then between steps. A test
  // that holds an arrow may shorten them rather than wait.
  void setRepeatDelays(int firstMs, int intervalMs) {
    firstRepeatDelayMs_ = firstMs;
    repeatIntervalMs_ = intervalMs;
  }
  static constexpr int kFirstRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 80;

  // One step as the user makes it: +1 for the upper arrow, -1 for the lower one.
  void stepBy(int direction);

  QSize sizeHint() const override { return {14, 20}; }

  static constexpr int kPageSteps = 10;

  // Counts the user's presses: one mouse press (with the repeats of a held arrow) or one key
  // press (with the ten steps of Page Up) is one gesture, which undo takes back as one step.
  quint64 gesture() const { return gesture_; }

 signals:
  void changing(int newPosition);
  void clicked();
  void stepped();  // at the end of every step by the user, after changing() and clicked()

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void repeat();
  void stopRepeating();
  void announceValue();

  int minimum_ = 0;
  int maximum_ = 100;
  int increment_ = 1;
  int position_ = 0;
  int held_ = 0;  // +1 or -1 while an arrow is held down
  int valueScale_ = 1;
  quint64 gesture_ = 0;
  int firstRepeatDelayMs_ = kFirstRepeatDelayMs;
  int repeatIntervalMs_ = kRepeatIntervalMs;
  QTimer repeat_;
};

}  // namespace ormelage
