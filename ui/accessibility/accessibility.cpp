// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility/accessibility.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <tuple>

#include "ui/accessibility/spoken_results.h"
#include "ui/controls/form_label.h"
#include "ui/controls/speed_button.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/label_names.h"

namespace ormelage {
namespace {

// The property of a result label that holds the words its accessible name is made of.
constexpr const char* kAccessibleNameProperty = "accessibleNameWords";

// An assistive tool can do to a control only what the mouse can do to it at that moment:
// nothing while it is hidden (itself or a box around it) or disabled.
bool UsableByMouse(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

// A widget whose text assistive tools read as it is, character for character, with nothing
// selected and no caret: what a label shows, what a spinner says, the help.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  using QAccessibleWidget::text;
  QString text(int start, int end) const override { return content().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(content().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  // No attributes, the same over the whole text: one run, which a screen reader reads whole.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 protected:
  virtual QString content() const = 0;
};

// A spinner: its value is its position in the unit its label shows (turns for a valve),
// and "increase" and "decrease" step it exactly as its arrows do. Its text is what a screen
// reader says of it: the value with its decimal comma and, for the window's spinners, the
// results their last change moved.
class UpDownAccessible : public ReadOnlyTextAccessible, public QAccessibleValueInterface {
 public:
  explicit UpDownAccessible(UpDown* spinner) : ReadOnlyTextAccessible(spinner, QAccessible::SpinBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return ReadOnlyTextAccessible::interface_cast(type);
  }

  QVariant currentValue() const override { return spinner()->position() / scale(); }
  // An assistive tool that sets a value moves the spinner there step by step, as the user would.
  void setCurrentValue(const QVariant& value) override {
    if (!UsableByMouse(spinner())) return;
    const int target = qRound(value.toDouble() * scale());
    for (int guard = 0; guard < 1000 && spinner()->position() != target; ++guard) {
      const int before = spinner()->position();
      spinner()->stepBy(target > before ? 1 : -1);
      if (spinner()->position() == before) break;
    }
  }
  QVariant maximumValue() const override { return spinner()->maximum() / scale(); }
  QVariant minimumValue() const override { return spinner()->minimum() / scale(); }
  QVariant minimumStepSize() const override { return spinner()->increment() / scale(); }

  using ReadOnlyTextAccessible::text;
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return QString::number(currentValue().toDouble(), 'f', scale() > 1 ? 2 : 0).replace('.', ',');
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    if (!UsableByMouse(spinner())) return QAccessibleWidget::actionNames();
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == increaseAction() || action == decreaseAction()) {
      if (UsableByMouse(spinner())) spinner()->stepBy(action == increaseAction() ? +1 : -1);
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 protected:
  QString content() const override {
    const SpokenResults* results = SpokenResults::Of(spinner());
    return results != nullptr ? results->Told(spinner()) : text(QAccessible::Value);
  }

 private:
  UpDown* spinner() const { return static_cast<UpDown*>(widget()); }
  double scale() const { return spinner()->valueScale(); }
};

// A label: its name says what it shows now ("Débit du circuit 1 : 171 l/h") where the window
// gives it a form of words, else it is the shown text itself; its description says what
// the label is. The shown text stays readable as it is through the text interface. A label
// that Tab reaches (a room temperature) is pressed as Enter presses it, when a click could.
class FormLabelAccessible : public ReadOnlyTextAccessible {
 public:
  explicit FormLabelAccessible(FormLabel* label) : ReadOnlyTextAccessible(label, QAccessible::StaticText) {}

  QStringList actionNames() const override {
    if (!Pressable()) return QAccessibleWidget::actionNames();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action != pressAction()) return QAccessibleWidget::doAction(action);
    if (!Pressable()) return;
    // Once the bus has its answer: the entry it opens is modal, and a screen reader waits
    // for the action's reply.
    QMetaObject::invokeMethod(
        label(), [label = label()] { emit label->clicked(); }, Qt::QueuedConnection);
  }

  using ReadOnlyTextAccessible::text;
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString words = label()->property(kAccessibleNameProperty).toString();
    if (label()->concealed()) {
      // What the label is, and that it is to be measured; never the value it keeps.
      return words.isEmpty() ? label()->shownText()
                             : words.section(QStringLiteral(" : "), 0, 0) + QStringLiteral(" : à mesurer");
    }
    // The number the label shows, without the unit it writes after it.
    return words.isEmpty() ? label()->text() : words.arg(label()->text().section(' ', 0, 0));
  }

 protected:
  QString content() const override { return label()->shownText(); }

 private:
  FormLabel* label() const { return static_cast<FormLabel*>(widget()); }
  bool Pressable() const { return (label()->focusPolicy() & Qt::TabFocus) != 0 && UsableByMouse(label()); }
};

// The help viewer and the statement: a document, read through the text interface from its
// caret, which the arrow keys move; named by its own name, else by its window's title.
class HelpBrowserAccessible : public ReadOnlyTextAccessible {
 public:
  explicit HelpBrowserAccessible(HelpBrowser* browser) : ReadOnlyTextAccessible(browser, QAccessible::Document) {}

  using ReadOnlyTextAccessible::text;
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      return browser()->accessibleName().isEmpty() ? browser()->window()->windowTitle() : browser()->accessibleName();
    }
    return QAccessibleWidget::text(t);
  }
  int cursorPosition() const override { return browser()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor cursor = browser()->textCursor();
    cursor.setPosition(std::clamp(position, 0, characterCount()));
    browser()->setTextCursor(cursor);
  }
  void selection(int, int* start, int* end) const override {
    *start = browser()->textCursor().selectionStart();
    *end = browser()->textCursor().selectionEnd();
  }
  int selectionCount() const override { return browser()->textCursor().hasSelection() ? 1 : 0; }
  QRect characterRect(int offset) const override {
    QTextCursor cursor(browser()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    QRect rect = browser()->cursorRect(cursor);
    rect.setWidth(std::max(rect.width(), browser()->fontMetrics().averageCharWidth()));
    return QRect(browser()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return browser()->cursorForPosition(browser()->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int start, int) override {
    setCursorPosition(start);
    browser()->ensureCursorVisible();
  }
  // Lines as the window shows them, wrapped, so that Down reads the next one.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    if (boundary != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    std::tie(*start, *end) = LineAt(offset);
    return text(*start, *end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    if (boundary != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    const int first = LineAt(offset).first;
    if (first == 0) {
      *start = *end = 0;
      return {};
    }
    return textAtOffset(first - 1, boundary, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override {
    if (boundary != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }
    const int last = LineAt(offset).second;
    if (last >= characterCount()) {
      *start = *end = characterCount();
      return {};
    }
    return textAtOffset(last, boundary, start, end);
  }

 protected:
  QString content() const override { return browser()->toPlainText(); }

 private:
  HelpBrowser* browser() const { return static_cast<HelpBrowser*>(widget()); }
  // The laid-out line holding `offset`: its first character and the one after its end (its
  // paragraph's line end included).
  std::pair<int, int> LineAt(int offset) const {
    offset = std::clamp(offset, 0, characterCount());
    const QTextBlock block = browser()->document()->findBlock(offset);
    if (!block.isValid() || block.layout() == nullptr) return {offset, offset};
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(offset - block.position());
    const int blockEnd = std::min(block.position() + block.length(), characterCount());
    if (!line.isValid()) return {block.position(), blockEnd};
    const int start = block.position() + line.textStart();
    const int end = line.lineNumber() == layout->lineCount() - 1 ? blockEnd : start + line.textLength();
    return {start, end};
  }
};

// A pump speed: selected by "press" or "toggle" as by a click, and only when a click could.
// (Qt's own interface for a radio button acts on a hidden one too.)
class SpeedButtonAccessible : public QAccessibleWidget {
 public:
  explicit SpeedButtonAccessible(SpeedButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
  }
  // The description ends with what the pump gives now, which a screen reader says when a
  // speed takes the focus, as the arrow keys select it.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text().remove('&');
    const SpokenResults* results = SpokenResults::Of(button());
    if (t == QAccessible::Description && results != nullptr) {
      return QAccessibleWidget::text(t) + " ; " + results->PumpNow();
    }
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    if (!UsableByMouse(button())) return QAccessibleWidget::actionNames();
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() || action == toggleAction()) {
      if (UsableByMouse(button())) button()->click();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("ormelage::HelpBrowser")) {
    return new HelpBrowserAccessible(static_cast<HelpBrowser*>(object));
  }
  if (className == QLatin1String("ormelage::SpeedButton")) {
    return new SpeedButtonAccessible(static_cast<SpeedButton*>(object));
  }
  if (className == QLatin1String("ormelage::UpDown")) return new UpDownAccessible(static_cast<UpDown*>(object));
  if (className == QLatin1String("ormelage::FormLabel"))
    return new FormLabelAccessible(static_cast<FormLabel*>(object));
  return nullptr;
}

template <typename T>
T* Find(QWidget& form, const QString& name) {
  return form.findChild<T*>(name);
}

// The description is the control's tooltip too; a spinner's tooltip adds its keys.
void Describe(QWidget* widget, const QString& name, const QString& description) {
  if (!name.isEmpty()) widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
  QString tip = description;
  if (qobject_cast<UpDown*>(widget) != nullptr) {
    tip += QStringLiteral(
        "\nFlèches Haut et Bas : un pas ; Page préc. et Page suiv. : dix pas ; "
        "Origine et Fin : jusqu'au bout");
  }
  widget->setToolTip(tip);
}

}  // namespace

namespace {

// A field that hides what is typed (the access code) tells assistive tools what changed in
// it as masking characters only, as it shows it: Qt would send the typed characters, which
// a screen reader speaks and any program of the session can read on the bus.
bool Secret(const QObject* object) {
  const auto* field = qobject_cast<const QLineEdit*>(object);
  return field != nullptr && field->echoMode() != QLineEdit::Normal;
}

QString Masked(const QString& text) { return QString(text.size(), u'*'); }

void TellAssistiveTools(QAccessibleEvent* event);

// Sends an event on as Qt would without this filter.
void Pass(QAccessibleEvent* event) {
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(TellAssistiveTools);
}

void TellAssistiveTools(QAccessibleEvent* event) {
  // A change of a spinner of the window is told with its results once the user stops.
  if (SpokenResults* results = SpokenResults::Of(event->object())) {
    if (event->type() == QAccessible::ValueChanged && results->Changed(event->object())) return;
    if (event->type() == QAccessible::Focus) results->Focused(event->object());
  }
  if (!Secret(event->object())) return Pass(event);
  switch (event->type()) {
    case QAccessible::TextInserted: {
      const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
      QAccessibleTextInsertEvent masked(event->object(), inserted->changePosition(), Masked(inserted->textInserted()));
      return Pass(&masked);
    }
    case QAccessible::TextRemoved: {
      const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
      QAccessibleTextRemoveEvent masked(event->object(), removed->changePosition(), Masked(removed->textRemoved()));
      return Pass(&masked);
    }
    case QAccessible::TextUpdated: {
      const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
      QAccessibleTextUpdateEvent masked(event->object(), updated->changePosition(), Masked(updated->textRemoved()),
                                        Masked(updated->textInserted()));
      return Pass(&masked);
    }
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::Focus:
    case QAccessible::StateChanged:
    case QAccessible::ObjectShow:
    case QAccessible::ObjectHide:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
      return Pass(event);
    default:
      return;  // nothing else of a secret field goes out, lest it carry its text
  }
}

}  // namespace

void InstallAccessibleInterfaces() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    QAccessible::installUpdateHandler(TellAssistiveTools);
    return true;
  }();
  (void)installed;
}

void DescribeForAccessibility(QWidget& form) {
  using namespace controls;
  const auto name = [](std::string_view label) { return QString::fromLatin1(label.data(), qsizetype(label.size())); };
  const auto label = [&form, &name](std::string_view label, const QString& description) {
    Describe(Find<FormLabel>(form, name(label)), {}, description);
  };
  // Openings as the labels write them: 0,00 to 4,00.
  const QString openings = QStringLiteral("de %1 à %2")
                               .arg(QString::number(kValveClosed / double(kValvePositionsPerTurn), 'f', 2),
                                    QString::number(kValveFullyOpen / double(kValvePositionsPerTurn), 'f', 2))
                               .replace('.', ',');
  QList<QWidget*> order;
  auto* spoken = new SpokenResults(form);

  auto* main = Find<UpDown>(form, "vanne0");
  spoken->Follow(main, kWholeNetwork);
  main->setValueScale(kValvePositionsPerTurn);
  Describe(main, "Vanne 0, ouverture", "Vanne principale près de la pompe : ouverture en tours, " + openings);
  order << main;
  // What a screen reader says of a result: %1 stands for the number shown.
  const auto words = [&form, &name](std::string_view label, const QString& text) {
    Find<FormLabel>(form, name(label))->setProperty(kAccessibleNameProperty, text);
  };
  label(labels::kValveOpening[0], "Ouverture de la vanne principale, en tours");
  label(labels::kTotalFlow, "Débit total de la pompe, en l/h");
  words(labels::kTotalFlow, QStringLiteral("Débit de la pompe : %1 l/h"));
  for (int k = 1; k <= kCircuitCount; ++k) {
    const QString n = QString::number(k);
    auto* valve = Find<UpDown>(form, "vanne" + n);
    valve->setValueScale(kValvePositionsPerTurn);
    spoken->Follow(valve, k);
    Describe(valve, "Vanne " + n + ", ouverture",
             "Vanne d'équilibrage du circuit " + n + " : ouverture en tours, " + openings);
    order << valve;
    label(labels::kValveOpening[k], "Ouverture de la vanne " + n + ", en tours");
    label(labels::kCircuitFlow[k], "Débit du circuit " + n + ", en l/h");
    words(labels::kCircuitFlow[k], "Débit du circuit " + n + " : %1 l/h");
    label(labels::kPercentage[k], "Débit du circuit " + n + " en pourcentage du débit souhaité");
    words(labels::kPercentage[k], "Pourcentage du circuit " + n + " : %1 %");
    words(labels::kRoomTemperature[k], "Température de la pièce " + n + " : %1 °C");
    label(labels::kDesiredFlow[k], "Débit souhaité du circuit " + n + ", en l/h");
    words(labels::kDesiredFlow[k], "Débit souhaité du circuit " + n + " : %1 l/h");
    label(labels::kCircuitSetting[k], "Résistance du circuit " + n);
    auto* temperature = Find<FormLabel>(form, name(labels::kRoomTemperature[k]));
    Describe(temperature, {},
             "Température de la pièce " + n + " ; Entrée ou Espace pour saisir le débit souhaité du circuit " + n);
    Describe(Find<UpDown>(form, "Resistance" + n), "Résistance du circuit " + n,
             QStringLiteral("Résistance du radiateur et de ses tuyaux, de %1 à %2")
                 .arg(kResistanceMinimum)
                 .arg(kResistanceMaximum));
  }
  for (int k = 1; k <= kCircuitCount; ++k) order << Find<FormLabel>(form, name(labels::kRoomTemperature[k]));
  for (int k = 1; k <= kCircuitCount; ++k) {
    auto* resistance = Find<UpDown>(form, "Resistance" + QString::number(k));
    spoken->Follow(resistance, k);
    order << resistance;
  }
  label(labels::kShutoffHead, "Hauteur de la pompe à débit nul, en kPa");
  words(labels::kShutoffHead, QStringLiteral("Hauteur à débit nul : %1 kPa"));
  label(labels::kPumpHead, "Hauteur réelle de la pompe, en kPa");
  words(labels::kPumpHead, QStringLiteral("Hauteur manométrique réelle : %1 kPa"));
  label(labels::kPumpPower, "Puissance hydraulique de la pompe");
  words(labels::kPumpPower, QStringLiteral("Puissance de la pompe : %1 W"));
  // The two boxes inside the pump's group are named after their own titles.
  for (const char* box : {"GroupBox2", "GroupBox3"}) {
    auto* group = Find<QGroupBox>(form, box);
    group->setAccessibleName(group->title());
  }

  for (int n = 1; n <= 4; ++n) {
    auto* button = Find<QRadioButton>(form, QStringLiteral("RadioButton%1").arg(n));
    Describe(button, {},
             n < 4 ? QStringLiteral("Pompe à %1 kPa à débit nul").arg(kSpeedHead[n])
                   : QStringLiteral("Hauteur à débit nul choisie avec les flèches"));
    spoken->Follow(button, kWholeNetwork);
    order << button;
  }
  auto* head = Find<UpDown>(form, "Hpompe");
  spoken->Follow(head, kWholeNetwork);
  Describe(head, "Hauteur de la pompe à débit nul",
           QStringLiteral("En kPa, de %1 à %2 ; active avec « Variable »").arg(kPumpHeadMinimum).arg(kPumpHeadMaximum));
  order << head;
  Describe(Find<QWidget>(form, "Image1"), "Schéma du réseau de chauffage",
           "Une pompe, une vanne principale et cinq radiateurs en parallèle, chacun avec sa vanne");

  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ormelage
