// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "ui/accessibility/spoken_results.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/exercise/exercise_dialogs.h"
#include "ui/main_window/main_window.h"

using namespace ormelage;
using ormelage::testing::WhenModal;

// Qt Test fixture for the main window's accessibility: every test slot runs against its own
// freshly built TForm1, reached through the accessibility interfaces a screen reader would use
// rather than through the widgets alone.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  // Builds and shows a new main window before each test, then waits until it is the active window
  // and its Tag reads 1, so no test starts on a half-ready form.
  void init();
  // Destroying the form after each test means the next init starts from the window's initial
  // values again.
  void cleanup() { form_.reset(); }

  void valveSpinnerReadsAndSteps();
  void everyControlIsNamedAndDescribed();
  void tabGoesThroughTheControlsInOrder();
  void temperatureOpensTheEntryFromTheKeyboard();
  void resultsSayWhatTheyAre_data();
  void resultsSayWhatTheyAre();
  void helpIsADocument();
  void spokenSentence_data();
  void spokenSentence();
  void changeIsToldOnceLetGo();
  void onlyWhatTheMouseCanDo_data();
  void onlyWhatTheMouseCanDo();

 private:
  // Looks a child widget up by object name and returns its accessibility interface; callers use
  // the result directly, so the name must exist on the form.
  QAccessibleInterface* Accessible(const QString& name) {
    return QAccessible::queryAccessibleInterface(form_->findChild<QWidget*>(name));
  }
  // Owned here, created in init and released in cleanup.
  std::unique_ptr<TForm1> form_;
};

void AccessibilityTest::init() {
  form_ = std::make_unique<TForm1>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  QTRY_COMPARE(form_->Tag, 1);
}

// The valve starts at 4.0, which is also its maximum, so decreasing is the first step that can
// move it: one step of 0.05 takes it to 3.95, written with a decimal comma.
void AccessibilityTest::valveSpinnerReadsAndSteps() {
  QAccessibleInterface* valve = Accessible("vanne2");
  QCOMPARE(valve->role(), QAccessible::SpinBox);
  QCOMPARE(valve->text(QAccessible::Name), QStringLiteral("Vanne 2, ouverture"));
  QVERIFY(valve->text(QAccessible::Description).contains("circuit 2"));
  QAccessibleValueInterface* value = valve->valueInterface();
  QVERIFY(value != nullptr);
  QCOMPARE(value->currentValue().toDouble(), 4.0);
  QCOMPARE(value->maximumValue().toDouble(), 4.0);
  QCOMPARE(value->minimumStepSize().toDouble(), 0.05);
  QCOMPARE(valve->text(QAccessible::Value), QStringLiteral("4,00"));

  // The decrease action must update not only the spinner's value text but also the opening label
  // Posvanne2 and the circuit's flow label debit2.
  valve->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  QCOMPARE(valve->text(QAccessible::Value), QStringLiteral("3,95"));
  QCOMPARE(Accessible("Posvanne2")->text(QAccessible::Name), QStringLiteral("3,95"));
  QCOMPARE(Accessible("debit2")->text(QAccessible::Name), QStringLiteral("Débit du circuit 2 : 104 l/h"));
  QCOMPARE(Accessible("debit2")->role(), QAccessible::StaticText);

  // From 3.95 down to 3.5 is nine steps of 0.05.
  value->setCurrentValue(3.5);  // as the user would: step by step through the handlers
  QCOMPARE(form_->findChild<FormLabel*>("Posvanne2")->text(), QStringLiteral("3,50"));
  // The model's valve openings are indexed by the same circuit number as the widget name "vanne2".
  QCOMPARE(form_->model().ValveOpening[2], 3.5);
}

// Each row gives a label's object name and the accessible name expected for it; the last three
// rows check that an opening label and the two group boxes keep their own text as their name.
void AccessibilityTest::resultsSayWhatTheyAre_data() {
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("name");
  QTest::newRow("circuit flow") << "debit1"
                                << "Débit du circuit 1 : 171 l/h";
  QTest::newRow("percentage") << "Pourcent1"
                              << "Pourcentage du circuit 1 : 171 %";
  QTest::newRow("room temperature") << "E_Ti1"
                                    << "Température de la pièce 1 : 21,6 °C";
  QTest::newRow("power") << "PuissancePompe"
                         << "Puissance de la pompe : 11 W";
  QTest::newRow("real head") << "Hmreelle"
                             << "Hauteur manométrique réelle : 89 kPa";
  QTest::newRow("head at zero flow") << "HMnul"
                                     << "Hauteur à débit nul : 100 kPa";
  QTest::newRow("pump flow") << "debit0"
                             << "Débit de la pompe : 440 l/h";
  QTest::newRow("desired flow") << "DebitVoulu1"
                                << "Débit souhaité du circuit 1 : 100 l/h";
  QTest::newRow("an opening keeps its text") << "Posvanne1"
                                             << "4,00";
  QTest::newRow("box of the head at zero flow") << "GroupBox2"
                                                << "Hm débit nul";
  QTest::newRow("box of the real head") << "GroupBox3"
                                        << "Hm réelle";
}

// A result's name says what it is; the text it shows stays readable as it is.
void AccessibilityTest::resultsSayWhatTheyAre() {
  QFETCH(QString, label);
  QFETCH(QString, name);
  QAccessibleInterface* accessible = Accessible(label);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  // Only rows whose widget is a FormLabel check the text interface; any other widget is checked by
  // its name alone.
  if (auto* shown = form_->findChild<FormLabel*>(label)) {
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    // Reading from 0 to characterCount gives the whole text, which must match what the label
    // shows.
    QCOMPARE(text->text(0, text->characterCount()), shown->text());
  }
}

// The help reads as a document, its text as it shows it.
void AccessibilityTest::helpIsADocument() {
  // Triggering the help action is what creates the viewer looked up next.
  form_->findChild<QAction*>("M_aide")->trigger();
  auto* viewer = form_->findChild<QTextBrowser*>("HelpViewer");
  QVERIFY(viewer != nullptr);
  QAccessibleInterface* help = QAccessible::queryAccessibleInterface(viewer);
  QCOMPARE(help->role(), QAccessible::Document);
  QAccessibleTextInterface* text = help->textInterface();
  QVERIFY(text != nullptr);
  // The help text must not be empty, or the comparison below would match trivially.
  QVERIFY(!viewer->toPlainText().isEmpty());
  QCOMPARE(text->text(0, text->characterCount()), viewer->toPlainText());
  // The document is named after the title of the window that holds the viewer.
  QCOMPARE(help->text(QAccessible::Name), viewer->window()->windowTitle());
  // One run of (no) attributes over the whole text: a run of none would leave nothing to say.
  int runStart = -1;
  int runEnd = -1;
  // Offset 5 lies inside the text; the run returned for it must span from 0 to the end.
  text->attributes(5, &runStart, &runEnd);
  QCOMPARE(runStart, 0);
  QCOMPARE(runEnd, text->characterCount());

  // The statement: named after its exercise, read line by line from a caret the arrow keys move.
  TStatementDlg statement(QStringLiteral("Vannes"), QStringLiteral("Première ligne.\nDeuxième ligne."));
  statement.show();
  auto* words = statement.findChild<QTextBrowser*>("Statement");
  QAccessibleInterface* document = QAccessible::queryAccessibleInterface(words);
  QCOMPARE(document->text(QAccessible::Name), QStringLiteral("Énoncé : Vannes"));
  QAccessibleTextInterface* lines = document->textInterface();
  // The caret starts at the beginning of the statement.
  QCOMPARE(lines->cursorPosition(), 0);
  words->setFocus();
  QTest::keyClick(words, Qt::Key_Down);
  // "Première ligne.\n" is 16 characters, so Down lands the caret at 16, the start of the second
  // line.
  QCOMPARE(lines->cursorPosition(), static_cast<int>(QStringLiteral("Première ligne.\n").size()));
  int start = 0;
  int end = 0;
  QCOMPARE(lines->textAtOffset(lines->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
           QStringLiteral("Deuxième ligne."));
  QTest::keyClick(words, Qt::Key_Right);
  // Right moves one character further, to 17.
  QCOMPARE(lines->cursorPosition(), static_cast<int>(QStringLiteral("Première ligne.\nD").size()));
  // Setting the caret through the accessibility interface must move the widget's own text cursor
  // too.
  lines->setCursorPosition(3);
  QCOMPARE(words->textCursor().position(), 3);
  // A valid rectangle needs the dialog shown, which it is.
  QVERIFY(lines->characterRect(3).isValid());
  // From offset 3, inside the first line, the line after is the second one.
  QCOMPARE(lines->textAfterOffset(3, QAccessible::LineBoundary, &start, &end).trimmed(),
           QStringLiteral("Deuxième ligne."));

  // A paragraph wider than the window reads as the lines the window shows, one after the other.
  const QString paragraph = QStringLiteral("Réglez les vannes. ").repeated(30);
  // The paragraph is 30 × 19 = 570 characters, meant to wrap in the dialog.
  TStatementDlg wide(QStringLiteral("Long"), paragraph);
  wide.show();
  QAccessibleTextInterface* shown =
      QAccessible::queryAccessibleInterface(wide.findChild<QTextBrowser*>("Statement"))->textInterface();
  const QString first = shown->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
  QCOMPARE(start, 0);
  // An end strictly inside the paragraph shows the first line wrapped; the failure message prints
  // that line.
  QVERIFY2(end > 0 && end < paragraph.size(), qPrintable(first));
  // start and end are overwritten by the next call, so the first line's end is kept here.
  const int firstEnd = end;
  shown->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
  QCOMPARE(start, firstEnd);
  QVERIFY(end > start);
  // start is passed both as the offset and as an output; the offset is read before the call writes
  // it, so this reads the line before the second one, which is the first.
  QCOMPARE(shown->textBeforeOffset(start, QAccessible::LineBoundary, &start, &end), first);
}

// Each row gives the control's circuit, whether it was heard before, which labels changed since
// then, and the sentence expected.
void AccessibilityTest::spokenSentence_data() {
  QTest::addColumn<int>("circuit");
  QTest::addColumn<bool>("heardBefore");
  QTest::addColumn<QStringList>("moved");  // the labels that change after the first state
  QTest::addColumn<QString>("sentence");
  // The three results shown for circuit 2.
  const QStringList circuit2{"debit2", "Pourcent2", "E_Ti2"};
  // Heard for the first time, a circuit's control says its value and all its circuit's results; a
  // whole-network control says the pump's results instead.
  QTest::newRow("a circuit's control, taking the focus")
      << 2 << false << QStringList{} << "3,95 ; circuit 2 : 104 l/h, 104 %, 19,8 °C";
  QTest::newRow("nothing moved") << 2 << true << QStringList{} << "3,95";
  QTest::newRow("another circuit moved") << 2 << true << QStringList{"debit3"} << "3,95";
  QTest::newRow("its room temperature moved")
      << 2 << true << QStringList{"E_Ti2"} << "3,95 ; circuit 2 : 104 l/h, 104 %, 19,8 °C";
  QTest::newRow("its circuit and the pump moved")
      << 2 << true << circuit2 + QStringList{"debit0"}
      << "3,95 ; circuit 2 : 104 l/h, 104 %, 19,8 °C ; pompe : 41 kPa, 436 l/h";
  QTest::newRow("only the pump's head moved")
      << 5 << true << QStringList{"Hmreelle"} << "3,95 ; pompe : 41 kPa, 436 l/h";
  QTest::newRow("the whole network's control, taking the focus")
      << kWholeNetwork << false << QStringList{} << "3,95 ; pompe : 41 kPa, 436 l/h";
  QTest::newRow("the whole network's control, a circuit moved") << kWholeNetwork << true << circuit2 << "3,95";
  QTest::newRow("the whole network's control, the pump moved")
      << kWholeNetwork << true << QStringList{"debit0"} << "3,95 ; pompe : 41 kPa, 436 l/h";
}

// The sentence a screen reader says after a change: the value, then what moved of the
// control's circuit and of the pump, numbers without the units the labels write after them.
void AccessibilityTest::spokenSentence() {
  QFETCH(int, circuit);
  QFETCH(bool, heardBefore);
  QFETCH(QStringList, moved);
  QFETCH(QString, sentence);
  // The results as shown now, keyed by label name.
  const ShownResults now{{"debit0", "436"},         {"debit2", "104"},     {"Pourcent2", "104 %"},
                         {"E_Ti2", "19,8 \u00B0c"}, {"debit3", "90"},      {"Hmreelle", "41"},
                         {"debit5", "40"},          {"Pourcent5", "40 %"}, {"E_Ti5", "15,0 \u00B0c"}};
  ShownResults before = now;
  // The earlier state is the current one with each moved label set to "0", so only those labels
  // differ.
  for (const QString& label : moved) before[label] = "0";
  // A control not heard before is given an empty earlier state.
  QCOMPARE(SpokenChange("3,95", circuit, heardBefore ? before : ShownResults{}, now), sentence);
}

// A valve stepped from the keyboard says its circuit's new results, once the key is let go:
// a held key, repeating, says nothing until then. (Without a screen reader Qt sends no
// accessibility events: the test hands the focus and the value changes on as the bus would.)
void AccessibilityTest::changeIsToldOnceLetGo() {
  auto* valve = form_->findChild<UpDown*>("vanne2");
  // The object that speaks for the valve; the test drives it directly in place of accessibility
  // events.
  SpokenResults* results = SpokenResults::Of(valve);
  QVERIFY(results != nullptr);
  for (auto* spinner : form_->findChildren<UpDown*>()) {
    // Each click of any spinner is handed on as a value change, and Changed must accept it.
    connect(spinner, &UpDown::clicked, results, [results, spinner] { QVERIFY(results->Changed(spinner)); });
  }
  valve->setFocus();
  QTRY_VERIFY(valve->hasFocus());
  // Tells the speaker of the focus as the accessibility bus would.
  results->Focused(valve);
  QAccessibleTextInterface* text = Accessible("vanne2")->textInterface();
  QVERIFY(text != nullptr);
  // The valve's text interface carries what was last said.
  const auto said = [text] { return text->text(0, text->characterCount()); };
  // The first space-separated word of a label is its number without the unit.
  const auto shown = [this](const char* label) {
    return form_->findChild<FormLabel*>(label)->text().section(' ', 0, 0);
  };
  const QString onFocus =
      "4,00 ; circuit 2 : " + shown("debit2") + " l/h, " + shown("Pourcent2") + " %, " + shown("E_Ti2") + " °C";
  QCOMPARE(said(), onFocus);

  QSignalSpy told(results, &SpokenResults::told);
  // One press followed by three auto-repeated release and press pairs makes four steps of 0.05:
  // 4,00 to 3,80.
  QTest::keyPress(valve, Qt::Key_Down);
  for (int repeat = 0; repeat < 3; ++repeat) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(valve, &release);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(valve, &press);
  }
  QCOMPARE(form_->findChild<FormLabel*>("Posvanne2")->text(), QStringLiteral("3,80"));
  // Three pauses pass with the key still down.
  QTest::qWait(3 * SpokenResults::kPauseMs);
  QCOMPARE(told.count(), 0);  // still held

  QTest::keyRelease(valve, Qt::Key_Down);
  const QString sentence = "3,80 ; circuit 2 : " + shown("debit2") + " l/h, " + shown("Pourcent2") + " %, " +
                           shown("E_Ti2") + " °C ; pompe : " + shown("Hmreelle") + " kPa, " + shown("debit0") + " l/h";
  // Letting the key go says the sentence exactly once.
  QTRY_COMPARE(told.count(), 1);
  // The sentence is the signal's second argument.
  QCOMPARE(told.first().at(1).toString(), sentence);
  QCOMPARE(said(), sentence);

  // The next step says only what moved since.
  QTest::keyClick(valve, Qt::Key_Up);
  QTRY_COMPARE(told.count(), 2);
  // Only the start is checked, since what follows depends on which results moved.
  QVERIFY2(said().startsWith("3,85 ; circuit 2 : " + shown("debit2") + " l/h"), qPrintable(said()));

  // At the top of its range a step moves nothing, and nothing new is said.
  auto* main = form_->findChild<UpDown*>("vanne0");
  main->setFocus();
  QTRY_VERIFY(main->hasFocus());
  results->Focused(main);
  QAccessibleTextInterface* mainText = Accessible("vanne0")->textInterface();
  const QString whole = mainText->text(0, mainText->characterCount());
  // The whole-network control says only the pump's head and flow on focus.
  QCOMPARE(whole, "4,00 ; pompe : " + shown("Hmreelle") + " kPa, " + shown("debit0") + " l/h");
  QTest::keyClick(main, Qt::Key_Up);
  QTest::qWait(3 * SpokenResults::kPauseMs);
  // The count stays at two, and the text below stays as it was.
  QCOMPARE(told.count(), 2);
  QCOMPARE(mainText->text(0, mainText->characterCount()), whole);

  // A speed says what the pump gives, after its own description.
  const QString speed = Accessible("RadioButton2")->text(QAccessible::Description);
  QVERIFY2(speed.endsWith(" ; pompe : " + shown("Hmreelle") + " kPa, " + shown("debit0") + " l/h"), qPrintable(speed));
}

void AccessibilityTest::onlyWhatTheMouseCanDo_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("before");  // the menu entry or button used first, if any
  QTest::addColumn<QString>("action");
  QTest::addColumn<bool>("usable");
  const QString increase = QAccessibleActionInterface::increaseAction();
  const QString press = QAccessibleActionInterface::pressAction();
  // Rows: a control, what is used first to hide or disable it (empty for none), the action tried,
  // and whether it should work.
  QTest::newRow("hidden resistance spinner") << "Resistance2"
                                             << "" << increase << false;
  QTest::newRow("disabled pump spinner") << "Hpompe"
                                         << "RadioButton2" << increase << false;
  QTest::newRow("pump spinner in a hidden box") << "Hpompe"
                                                << "M_Caractristiquespompe" << increase << false;
  QTest::newRow("speed in a hidden box") << "RadioButton3"
                                         << "M_Caractristiquespompe" << press << false;
  QTest::newRow("shown valve spinner") << "vanne2"
                                       << "" << increase << true;
  QTest::newRow("shown pump spinner") << "Hpompe"
                                      << "" << increase << true;
  QTest::newRow("shown speed") << "RadioButton3"
                               << "" << press << true;
}

// A hidden or disabled control offers no action and takes no value from an assistive tool:
// nothing changes. A usable one does what its click does.
void AccessibilityTest::onlyWhatTheMouseCanDo() {
  QFETCH(QString, control);
  QFETCH(QString, before);
  QFETCH(QString, action);
  QFETCH(bool, usable);
  // An entry starting with "M_" is a menu action and one starting with "Radio" is a speed button
  // clicked with the mouse.
  if (before.startsWith("M_")) form_->findChild<QAction*>(before)->trigger();
  if (before.startsWith("Radio")) QTest::mouseClick(form_->findChild<QWidget*>(before), Qt::LeftButton);
  // vanne2 starts at its maximum, so one step down leaves room for increase to change something.
  if (control == "vanne2") form_->findChild<UpDown*>("vanne2")->stepBy(-1);  // room to go up
  // The model and the shown head are kept to tell afterwards whether anything changed.
  const NetworkState was = form_->model();
  const QString head = form_->findChild<FormLabel*>("HMnul")->text();

  QAccessibleInterface* accessible = Accessible(control);
  // The action is listed only when the control is usable.
  QCOMPARE(accessible->actionInterface()->actionNames().contains(action), usable);
  // The action is done even when not listed, so an unusable control is shown to ignore it.
  accessible->actionInterface()->doAction(action);
  if (QAccessibleValueInterface* value = accessible->valueInterface()) {
    // Controls with a value are also set to their minimum from the assistive side.
    value->setCurrentValue(value->minimumValue());
  }
  // A change is seen in the shutoff head, the total flow, or the head label's text.
  const bool changed = form_->model().ShutoffHead != was.ShutoffHead || form_->model().TotalFlow != was.TotalFlow ||
                       form_->findChild<FormLabel*>("HMnul")->text() != head;
  QCOMPARE(changed, usable);
}

void AccessibilityTest::everyControlIsNamedAndDescribed() {
  for (UpDown* spinner : form_->findChildren<UpDown*>()) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(spinner);
    // A failure names the spinner by its object name.
    QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(spinner->objectName()));
    QVERIFY2(!a->text(QAccessible::Description).isEmpty(), qPrintable(spinner->objectName()));
  }
  for (FormLabel* label : form_->findChildren<FormLabel*>()) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    // The live text, or words about it that hold the number it shows.
    QVERIFY2(a->text(QAccessible::Name).contains(label->text().section(' ', 0, 0)), qPrintable(label->objectName()));
    QVERIFY2(!a->text(QAccessible::Description).isEmpty(), qPrintable(label->objectName()));
  }
  for (QRadioButton* button : form_->findChildren<QRadioButton*>()) {
    QVERIFY(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description).isEmpty());
  }
  // The network image has a fixed accessible name.
  QCOMPARE(Accessible("Image1")->text(QAccessible::Name), QStringLiteral("Schéma du réseau de chauffage"));
}

void AccessibilityTest::tabGoesThroughTheControlsInOrder() {
  // The walk starts from the main valve.
  form_->findChild<QWidget*>("vanne0")->setFocus();
  QStringList visited{QApplication::focusWidget()->objectName()};
  // Thirteen tabs give fourteen names; the last one must be vanne0 again, so the cycle is thirteen
  // stops long.
  for (int i = 0; i < 13; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  // The valves from the pump outward, the room temperatures, then the pump: the speeds (one
  // stop for the group, on the selected speed, "Variable" at start; the arrows move between
  // speeds) and its head; then round again.
  const QStringList expected{"vanne0", "vanne1", "vanne2", "vanne3", "vanne4",       "vanne5", "E_Ti1",
                             "E_Ti2",  "E_Ti3",  "E_Ti4",  "E_Ti5",  "RadioButton4", "Hpompe", "vanne0"};
  QCOMPARE(visited, expected);
}

// Space on a focused room temperature opens its entry box, recognised by its title and closed with
// Cancel by the handler.
void AccessibilityTest::temperatureOpensTheEntryFromTheKeyboard() {
  QString caption;
  // The handler runs on the modal box once it appears, keeps its title and cancels it.
  WhenModal<QWidget>([&caption](QWidget* box) {
    caption = box->windowTitle();
    box->findChild<QPushButton*>("CancelButton")->click();
  });
  QWidget* temperature = form_->findChild<QWidget*>("E_Ti3");
  temperature->setFocus();
  QTest::keyClick(temperature, Qt::Key_Space);
  QCOMPARE(caption, QStringLiteral("Boite de saisie"));

  // An assistive tool presses it as Enter does, once its call has returned.
  caption.clear();
  // A handler for the second box, opened this time from the assistive side.
  WhenModal<QWidget>([&caption](QWidget* box) {
    caption = box->windowTitle();
    box->findChild<QPushButton*>("CancelButton")->click();
  });
  QAccessibleActionInterface* actions = Accessible("E_Ti3")->actionInterface();
  QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  // The box is not open yet when doAction returns.
  QVERIFY(caption.isEmpty());
  // The box opens once the event loop runs, which the retrying compare lets happen.
  QTRY_COMPARE(caption, QStringLiteral("Boite de saisie"));
  // A result label has nothing to press.
  QVERIFY(!Accessible("debit3")->actionInterface() ||
          !Accessible("debit3")->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// Creates the application and runs every slot, each between init and cleanup.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
