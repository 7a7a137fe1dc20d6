// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/spoken_results.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include "ui/controls/form_label.h"
#include "ui/main_window/label_names.h"

namespace ormelage {
namespace {

constexpr const char* kSpokenResultsProperty = "spokenResults";

QString Name(std::string_view label) { return QString::fromLatin1(label.data(), qsizetype(label.size())); }

// The number a label shows, without the unit it writes after it.
QString Number(const ShownResults& shown, std::string_view label) {
  return shown.value(Name(label)).trimmed().section(' ', 0, 0);
}

bool Moved(const ShownResults& before, const ShownResults& now, std::initializer_list<std::string_view> labels) {
  if (before.isEmpty()) return true;
  for (std::string_view label : labels) {
    if (before.value(Name(label)) != now.value(Name(label))) return true;
  }
  return false;
}

}  // namespace

QString SpokenPump(const ShownResults& now) {
  return QStringLiteral("pompe : %1 kPa, %2 l/h").arg(Number(now, labels::kPumpHead), Number(now, labels::kTotalFlow));
}

QString SpokenChange(const QString& value, int circuit, const ShownResults& before, const ShownResults& now) {
  QString sentence = value;
  if (circuit != kWholeNetwork) {
    const auto flow = labels::kCircuitFlow[circuit];
    const auto percentage = labels::kPercentage[circuit];
    const auto temperature = labels::kRoomTemperature[circuit];
    if (Moved(before, now, {flow, percentage, temperature})) {
      // A result the student is to measure is not among those shown, and is not said.
      QStringList parts;
      if (now.contains(Name(flow))) parts << Number(now, flow) + QStringLiteral(" l/h");
      if (now.contains(Name(percentage))) parts << Number(now, percentage) + QStringLiteral(" %");
      parts << Number(now, temperature) + QStringLiteral(" °C");
      sentence += QStringLiteral(" ; circuit %1 : %2").arg(QString::number(circuit), parts.join(QStringLiteral(", ")));
    }
  }
  // The pump's part is the circuit's for a control of the whole network, said as its circuit
  // is; for a circuit's control, only when it moved.
  const ShownResults& pumpBefore = circuit == kWholeNetwork ? before : (before.isEmpty() ? now : before);
  if (Moved(pumpBefore, now, {labels::kPumpHead, labels::kTotalFlow})) sentence += " ; " + SpokenPump(now);
  return sentence;
}

SpokenResults::SpokenResults(QWidget& form) : QObject(&form), form_(form) {
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &SpokenResults::Tell);
}

void SpokenResults::Follow(QWidget* control, int circuit) {
  circuits_.insert(control, circuit);
  control->setProperty(kSpokenResultsProperty, QVariant::fromValue<QObject*>(this));
  control->installEventFilter(this);
  connect(control, &QObject::destroyed, this, [this](QObject* gone) {
    circuits_.remove(gone);
    told_.remove(gone);
    pending_.remove(gone);
  });
}

SpokenResults* SpokenResults::Of(const QObject* control) {
  return qobject_cast<SpokenResults*>(control->property(kSpokenResultsProperty).value<QObject*>());
}

ShownResults SpokenResults::Shown() const {
  ShownResults shown;
  for (std::string_view label : labels::kResults) {
    const auto* result = form_.findChild<FormLabel*>(Name(label));
    if (result != nullptr && !result->concealed()) shown.insert(Name(label), result->text());
  }
  return shown;
}

QString SpokenResults::Sentence(const QWidget* control, const ShownResults& before, const ShownResults& now) const {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(control));
  const QString value = accessible != nullptr ? accessible->text(QAccessible::Value) : QString();
  return SpokenChange(value, circuits_.value(control), before, now);
}

QString SpokenResults::Told(const QWidget* control) const {
  const auto told = told_.constFind(control);
  return told != told_.constEnd() ? *told : Sentence(control, {}, Shown());
}

bool SpokenResults::Changed(QObject* control) {
  if (telling_ || !circuits_.contains(control)) return false;
  pending_.insert(control);
  pause_.start();
  return true;
}

void SpokenResults::Focused(QObject* control) {
  if (!circuits_.contains(control)) return;
  told_.remove(control);
  heard_ = Shown();
}

// A key held down repeats as presses and releases marked as repeats; the change is told once
// the last real release has come and the pause after it has passed.
bool SpokenResults::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
      held_ = true;
      break;
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->isAutoRepeat()) break;
      [[fallthrough]];
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
      held_ = false;
      if (!pending_.isEmpty()) pause_.start();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void SpokenResults::Tell() {
  if (held_) return;  // told when let go
  const ShownResults now = Shown();
  const QSet<QObject*> pending = std::exchange(pending_, {});
  for (QObject* object : pending) {
    auto* control = qobject_cast<QWidget*>(object);
    if (control == nullptr) continue;
    const QString before = Told(control);
    const QString sentence = Sentence(control, heard_, now);
    told_.insert(control, sentence);
    QAccessibleValueInterface* value = QAccessible::queryAccessibleInterface(control)->valueInterface();
    if (value == nullptr) continue;
    // The new text first, then the value: a screen reader speaks the text when the value of
    // the control it is on changes. These events are not held back again.
    QAccessibleTextUpdateEvent textEvent(control, 0, before, sentence);
    QAccessibleValueChangeEvent valueEvent(control, value->currentValue());
    telling_ = true;
    QAccessible::updateAccessibility(&textEvent);
    QAccessible::updateAccessibility(&valueEvent);
    telling_ = false;
    emit told(control, sentence);
  }
  heard_ = now;
}

}  // namespace ormelage
