// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/work_steps.h"

namespace ormelage {
namespace {

// What changed, from which text to which.
QString Describe(const InputChange& change, const QString& from, const QString& to) {
  using Input = InputChange::Input;
  // Every case below uses this circuit number; index 0 is worded as the main valve for openings
  // only.
  const QString circuit = QString::number(change.index);
  switch (change.input) {
    case Input::ValveOpening:
      return (change.index == 0 ? QStringLiteral("ouverture de la vanne principale")
                                : QStringLiteral("ouverture de la vanne ") + circuit) +
             QStringLiteral(" : %1 → %2").arg(from, to);
    case Input::Resistance:
      return QStringLiteral("résistance du circuit %1 : %2 → %3").arg(circuit, from, to);
    case Input::DesiredFlow:
      return QStringLiteral("débit souhaité du circuit %1 : %2 → %3 l/h").arg(circuit, from, to);
    case Input::PumpSpeed:
      // An empty previous speed is the state with no speed button chosen, so it reads as "aucune".
      return QStringLiteral("pompe : %1 → %2").arg(from.isEmpty() ? QStringLiteral("aucune") : from, to);
    case Input::PumpHead:
      return QStringLiteral("hauteur à débit nul : %1 → %2 kPa").arg(from, to);
  }
  // Reached only if the input holds a value outside the listed cases; the step then gets an empty
  // description.
  return {};
}

// What caused a step, as its line begins; empty for the student's own controls.
QString Cause(const InputChange& change) {
  using Cause = InputChange::Cause;
  switch (change.cause) {
    case Cause::Control:
      // No prefix here makes StepLines capitalise the description instead.
      return {};
    case Cause::Reset:
      return QStringLiteral("R.A.Z");
    case Cause::Correction:
      return QStringLiteral("Correction");
    case Cause::ExerciseFile:
      return QStringLiteral("Exercice ouvert (%1)").arg(change.command);
    case Cause::Undo:
      return QStringLiteral("Annulé (%1)").arg(change.command);
    case Cause::Redo:
      return QStringLiteral("Rétabli (%1)").arg(change.command);
  }
  return {};
}

// Whether `next` goes on the press of a spinner that `first` began.
bool SamePress(const InputChange& first, const InputChange& next) {
  // Gesture 0 marks a change made outside any press, so it never joins another; input, index and
  // cause must also match.
  return first.gesture != 0 && next.gesture == first.gesture && next.input == first.input &&
         next.index == first.index && next.cause == first.cause;
}

}  // namespace

QStringList StepLines(const std::vector<WorkStep>& steps) {
  QStringList lines;
  for (std::size_t i = 0; i < steps.size();) {
    const WorkStep& first = steps[i];
    QStringList parts;
    std::size_t next = i + 1;
    // Consecutive steps of one press collapse to one line. `count` counts distinct sequences:
    // sequences 4, 4, 5 give 2, shown as "(2 pas)".
    if (first.change.gesture != 0) {
      // One press: from its first value to its last, however many steps it made.
      int count = 1;
      const InputChange* last = &first.change;
      while (next < steps.size() && SamePress(first.change, steps[next].change)) {
        if (steps[next].change.sequence != last->sequence) ++count;
        last = &steps[next++].change;
      }
      // The line spans the press's first `from` to its last `to`, hiding intermediate values.
      QString part = Describe(first.change, first.change.from, last->to);
      if (count > 1) part += QStringLiteral(" (%1 pas)").arg(count);
      parts << part;
    } else {
      parts << Describe(first.change, first.change.from, first.change.to);
      // Other steps sharing the first one's sequence join its line, separated by " ; ", under the
      // first step's cause only.
      while (next < steps.size() && steps[next].change.sequence == first.change.sequence) {
        parts << Describe(steps[next].change, steps[next].change.from, steps[next].change.to);
        ++next;
      }
    }
    QString text = parts.join(QStringLiteral(" ; "));
    const QString cause = Cause(first.change);
    text = cause.isEmpty() ? text.left(1).toUpper() + text.mid(1) : cause + QStringLiteral(" : ") + text;
    // The number counts lines, not steps, since merged steps share one line.
    lines << QStringLiteral("%1. %2  %3")
                 .arg(lines.size() + 1)
                 .arg(first.when.toString(QStringLiteral("HH:mm:ss")), text);
    // Resuming at `next` skips the steps already merged into this line.
    i = next;
  }
  return lines;
}

QString DurationText(qint64 seconds) {
  // Negative durations show as "0 s".
  if (seconds < 0) seconds = 0;
  const qint64 hours = seconds / 3600;
  const qint64 minutes = seconds / 60 % 60;
  const qint64 rest = seconds % 60;
  // Seconds are dropped past an hour: 3725 gives "1 h 02 min".
  if (hours > 0) return QStringLiteral("%1 h %2 min").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
  // 125 gives "2 min 05 s".
  if (minutes > 0) return QStringLiteral("%1 min %2 s").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1 s").arg(rest);
}

QString ValveName(int valve) {
  return valve == 0 ? QStringLiteral("Vanne principale") : QStringLiteral("Vanne %1").arg(valve);
}

QString MeterNoteLine(const MeterNote& note) {
  QString line = QStringLiteral("%1  %2 : %3")
                     .arg(note.when.toString(QStringLiteral("HH:mm:ss")), ValveName(note.valve), note.pressureDrop);
  // The flow part appears only when a flow was recorded for the reading.
  if (!note.flow.isEmpty()) line += QStringLiteral(" ; débit %1").arg(note.flow);
  return line;
}

}  // namespace ormelage
