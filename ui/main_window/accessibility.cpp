/*
 * Gives assistive tools a view of the exercise window's own controls. A factory, installed once,
 * builds interfaces by class name for speed buttons, spinners and labels, and each acts only when
 * a mouse click could. DescribeForAccessibility then finds the window's controls by object name
 * and gives them names and descriptions. It chains the tab order: main valve, circuit valves, room
 * temperatures, resistances, the four pump buttons, then the head spinner. The "accessibleScale"
 * property it sets on the valve spinners makes their values read in turns.
 */
#include "ui/main_window/accessibility.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QRadioButton>

#include "ui/main_window/form_label.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/speed_button.h"
#include "ui/main_window/up_down.h"

namespace ormelage {
namespace {

// An assistive tool can do to a control only what the mouse can do to it at that moment:
// nothing while it is hidden (itself or a box around it) or disabled.
bool UsableByMouse(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

// A spinner: its value is its position in the unit its label shows (turns for a valve),
// and "increase" and "decrease" step it exactly as its arrows do.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit UpDownAccessible(UpDown* spinner) : QAccessibleWidget(spinner, QAccessible::SpinBox) {}

  // The value interface lets tools read and set the spinner's value; every other kind of interface
  // comes from the base class.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Example: position 250 with scale 100 reads as 2.5 turns.
  QVariant currentValue() const override { return spinner()->position() / scale(); }
  // An assistive tool that sets a value moves the spinner there step by step, as the user would.
  void setCurrentValue(const QVariant& value) override {
    if (!UsableByMouse(spinner())) return;
    // Each move goes through stepBy, so the spinner's own step, limits and change handling apply.
    // The loop ends at the target, when a step leaves the position unchanged (a limit reached), or
    // after 1000 steps.
    const int target = qRound(value.toDouble() * scale());
    for (int guard = 0; guard < 1000 && spinner()->position() != target; ++guard) {
      const int before = spinner()->position();
      spinner()->stepBy(target > before ? 1 : -1);
      if (spinner()->position() == before) break;
    }
  }
  // Limits and step use the same unit: a valve's 0 to 400 reads as 0 to 4, and its step of 5 as
  // 0.05.
  QVariant maximumValue() const override { return spinner()->maximum() / scale(); }
  QVariant minimumValue() const override { return spinner()->minimum() / scale(); }
  QVariant minimumStepSize() const override { return spinner()->increment() / scale(); }

  QString text(QAccessible::Text t) const override {
    // A scaled value shows two decimals with a comma, so 2.5 reads "2,50". An unscaled value shows
    // a whole number.
    if (t == QAccessible::Value) return QString::number(currentValue().toDouble(), 'f', scale() > 1 ? 2 : 0).replace('.', ',');
    return QAccessibleWidget::text(t);
  }

  // A hidden or disabled spinner offers only the base actions.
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

 private:
  UpDown* spinner() const { return static_cast<UpDown*>(widget()); }
  // Without the property the scale is 1, and the value is the raw position, as for the resistance
  // and pump-head spinners.
  double scale() const { return spinner()->property("accessibleScale").isValid() ? spinner()->property("accessibleScale").toDouble() : 1.0; }
};

// A label: its name is the text it shows now; its description says what that is.
class FormLabelAccessible : public QAccessibleWidget {
 public:
  explicit FormLabelAccessible(FormLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    // The name follows the shown text as it changes; the description comes from
    // DescribeForAccessibility.
    if (t == QAccessible::Name) return static_cast<FormLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

// A pump speed: selected by "press" or "toggle" as by a click, and only when a click could.
// (Qt's own interface for a radio button acts on a hidden one too.)
class SpeedButtonAccessible : public QAccessibleWidget {
 public:
  explicit SpeedButtonAccessible(SpeedButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

  // Reported as checkable, with its checked flag taken from the button itself.
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = button()->isChecked();
    return state;
  }
  QString text(QAccessible::Text t) const override {
    // Without an accessible name of its own, the name is the button's text with the '&' mnemonic
    // markers removed.
    if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text().remove('&');
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    if (!UsableByMouse(button())) return QAccessibleWidget::actionNames();
    return QStringList{pressAction(), toggleAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == pressAction() || action == toggleAction()) {
      // A click runs the button's own handling, exactly as the mouse would.
      if (UsableByMouse(button())) button()->click();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
};

// Qt passes the class name with its namespace. Any other class gets nullptr, so Qt falls back to
// its default interface.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String("ormelage::SpeedButton")) {
    return new SpeedButtonAccessible(static_cast<SpeedButton*>(object));
  }
  if (className == QLatin1String("ormelage::UpDown")) return new UpDownAccessible(static_cast<UpDown*>(object));
  if (className == QLatin1String("ormelage::FormLabel")) return new FormLabelAccessible(static_cast<FormLabel*>(object));
  return nullptr;
}

template <typename T>
T* Find(TForm1& form, const QString& name) {
  return form.findChild<T*>(name);
}

// An empty name leaves the accessible name unchanged, which lets labels keep their live text as
// their name.
void Describe(QWidget* widget, const QString& name, const QString& description) {
  if (!name.isEmpty()) widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

}  // namespace

void InstallAccessibleInterfaces() {
  // A static local is initialised once, so repeated calls install the factory only once.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

void DescribeForAccessibility(TForm1& form) {
  const auto label = [&form](const QString& name, const QString& description) {
    Describe(Find<FormLabel>(form, name), {}, description);
  };
  QList<QWidget*> order;

  auto* main = Find<UpDown>(form, "vanne0");
  // A scale of 100 matches positions kept in hundredths of a turn.
  main->setProperty("accessibleScale", 100);
  Describe(main, "Vanne 0, ouverture", "Vanne principale près de la pompe : ouverture en tours, de 0,00 à 4,00");
  order << main;
  label("Posvanne0", "Ouverture de la vanne principale, en tours");
  label("debit0", "Débit total de la pompe, en l/h");
  for (int k = 1; k <= 5; ++k) {
    const QString n = QString::number(k);
    auto* valve = Find<UpDown>(form, "vanne" + n);
    valve->setProperty("accessibleScale", 100);
    Describe(valve, "Vanne " + n + ", ouverture",
             "Vanne d'équilibrage du circuit " + n + " : ouverture en tours, de 0,00 à 4,00");
    order << valve;
    label("Posvanne" + n, "Ouverture de la vanne " + n + ", en tours");
    label("debit" + n, "Débit du circuit " + n + ", en l/h");
    label("Pourcent" + n, "Débit du circuit " + n + " en pourcentage du débit souhaité");
    label("DebitVoulu" + n, "Débit souhaité du circuit " + n + ", en l/h");
    label("E_resistance" + n, "Résistance du circuit " + n);
    auto* temperature = Find<FormLabel>(form, "E_Ti" + n);
    Describe(temperature, {},
             "Température de la pièce " + n + " ; Entrée ou Espace pour saisir le débit souhaité du circuit " + n);
    Describe(Find<UpDown>(form, "Resistance" + n), "Résistance du circuit " + n,
             "Résistance du radiateur et de ses tuyaux, de 1 à 100");
  }
  // All five temperatures come after the valves, then all five resistances, so Tab crosses each
  // group in circuit order.
  for (int k = 1; k <= 5; ++k) order << Find<FormLabel>(form, "E_Ti" + QString::number(k));
  for (int k = 1; k <= 5; ++k) order << Find<UpDown>(form, "Resistance" + QString::number(k));
  label("HMnul", "Hauteur de la pompe à débit nul, en kPa");
  label("Hmreelle", "Hauteur réelle de la pompe, en kPa");
  label("PuissancePompe", "Puissance hydraulique de la pompe");

  // The entry at index n - 1 describes RadioButton n.
  const char* speeds[] = {"Pompe à 100 kPa à débit nul", "Pompe à 200 kPa à débit nul", "Pompe à 500 kPa à débit nul",
                          "Hauteur à débit nul choisie avec les flèches"};
  for (int n = 1; n <= 4; ++n) {
    auto* button = Find<QRadioButton>(form, QStringLiteral("RadioButton%1").arg(n));
    Describe(button, {}, QString::fromUtf8(speeds[n - 1]));
    order << button;
  }
  auto* head = Find<UpDown>(form, "Hpompe");
  Describe(head, "Hauteur de la pompe à débit nul", "En kPa, de 1 à 500 ; active avec « Variable »");
  order << head;
  Describe(Find<QWidget>(form, "Image1"), "Schéma du réseau de chauffage",
           "Une pompe, une vanne principale et cinq radiateurs en parallèle, chacun avec sa vanne");

  // Linking each pair in turn makes the list's order the tab order.
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

}  // namespace ormelage
