// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

class QWidget;

namespace ormelage {

// The result texts of the exercise window, by label name, as they are shown.
using ShownResults = QHash<QString, QString>;

// The circuit a control acts on, whose results a screen reader tells after its changes; the
// pump's (head and flow) for the controls that act on the whole network.
inline constexpr int kWholeNetwork = 0;

// What a screen reader says after a change of `value` on a control of `circuit`: the value,
// then the circuit's flow, percentage and room temperature when one of them moved, then the
// pump's head and flow when one of them moved ("3,95 ; circuit 2 : 104 l/h, 104 %, 19,8 °C ;
// pompe : 41 kPa, 436 l/h"). With nothing `before`, every part of the circuit is said.
QString SpokenChange(const QString& value, int circuit, const ShownResults& before, const ShownResults& now);

// The pump's part of a sentence: "pompe : 41 kPa, 436 l/h".
QString SpokenPump(const ShownResults& now);

// Tells a screen reader the results that a change of the exercise window's controls moved.
// A screen reader speaks the focused spinner's text when its value changes (and ignores
// events on result labels), so each followed spinner's text is the last sentence it told. The
// change is told once the user stops: a held key or arrow is told when let go, after a short
// pause, in one sentence.
class SpokenResults : public QObject {
  Q_OBJECT

 public:
  explicit SpokenResults(QWidget& form);

  // A control whose changes are told with the results of `circuit` (or kWholeNetwork).
  void Follow(QWidget* control, int circuit);
  static SpokenResults* Of(const QObject* control);

  // The control's text: the last sentence it told, or the state as it is now.
  QString Told(const QWidget* control) const;
  // The pump's results now, for a speed button's description.
  QString PumpNow() const { return SpokenPump(Shown()); }

  // The control's value changed: told after the pause. Returns false for a control not
  // followed, whose event goes on as it is.
  bool Changed(QObject* control);
  // The control took the focus: what it says now is the whole state, and the next change is
  // told against it.
  void Focused(QObject* control);

  static constexpr int kPauseMs = 300;

 signals:
  // A change told to assistive tools: the control's new text.
  void told(QObject* control, const QString& sentence);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tell();
  ShownResults Shown() const;
  QString Sentence(const QWidget* control, const ShownResults& before, const ShownResults& now) const;

  QWidget& form_;
  QHash<const QObject*, int> circuits_;
  QHash<const QObject*, QString> told_;
  QSet<QObject*> pending_;
  ShownResults heard_;  // the results as the student last heard them
  bool held_ = false;   // a key or a mouse button is down on a followed control
  bool telling_ = false;
  QTimer pause_;
};

}  // namespace ormelage
