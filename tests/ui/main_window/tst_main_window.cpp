// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTextBrowser>
#include <QtTest>
#include <memory>

#include "modal.h"
#include "result_labels.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/dialogs/input_box.h"
#include "ui/exercise_commands/exercise_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/network_picture.h"

using namespace ormelage;
using ormelage::testing::AnswerErrorBox;
using ormelage::testing::CloseInputBox;
using ormelage::testing::ErrorBoxSeen;
using ormelage::testing::kResultLabels;
using ormelage::testing::WhenModal;

namespace {

// How the user answers the desired-flow box.
using Answer = ormelage::testing::BoxClosing;

}  // namespace

// Lets the BoxClosing values be a column of desiredFlowEntry's data table, one row per way of
// closing the box.
Q_DECLARE_METATYPE(Answer)

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets a new window; QTRY_COMPARE polls the event loop until Tag reaches 1, which
  // failedResetInitialisesAgainOnReturn shows dropping to 0 after a failed initialisation.
  void init();
  // Destroying the window here keeps one test's edits from reaching the next test's start state.
  void cleanup() { form_.reset(); }

  void startUp();
  void layoutAndFonts();
  void pictureLeavesItsGroundUndrawn();
  void valveSteps_data();
  void valveSteps();
  void heldArrowRepeats();
  void resistanceSteps();
  void pumpSpinner();
  void speedButtons();
  void desiredFlowEntry_data();
  void desiredFlowEntry();
  void desiredFlowOfZero();
  void unreadableDesiredFlow();
  void disabledDesiredFlowTakesNoClick();
  void resetAfterTurningTheMainValve();
  void resetKeepsAFixedSpeed();
  void failedResetInitialisesAgainOnReturn();
  void viewsShowAndHide();
  void keyboardStepsLikeTheArrows();
  void copyResultsAsATable();
  void quitEndsTheEventLoop();
  void aloneItRunsEveryMenuCommand();
  void zoomScalesTheLayout();
  void labelsHoldTheirInk();
  void groupTitlesLeaveTheCorners();
  void centredWithItsFrame();
  void bevelLinesAtEveryScale_data();
  void bevelLinesAtEveryScale();
  void largerKeySteps_data();
  void largerKeySteps();
  void windowKeys();
  void tabLandsOnTheSelectedSpeed();

 private:
  QString Text(const QString& name) const { return form_->findChild<FormLabel*>(name)->text(); }
  UpDown* Spinner(const QString& name) const { return form_->findChild<UpDown*>(name); }
  void Step(const QString& spinner, int direction, int times = 1);
  // Opens the desired-flow entry of `circuit` by clicking its room temperature.
  void OpenDesiredFlow(int circuit, std::function<void(QWidget*)> answer);
  // Types `flow` there with Enter, answering the error box that may follow into `error`.
  void TypeDesiredFlow(int circuit, const QString& flow, ErrorBoxSeen& error);

  // Recreated by init and reset by cleanup, so it holds a window only while a test runs.
  std::unique_ptr<TForm1> form_;
};

void MainWindowTest::init() {
  form_ = std::make_unique<TForm1>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  QTRY_COMPARE(form_->Tag, 1);
}

void MainWindowTest::Step(const QString& spinner, int direction, int times) {
  UpDown* updown = Spinner(spinner);
  // The click lands 2 px below the top edge for the upper arrow, or 3 px above the bottom edge for
  // the lower one, so it stays inside the chosen half.
  const QPoint arrow(updown->width() / 2, direction > 0 ? 2 : updown->height() - 3);
  for (int i = 0; i < times; ++i) QTest::mouseClick(updown, Qt::LeftButton, {}, arrow);
}

void MainWindowTest::OpenDesiredFlow(int circuit, std::function<void(QWidget*)> answer) {
  // The answer is armed before the click, so it is already waiting when the modal box appears
  // during the click.
  WhenModal<QWidget>(std::move(answer));
  FormLabel* temperature = form_->findChild<FormLabel*>(QStringLiteral("E_Ti%1").arg(circuit));
  QTest::mouseClick(temperature, Qt::LeftButton, {}, QPoint(3, 3));
}

void MainWindowTest::TypeDesiredFlow(int circuit, const QString& flow, ErrorBoxSeen& error) {
  // The error-box handler is armed inside the input box, before Return, because the error that may
  // follow the entry appears while the box closes; `error` must outlive the whole click.
  OpenDesiredFlow(circuit, [&error, flow](QWidget* box) {
    AnswerErrorBox(error);
    auto* edit = box->findChild<QLineEdit*>("Edit");
    QTest::keyClicks(edit, flow);
    QTest::keyClick(edit, Qt::Key_Return);
  });
}

void MainWindowTest::startUp() {
  const QStringList expected{"440",     "171",     "106",  "68",   "50",      "44",      "171 %",
                             "106 %",   "68 %",    "50 %", "44 %", "21,6 °c", "20,2 °c", "18,4 °c",
                             "16,6 °c", "15,9 °c", "100",  "89",   "11 Watts"};
  // Expected values match kResultLabels entry by entry, so this list has to keep that order and at
  // least its 19 entries.
  for (int i = 0; i < kResultLabels.size(); ++i) QCOMPARE(Text(kResultLabels[i]), expected[i]);
  for (int k = 0; k <= 5; ++k) {
    // Valve positions are kept in hundredths of a turn: position 400 is shown as "4,00".
    QCOMPARE(Text(QStringLiteral("Posvanne%1").arg(k)), QStringLiteral("4,00"));
    QCOMPARE(Spinner(QStringLiteral("vanne%1").arg(k))->position(), 400);
  }
  for (int k = 1; k <= 5; ++k) {
    QCOMPARE(Text(QStringLiteral("DebitVoulu%1").arg(k)), QStringLiteral("100"));
    QCOMPARE(Text(QStringLiteral("E_resistance%1").arg(k)), QStringLiteral("1"));
    // The resistance labels and spinners start hidden; resistanceSteps shows the spinners before
    // clicking them.
    QVERIFY(!form_->findChild<FormLabel*>(QStringLiteral("E_resistance%1").arg(k))->isVisible());
    QVERIFY(!Spinner(QStringLiteral("Resistance%1").arg(k))->isVisible());
  }
  QVERIFY(form_->findChild<QRadioButton*>("RadioButton4")->isChecked());
  QVERIFY(Spinner("Hpompe")->isEnabled());
  QCOMPARE(Spinner("Hpompe")->position(), 100);
  // Under the Variable speed the spinner's position and the model's head start equal, both 100.
  QCOMPARE(form_->model().ShutoffHead, 100);
}

void MainWindowTest::layoutAndFonts() {
  QCOMPARE(form_->windowTitle(), QStringLiteral("L'ormelage des réseaux"));
  QWidget* client = form_->centralWidget();
  QCOMPARE(client->size(), QSize(547, 324));
  QCOMPARE(client->palette().color(QPalette::Window), QColor(255, 255, 230));
  // Equal minimum and maximum sizes mean the user cannot resize the window.
  QCOMPARE(form_->minimumSize(), form_->maximumSize());  // fixed size
  QVERIFY(!form_->windowIcon().isNull());

  // A few controls at their places; auto-width labels keep their left edge.
  QCOMPARE(Spinner("vanne1")->geometry(), QRect(146, 180, 14, 20));
  QCOMPARE(Spinner("Hpompe")->geometry(), QRect(314, 18, 16, 18));
  QCOMPARE(form_->findChild<QGroupBox*>("Caractpompe")->geometry(), QRect(10, 267, 530, 52));
  QCOMPARE(form_->findChild<QWidget*>("Image1")->geometry(), QRect(10, 75, 528, 186));
  FormLabel* flow = form_->findChild<FormLabel*>("debit3");
  QCOMPARE(flow->pos(), QPoint(326, 12));
  // An auto-width label keeps its left edge and takes exactly the advance of its text, here "68".
  QCOMPARE(flow->width(), flow->fontMetrics().horizontalAdvance("68"));
  QCOMPARE(form_->findChild<FormLabel*>("E_resistance2")->geometry(), QRect(248, 154, 20, 16));

  // Stacking follows creation: the spinners lie over the picture, the picture over the
  // percentages created before it.
  const QObjectList& children = client->children();
  // The client's children are drawn in list order, so a later index means drawn on top.
  QVERIFY(children.indexOf(form_->findChild<QWidget*>("Image1")) >
          children.indexOf(form_->findChild<QWidget*>("Pourcent5")));
  QVERIFY(children.indexOf(Spinner("vanne0")) > children.indexOf(form_->findChild<QWidget*>("Image1")));

  // The drawing's fonts resolve to their free substitutes of the same heights.
  FormLabel* temperature = form_->findChild<FormLabel*>("E_Ti1");
  QCOMPARE(temperature->font().family(), QStringLiteral("Book Antiqua"));
  // QFontInfo reports the font actually resolved, which may differ from the family the label
  // requested.
  QVERIFY(QFontInfo(temperature->font()).family().startsWith("P052"));
  QCOMPARE(QFontInfo(temperature->font()).pixelSize(), 13);
  QVERIFY(temperature->font().bold());
  QVERIFY(QFontInfo(form_->font()).family().startsWith("Nimbus Sans"));
  QCOMPARE(QFontInfo(form_->findChild<FormLabel*>("debit1")->font()).pixelSize(), 12);
}

void MainWindowTest::pictureLeavesItsGroundUndrawn() {
  // Starting from a fully transparent image, any pixel the picture does not paint keeps alpha 0,
  // which the first two checks rely on.
  QImage image(600, 300, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintNetworkPicture(painter);
  painter.end();
  const auto color = [&image](int x, int y) { return image.pixelColor(x, y); };
  QCOMPARE(color(60, 100).alpha(), 0);                                   // the empty top-left corner
  QCOMPARE(color(300, 60).alpha(), 0);                                   // above the radiators
  QVERIFY(color(32, 248).red() > 150 && color(32, 248).green() < 100);   // red pump casing
  QCOMPARE(color(300, 234).red(), color(300, 234).blue());               // grey main pipe
  QVERIFY(color(180, 120).blue() > 100 && color(180, 120).red() < 100);  // blue radiator 1
  QVERIFY(color(80, 213).red() >= 100 && color(80, 213).green() < 40);   // maroon hand-wheel of valve 0
}

void MainWindowTest::valveSteps_data() {
  QTest::addColumn<QString>("spinner");
  QTest::addColumn<int>("direction");
  QTest::addColumn<int>("times");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("label");
  QTest::newRow("vanne2 one step down") << "vanne2" << -1 << 1 << 395 << "3,95";
  QTest::newRow("vanne1 stays at 400 going up") << "vanne1" << 1 << 1 << 400 << "4,00";
  // Each click moves 5 hundredths: 79 clicks take 400 down to 400 − 395 = 5, shown "0,05".
  QTest::newRow("vanne0 to 0,05") << "vanne0" << -1 << 79 << 5 << "0,05";
  // 82 clicks would reach 400 − 410 = −10, but the position stops at 0, the bottom of the range.
  QTest::newRow("vanne5 stays at 0 going down") << "vanne5" << -1 << 82 << 0 << "0,00";
}

void MainWindowTest::valveSteps() {
  QFETCH(QString, spinner);
  QFETCH(int, direction);
  QFETCH(int, times);
  QFETCH(int, position);
  QFETCH(QString, label);
  Step(spinner, direction, times);
  // The valve number is the name's last character, which works for the single-digit names vanne0
  // to vanne5.
  const int valve = spinner.right(1).toInt();
  QCOMPARE(Spinner(spinner)->position(), position);
  QCOMPARE(Text(QStringLiteral("Posvanne%1").arg(valve)), label);
  // The model keeps the opening in turns, the position divided by 100: 395 gives 3.95.
  QCOMPARE(form_->model().ValveOpening[valve], position / 100.0);
  if (spinner == "vanne2") {
    // The road of one event: a smaller pump flow, circuit 2 loses flow.
    QCOMPARE(Text("debit2"), QStringLiteral("104"));
    // The model holds flows at one hundredth of the labels' scale: debit0's 440 at start is 4.4
    // here.
    QVERIFY(form_->model().TotalFlow < 4.4);
    Step(spinner, +1);
    QCOMPARE(Text("Posvanne2"), QStringLiteral("4,00"));
    QCOMPARE(Text("debit2"), QStringLiteral("106"));
  }
}

void MainWindowTest::heldArrowRepeats() {
  UpDown* valve = Spinner("vanne3");
  const QPoint lower(valve->width() / 2, valve->height() - 3);
  QTest::mousePress(valve, Qt::LeftButton, {}, lower);
  // Holding for 700 ms must give the immediate step plus at least one repeat, hence the check
  // below of 390 or less.
  QTest::qWait(700);  // the first step at once, then repeats after a short delay
  QTest::mouseRelease(valve, Qt::LeftButton, {}, lower);
  const int held = valve->position();
  QVERIFY2(held <= 390, qPrintable(QString::number(held)));
  // The label is rebuilt from the position: 385 gives 3 and 85, shown "3,85"; the remainder is
  // padded to two digits, so 305 gives "3,05".
  QCOMPARE(Text("Posvanne3"), QStringLiteral("%1,%2").arg(held / 100).arg(held % 100, 2, 10, QChar('0')));
  QTest::qWait(200);
  // After release, a 200 ms wait gives any pending repeat time to fire; the position must not
  // change.
  QCOMPARE(valve->position(), held);  // released: no more steps
}

void MainWindowTest::resistanceSteps() {
  // All five resistance spinners start hidden and must be shown before a click can reach them.
  for (int k = 1; k <= 5; ++k) Spinner(QStringLiteral("Resistance%1").arg(k))->setVisible(true);
  Step("Resistance2", +1);
  QCOMPARE(Text("E_resistance2"), QStringLiteral("2"));
  QCOMPARE(form_->model().CircuitResistance[2], 2.0);
  Step("Resistance5", -1);  // already at 1
  QCOMPARE(Text("E_resistance5"), QStringLiteral("1"));
  // Resistance steps by 1 from 1; 120 clicks stop at 100, the top of the range, so the surplus
  // moves nothing.
  Step("Resistance5", +1, 120);
  QCOMPARE(Text("E_resistance5"), QStringLiteral("100"));
  QCOMPARE(Text("debit5"), QStringLiteral("13"));
}

void MainWindowTest::pumpSpinner() {
  Step("Hpompe", +1);
  QCOMPARE(Text("HMnul"), QStringLiteral("101"));
  QCOMPARE(form_->model().ShutoffHead, 101);
  // A position set in code runs no recompute: HMnul keeps 101 even though the spinner now sits at
  // 500.
  Spinner("Hpompe")->setPosition(500);  // set by the program: nothing runs
  QCOMPARE(Text("HMnul"), QStringLiteral("101"));
  // "marque" is a marker that only a recompute would overwrite; it still standing afterwards
  // proves no recompute ran.
  form_->findChild<FormLabel*>("debit0")->setText("marque");
  Step("Hpompe", +1);  // at the end of its range a step moves nothing and runs nothing
  QCOMPARE(Text("debit0"), QStringLiteral("marque"));
  Step("Hpompe", -1);
  // The setPosition above did move the spinner: one step down from 500 gives 499.
  QCOMPARE(Text("HMnul"), QStringLiteral("499"));
}

void MainWindowTest::speedButtons() {
  auto* speed2 = form_->findChild<QRadioButton*>("RadioButton2");
  auto* variable = form_->findChild<QRadioButton*>("RadioButton4");
  QTest::mouseClick(speed2, Qt::LeftButton);
  QCOMPARE(Text("HMnul"), QStringLiteral("200"));
  // A fixed speed disables the spinner and leaves its position at 100 while HMnul shows the
  // speed's head.
  QVERIFY(!Spinner("Hpompe")->isEnabled());
  QCOMPARE(Spinner("Hpompe")->position(), 100);

  QTest::mouseClick(form_->findChild<QRadioButton*>("RadioButton3"), Qt::LeftButton);
  QCOMPARE(Text("HMnul"), QStringLiteral("500"));
  QTest::mouseClick(form_->findChild<QRadioButton*>("RadioButton1"), Qt::LeftButton);
  QCOMPARE(Text("HMnul"), QStringLiteral("100"));
  // Speed 2 is chosen again before going back to Variable, so the spinner below takes 200, the
  // head last shown, and not 100.
  QTest::mouseClick(speed2, Qt::LeftButton);

  QTest::mouseClick(variable, Qt::LeftButton);
  QVERIFY(Spinner("Hpompe")->isEnabled());
  QCOMPARE(Spinner("Hpompe")->position(), 200);
  QCOMPARE(Text("HMnul"), QStringLiteral("200"));

  form_->findChild<FormLabel*>("debit0")->setText("marque");
  // Clicking the button already checked runs nothing; the marker on debit0 would be overwritten if
  // it did.
  QTest::mouseClick(variable, Qt::LeftButton);  // already selected: nothing runs
  QCOMPARE(Text("debit0"), QStringLiteral("marque"));
}

void MainWindowTest::desiredFlowEntry_data() {
  QTest::addColumn<int>("circuit");
  QTest::addColumn<QString>("before");  // the label's text when the box opens
  QTest::addColumn<QString>("typed");
  QTest::addColumn<Answer>("answer");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("percentage");
  QTest::newRow("50 with OK") << 3 << "100"
                              << "50" << Answer::Ok << "50"
                              << "137 %";
  // A point typed in the box ends up written with a comma.
  QTest::newRow("33.3 with Enter") << 1 << "100"
                                   << "33.3" << Answer::Enter << "33,3"
                                   << "514 %";
  // Spaces and the unit are stripped from the typed text before it is read. Percentages follow the
  // circuit's flow over the desired one: 106 against 1000 shows 11 %.
  QTest::newRow("cleaned: spaces and unit") << 2 << "100"
                                            << " 1 000 l/h" << Answer::Ok << "1000"
                                            << "11 %";
  QTest::newRow("negative") << 4 << "100"
                            << "-20" << Answer::Ok << "-20"
                            << "-248 %";
  // Every way of leaving without OK keeps the label, yet the percentage is still written again,
  // "44 %" as at start.
  QTest::newRow("Annuler keeps the text") << 5 << "100"
                                          << "70" << Answer::Cancel << "100"
                                          << "44 %";
  QTest::newRow("Escape keeps the text") << 5 << "100"
                                         << "70" << Answer::Escape << "100"
                                         << "44 %";
  QTest::newRow("close box keeps the text") << 5 << "100"
                                            << "70" << Answer::CloseBox << "100"
                                            << "44 %";
  // A label in exponent form comes back as it was: the cleaning is for typed text only.
  QTest::newRow("1E15, Annuler") << 5 << "1E15"
                                 << "70" << Answer::Cancel << "1E15"
                                 << "0 %";
  QTest::newRow("1E15, Escape") << 5 << "1E15"
                                << "70" << Answer::Escape << "1E15"
                                << "0 %";
  QTest::newRow("1E15, close box") << 5 << "1E15"
                                   << "70" << Answer::CloseBox << "1E15"
                                   << "0 %";
  QTest::newRow("1E15, OK unchanged") << 5 << "1E15"
                                      << "" << Answer::Ok << "1E15"
                                      << "0 %";
  // The tiny desired flow gives a percentage large enough to be shown in exponent form.
  QTest::newRow("2E-5, OK unchanged") << 5 << "2E-5"
                                      << "" << Answer::Ok << "2E-5"
                                      << "2,2189E8 %";
  // The cleaning of typed text drops the exponent letter, so "2E3" is read as 23.
  QTest::newRow("1E15, edited") << 5 << "1E15"
                                << "2E3" << Answer::Ok << "23"
                                << "193 %";
}

void MainWindowTest::desiredFlowEntry() {
  QFETCH(int, circuit);
  QFETCH(QString, before);
  QFETCH(QString, typed);
  QFETCH(Answer, answer);
  QFETCH(QString, label);
  QFETCH(QString, percentage);
  const QString pourcent = QStringLiteral("Pourcent%1").arg(circuit);
  form_->findChild<FormLabel*>(QStringLiteral("DebitVoulu%1").arg(circuit))->setText(before);
  // The label set above is pushed into the model and results first, so `was` matches what the box
  // opens on.
  form_->Recompute();
  const NetworkState was = form_->model();
  form_->findChild<FormLabel*>(pourcent)->setText("marque");  // a recompute runs in every case

  QString caption, prompt, shownText, selected;
  int maxLength = 0;
  // Everything the box showed is copied out while it is open, then compared once the click has
  // returned.
  OpenDesiredFlow(circuit, [&](QWidget* box) {
    auto* edit = box->findChild<QLineEdit*>("Edit");
    caption = box->windowTitle();
    prompt = box->findChild<QLabel*>("Prompt")->text();
    shownText = edit->text();
    selected = edit->selectedText();
    maxLength = edit->maxLength();
    if (!typed.isEmpty()) {
      edit->clear();
      QTest::keyClicks(edit, typed);
    }
    // CloseInputBox applies the row's answer: OK, Enter, Annuler, Escape or the close box.
    CloseInputBox(box, edit, answer);
  });
  QCOMPARE(caption, QStringLiteral("Boite de saisie"));
  QCOMPARE(prompt, QStringLiteral("Débit souhaité ?"));
  QCOMPARE(shownText, before);
  // The box opens with its whole text selected, so typing replaces it.
  QCOMPARE(selected, before);
  QCOMPARE(maxLength, 255);
  QCOMPARE(Text(QStringLiteral("DebitVoulu%1").arg(circuit)), label);
  QCOMPARE(Text(pourcent), percentage);
  if (label == before) {  // nothing changed: the same value, the same results
    QCOMPARE(form_->model().DesiredFlow[circuit], was.DesiredFlow[circuit]);
    QCOMPARE(form_->model().TotalFlow, was.TotalFlow);
  }
}

void MainWindowTest::desiredFlowOfZero() {
  ErrorBoxSeen error;  // the recompute's error follows the entry
  TypeDesiredFlow(2, "0", error);
  QTRY_VERIFY(error.shown);
  QCOMPARE(error.title, QStringLiteral("Ormelage d'un réseau"));
  QCOMPARE(error.text, QStringLiteral("Division par zéro en virgule flottante."));
  QCOMPARE(error.icon, QMessageBox::Critical);
  QCOMPARE(error.buttons, QStringList{"OK"});
  // The 0 is stored in the label and the model before the recompute fails on it.
  QCOMPARE(Text("DebitVoulu2"), QStringLiteral("0"));
  QCOMPARE(form_->model().DesiredFlow[2], 0.0);
  QCOMPARE(Text("Pourcent1"), QStringLiteral("171 %"));  // written before the failure
  // The recompute writes circuit by circuit and stops at the failing division, leaving circuit 2
  // with its previous text.
  QCOMPARE(Text("Pourcent2"), QStringLiteral("106 %"));  // its old text
}

void MainWindowTest::unreadableDesiredFlow() {
  form_->findChild<FormLabel*>("debit0")->setText("marque");
  ErrorBoxSeen error;
  OpenDesiredFlow(4, [&error](QWidget* box) {
    AnswerErrorBox(error);
    auto* edit = box->findChild<QLineEdit*>("Edit");
    QTest::keyClicks(edit, "abc");
    // Clicking OK goes through the same reading of the text as Enter does.
    box->findChild<QPushButton*>("OKButton")->click();
  });
  QTRY_VERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("'' n'est pas une valeur en virgule flottante correcte."));
  // The unreadable entry leaves the label at 100 and the model at 1.0, the same value in the
  // model's hundredth scale.
  QCOMPARE(Text("DebitVoulu4"), QStringLiteral("100"));
  QCOMPARE(form_->model().DesiredFlow[4], 1.0);
  QCOMPARE(Text("debit0"), QStringLiteral("marque"));  // no recompute ran
}

void MainWindowTest::disabledDesiredFlowTakesNoClick() {
  FormLabel* desired = form_->findChild<FormLabel*>("DebitVoulu3");
  QVERIFY(!desired->isEnabled());
  // Clicked where the user clicks: the window routes it to what lies under the label.
  const QPoint inWindow = desired->mapTo(form_.get(), QPoint(4, 6));
  QWidget* under = form_->childAt(inWindow);
  QCOMPARE(under->objectName(), QStringLiteral("Image1"));
  QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, inWindow);
  // A short wait gives any box the click might have opened time to appear before the check.
  QTest::qWait(50);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void MainWindowTest::resetAfterTurningTheMainValve() {
  Step("vanne0", -1, 2);
  QCOMPARE(Text("Posvanne0"), QStringLiteral("3,90"));
  form_->findChild<QAction*>("M_RAZ")->trigger();
  // R.A.Z returns the spinner to 400 and the results to their start, with Tag back at 1.
  QCOMPARE(Spinner("vanne0")->position(), 400);
  QCOMPARE(Text("Posvanne0"), QStringLiteral("4,00"));
  QCOMPARE(Text("debit0"), QStringLiteral("440"));
  QCOMPARE(form_->Tag, 1);
}

void MainWindowTest::resetKeepsAFixedSpeed() {
  QTest::mouseClick(form_->findChild<QRadioButton*>("RadioButton3"), Qt::LeftButton);
  QCOMPARE(Text("HMnul"), QStringLiteral("500"));
  form_->findChild<QAction*>("M_RAZ")->trigger();
  // R.A.Z sets the head back to 100 but keeps speed 3 selected and the spinner disabled.
  QCOMPARE(Text("HMnul"), QStringLiteral("100"));
  QVERIFY(form_->findChild<QRadioButton*>("RadioButton3")->isChecked());
  QVERIFY(!Spinner("Hpompe")->isEnabled());
}

void MainWindowTest::failedResetInitialisesAgainOnReturn() {
  ErrorBoxSeen first;
  TypeDesiredFlow(2, "0", first);
  QTRY_VERIFY(first.shown);
  // The zero flow stays in the model, so every later recompute fails the same way.
  ErrorBoxSeen step;  // every recompute fails now, a valve step's too
  // Armed before the step, because the error box appears during the click and must be answered
  // from inside it.
  AnswerErrorBox(step);
  Step("vanne1", -1);
  QVERIFY(step.shown);
  // The valve's own label is still written even though the recompute after it failed.
  QCOMPARE(Text("Posvanne1"), QStringLiteral("3,95"));

  ErrorBoxSeen reset;
  AnswerErrorBox(reset);
  form_->findChild<QAction*>("M_RAZ")->trigger();
  QVERIFY(reset.shown);
  QCOMPARE(Text("Posvanne1"), QStringLiteral("4,00"));
  // The reset restores the inputs, but its initialisation fails on the zero flow, so Tag stays 0.
  QCOMPARE(form_->Tag, 0);

  // Back from the input box, the initialisation runs again, before the typed flow is
  // written: it fails once more. The next return, with the flow fixed, succeeds.
  ErrorBoxSeen again;
  TypeDesiredFlow(2, "100", again);
  QVERIFY(again.shown);
  QCOMPARE(Text("DebitVoulu2"), QStringLiteral("100"));
  QCOMPARE(form_->Tag, 0);
  // Cancelling still returns through the same path: with the flow now 100 the initialisation
  // succeeds, and Tag and the results come back.
  OpenDesiredFlow(2, [](QWidget* box) { box->findChild<QPushButton*>("CancelButton")->click(); });
  QCOMPARE(form_->Tag, 1);
  QCOMPARE(Text("debit0"), QStringLiteral("440"));
}

void MainWindowTest::viewsShowAndHide() {
  auto* percentages = form_->findChild<QAction*>("M_Affichelesrapports");
  QVERIFY(percentages->isChecked());
  percentages->trigger();
  QVERIFY(!percentages->isChecked());
  for (const char* name : {"Pourcent1", "Pourcent5", "Cadre_pourcentage", "Pourcentage"}) {
    QVERIFY2(!form_->findChild<QWidget*>(name)->isVisible(), name);
  }
  Step("vanne1", -1);  // hidden labels keep being written
  // Closing valve 1 moves circuit 1 from 171 % to 168 %, written into the hidden label.
  QCOMPARE(Text("Pourcent1"), QStringLiteral("168 %"));
  percentages->trigger();
  QVERIFY(percentages->isChecked());
  QVERIFY(form_->findChild<QWidget*>("Pourcent1")->isVisible());

  // Speed 2 gives a head of 200, which lets the check below show that hiding the pump box leaves
  // the model's head alone.
  QTest::mouseClick(form_->findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
  auto* pump = form_->findChild<QAction*>("M_Caractristiquespompe");
  pump->trigger();
  QVERIFY(!pump->isChecked());
  QVERIFY(!form_->findChild<QWidget*>("Caractpompe")->isVisible());
  QVERIFY(!form_->findChild<QWidget*>("E_puissance_pompe")->isVisible());
  QCOMPARE(form_->model().ShutoffHead, 200);
  pump->trigger();
  QVERIFY(form_->findChild<QWidget*>("Caractpompe")->isVisible());
}

void MainWindowTest::keyboardStepsLikeTheArrows() {
  UpDown* valve = Spinner("vanne2");
  // StrongFocus lets the spinner take focus by click or Tab, so the arrow keys below reach it.
  QCOMPARE(valve->focusPolicy(), Qt::StrongFocus);
  valve->setFocus();
  QTest::keyClick(valve, Qt::Key_Down);
  QCOMPARE(Text("Posvanne2"), QStringLiteral("3,95"));
  QCOMPARE(Text("debit2"), QStringLiteral("104"));
  QTest::keyClick(valve, Qt::Key_Up);
  // The second Up finds the valve at the top and, like a click on the upper arrow there, leaves it
  // at 400.
  QTest::keyClick(valve, Qt::Key_Up);  // at the end of the range, as the arrow
  QCOMPARE(valve->position(), 400);
  QCOMPARE(Text("Posvanne2"), QStringLiteral("4,00"));
  // keyClick delivers the key to the pump spinner directly, without giving it focus first.
  QTest::keyClick(Spinner("Hpompe"), Qt::Key_Up);
  QCOMPARE(Text("HMnul"), QStringLiteral("101"));
}

void MainWindowTest::copyResultsAsATable() {
  Step("vanne1", -1);
  QTest::keySequence(form_.get(), QKeySequence::Copy);
  // Rows are split on newlines with empty ones dropped: a header, five circuits and the lines that
  // follow them make 11.
  const QStringList rows = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  QCOMPARE(rows.size(), 11);
  QCOMPARE(rows[0], QStringLiteral("Circuit\tOuverture (tours)\tDébit souhaité (l/h)\tDébit (l/h)\tPourcentage "
                                   "(%)\tTempérature (°C)"));
  QCOMPARE(rows[1],
           "1\t3,95\t100\t" + Text("debit1") + "\t" + Text("Pourcent1").chopped(2) + "\t" + Text("E_Ti1").chopped(3));
  // Closing valve 1 also changes circuit 5, which now reads flow 45 and temperature 16,0.
  QCOMPARE(rows[5], QStringLiteral("5\t4,00\t100\t45\t45\t16,0"));  // circuit 5 gains from valve 1
  QCOMPARE(rows[6], QStringLiteral("Vanne principale (tours)\t4,00"));
  QCOMPARE(rows[8], QStringLiteral("Hm débit nul (kPa)\t100"));
  // Six characters strip " Watts" from the power label.
  QCOMPARE(rows[10], "Puissance de la pompe (W)\t" + Text("PuissancePompe").chopped(6));
  // Copying must leave the menu bar with its 3 top entries.
  QCOMPARE(form_->menuBar()->actions().size(), 3);  // the menu is as it was
}

void MainWindowTest::quitEndsTheEventLoop() {
  // The trigger is queued with a zero timer so it runs inside the exec started below and not
  // before it.
  QTimer::singleShot(0, form_.get(), [this] { form_->findChild<QAction*>("M_Quitter")->trigger(); });
  QTimer failsafe;
  failsafe.setSingleShot(true);
  bool timedOut = false;
  connect(&failsafe, &QTimer::timeout, [&timedOut] {
    timedOut = true;
    // After 5 seconds the failsafe ends the loop with 1, so a quit that never happens fails the
    // test instead of hanging it.
    QApplication::exit(1);
  });
  failsafe.start(5000);
  // exec returns 0 only when the quit ended the loop rather than the failsafe.
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!timedOut);
}

// QTEST_MAIN only defines main(), which needs just the class declared above, so member functions
// defined after it still run as slots.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::largerKeySteps_data() {
  QTest::addColumn<QString>("spinner");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("shown");
  // Page keys move ten clicks at once: 400 − 50 gives 350 on a valve.
  QTest::newRow("Page Down on a valve") << "vanne2" << int(Qt::Key_PageDown) << 350 << "Posvanne2"
                                        << "3,50";
  QTest::newRow("Page Up at the top") << "vanne2" << int(Qt::Key_PageUp) << 400 << "Posvanne2"
                                      << "4,00";
  QTest::newRow("Home closes the valve") << "vanne4" << int(Qt::Key_Home) << 0 << "Posvanne4"
                                         << "0,00";
  // On the pump, Page Up adds 10 to 100; End and Home go to 500 and 1, the ends of its range.
  QTest::newRow("Page Up on the pump") << "Hpompe" << int(Qt::Key_PageUp) << 110 << "HMnul"
                                       << "110";
  QTest::newRow("End on the pump") << "Hpompe" << int(Qt::Key_End) << 500 << "HMnul"
                                   << "500";
  QTest::newRow("Home on the pump") << "Hpompe" << int(Qt::Key_Home) << 1 << "HMnul"
                                    << "1";
}

// The larger keys make the steps a click makes, each through its handler: the window ends
// where as many clicks would leave it.
void MainWindowTest::largerKeySteps() {
  QFETCH(QString, spinner);
  QFETCH(int, key);
  QFETCH(int, position);
  QFETCH(QString, label);
  QFETCH(QString, shown);
  UpDown* control = Spinner(spinner);
  // The start position is kept to check that the twin window begins from the same place.
  const int start = control->position();
  QTest::keyClick(control, Qt::Key(key));
  QCOMPARE(control->position(), position);
  QCOMPARE(Text(label), shown);
  const QString flow = Text("debit0");

  // The same moves made by the arrows give the same results.
  TForm1 other;
  // A second, independent window; it is destroyed when the test ends.
  other.show();
  QTRY_COMPARE(other.Tag, 1);
  UpDown* twin = other.findChild<UpDown*>(spinner);
  QCOMPARE(twin->position(), start);
  while (twin->position() != position) twin->stepBy(position > twin->position() ? 1 : -1);
  QCOMPARE(other.findChild<FormLabel*>("debit0")->text(), flow);
}

void MainWindowTest::windowKeys() {
  // F1, Ctrl+W and Ctrl+Q are handled by the windows themselves, not by the menu entries'
  // shortcuts.
  QVERIFY(form_->findChild<QAction*>("M_aide")->shortcut().isEmpty());  // the menu keeps no key of its own
  QVERIFY(form_->findChild<QAction*>("M_Quitter")->shortcut().isEmpty());
  QTest::keyClick(form_.get(), Qt::Key_F1);
  auto* viewer = form_->findChild<QTextBrowser*>("HelpViewer");
  QVERIFY(viewer != nullptr && viewer->isVisible());
  // The viewer is made the active window so that its own keys, Escape and Ctrl+W, reach it.
  QApplication::setActiveWindow(viewer);
  QTest::keyClick(viewer, Qt::Key_Escape);
  QVERIFY(!viewer->isVisible());
  QTest::keyClick(form_.get(), Qt::Key_F1);
  QVERIFY(viewer->isVisible());
  QApplication::setActiveWindow(viewer);
  QTest::keyClick(viewer, Qt::Key_W, Qt::ControlModifier);
  QVERIFY(!viewer->isVisible());

  QApplication::setActiveWindow(form_.get());
  // Ctrl+Q is sent from a zero timer so it arrives inside the exec below; the failsafe ends the
  // loop with 1 after 5 seconds.
  QTimer::singleShot(0, form_.get(), [this] { QTest::keyClick(form_.get(), Qt::Key_Q, Qt::ControlModifier); });
  QTimer failsafe;
  failsafe.setSingleShot(true);
  connect(&failsafe, &QTimer::timeout, [] { QApplication::exit(1); });
  failsafe.start(5000);
  QCOMPARE(QApplication::exec(), 0);  // Ctrl+Q ended the event loop
}

// Which widgets the focus went into, in order.
class FocusArrivals : public QObject {
 public:
  explicit FocusArrivals(const QList<QWidget*>& watched) {
    // The filter goes on each widget of the list; a widget missing from it is not recorded.
    for (QWidget* widget : watched) widget->installEventFilter(this);
  }
  QStringList arrived;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only focus-in events are recorded, by object name; returning false lets every event go on to
    // its widget.
    if (event->type() == QEvent::FocusIn) arrived << watched->objectName();
    return false;
  }
};

void MainWindowTest::tabLandsOnTheSelectedSpeed() {
  auto* temperature = form_->findChild<FormLabel*>("E_Ti5");
  const auto tabFromTheLastTemperature = [&] {
    // TabFocusReason makes the focus arrive as from Tab before the real Tab key moves it on.
    temperature->setFocus(Qt::TabFocusReason);
    QTest::keyClick(temperature, Qt::Key_Tab);
    return QApplication::focusWidget();
  };
  // Focus passed on while it arrives leaves a screen reader told of the speed it left.
  FocusArrivals arrivals(form_->findChild<QWidget*>("Caractpompe")->findChildren<QWidget*>());
  QWidget* const landed = tabFromTheLastTemperature();
  // Only RadioButton4 received focus: the Tab went straight to the checked speed without passing
  // through the others.
  QCOMPARE(arrivals.arrived, QStringList{"RadioButton4"});
  QCOMPARE(landed, form_->findChild<QWidget*>("RadioButton4"));  // "Variable", as at start
  // The arrow keys move as a click would: Left to « Vitesse 3 », Right back.
  QTest::keyClick(landed, Qt::Key_Left);
  QCOMPARE(QApplication::focusWidget(), form_->findChild<QWidget*>("RadioButton3"));
  // Moving to speed 3 also selects it, so the head changes to 500.
  QCOMPARE(Text("HMnul"), QStringLiteral("500"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QCOMPARE(QApplication::focusWidget(), landed);
  QVERIFY(form_->findChild<QRadioButton*>("RadioButton4")->isChecked());
  QTest::mouseClick(form_->findChild<QWidget*>("RadioButton2"), Qt::LeftButton);
  // After a click on speed 2, Tab lands on that button.
  QCOMPARE(tabFromTheLastTemperature(), form_->findChild<QWidget*>("RadioButton2"));
  QCOMPARE(Text("HMnul"), QStringLiteral("200"));             // landing there selects nothing new
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // one stop: on past the speeds
  // The speeds form one Tab stop, so the next Tab leaves them all.
  QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget()) == nullptr);
}

// Zoom scales every control of the layout and its font; back to 100 % everything is where
// the layout puts it, to the pixel.
void MainWindowTest::zoomScalesTheLayout() {
  QMap<QString, QRect> atStart;
  // Records every named widget's geometry; unnamed parts of controls are skipped, as they are in
  // the comparison at the end.
  for (QWidget* widget : form_->centralWidget()->findChildren<QWidget*>()) {
    if (!widget->objectName().isEmpty()) atStart[widget->objectName()] = widget->geometry();
  }
  const QSize clientAtStart = form_->centralWidget()->size();
  auto* in = form_->findChild<QAction*>("M_ZoomAvant");
  QCOMPARE(in->shortcut(), QKeySequence(QKeySequence::ZoomIn));
  in->trigger();
  // One Zoom In step gives 125 %: the client's 547 × 324 becomes 683.75 × 405, rounded to 684 ×
  // 405.
  QCOMPARE(form_->Zoom(), 125);
  QCOMPARE(form_->centralWidget()->size(), QSize(684, 405));
  // 178 × 1.25 = 222.5 rounds to 223 and 14 × 1.25 = 17.5 to 18.
  QCOMPARE(Spinner("vanne2")->geometry(), QRect(285, 223, 18, 25));  // {228, 178, 14, 20} x 1,25
  // The label font scales too: 12 px × 1.25 gives 15 px.
  QCOMPARE(form_->findChild<FormLabel*>("debit1")->font().pixelSize(), 15);
  QCOMPARE(form_->size().width(), 684);
  for (int i = 0; i < 5; ++i) in->trigger();
  QCOMPARE(form_->Zoom(), 200);  // the largest step
  // At 200 % the client is exactly twice 547 × 324.
  QCOMPARE(form_->centralWidget()->size(), QSize(1094, 648));
  Step("vanne1", -1);  // the window works as before
  QCOMPARE(Text("Posvanne1"), QStringLiteral("3,95"));
  form_->findChild<QAction*>("M_TailleNormale")->trigger();
  QCOMPARE(form_->Zoom(), 100);
  QCOMPARE(form_->centralWidget()->size(), clientAtStart);
  for (QWidget* widget : form_->centralWidget()->findChildren<QWidget*>()) {
    // Labels whose text changed since the start get new widths, so they are left out with the
    // unnamed widgets.
    if (widget->objectName().isEmpty() || widget->objectName() == "debit1" || widget->objectName() == "Posvanne1") {
      continue;  // unnamed parts of controls; and new texts, with widths of their own
    }
    QCOMPARE(widget->geometry(), atStart.value(widget->objectName()));
  }
  // Zoom Out at 100 % leaves the zoom where it is.
  form_->findChild<QAction*>("M_ZoomArriere")->trigger();
  QCOMPARE(form_->Zoom(), 100);  // the smallest step
}

// Every label is tall enough for its font, so no ink is cut (the comma's tail of "12,5" on
// a desired flow); the ones the layout made too low grew downward from the layout's top, or
// about its middle when their text is centred there.
void MainWindowTest::labelsHoldTheirInk() {
  for (FormLabel* label : form_->findChildren<FormLabel*>()) {
    const QFontMetrics metrics = label->fontMetrics();
    // ascent + descent is the height a line of ink needs; each failing label is named in the
    // message.
    QVERIFY2(label->height() >= metrics.ascent() + metrics.descent(), qPrintable(label->objectName()));
  }
  const QRect desired = form_->findChild<FormLabel*>("DebitVoulu3")->geometry();
  QCOMPARE(desired.top(), 123);  // the layout's {325, 123, 21, 16}
  QVERIFY(desired.height() > 16);
  const QRect temperature = form_->findChild<FormLabel*>("E_Ti3")->geometry();
  QCOMPARE(temperature.top(), 90);  // the layout's {325, 90, 26, 16}
  QVERIFY(temperature.height() > 16);
  const QRect setting = form_->findChild<FormLabel*>("E_resistance2")->geometry();  // centred: {248, 154, 20, 16}
  // The layout's rect runs from 154 to 169; a centred label grows both ways, so its top + bottom
  // stays within 1 of 323.
  QVERIFY(std::abs((setting.top() + setting.bottom()) - (154 + 169)) <= 1);
}

void MainWindowTest::centredWithItsFrame() {
  const QPoint screen = form_->screen()->availableGeometry().center();
  // Within 2 px, Manhattan distance, leaves room for rounding when the frame is centred.
  QVERIFY((form_->frameGeometry().center() - screen).manhattanLength() <= 2);
}

// The titles of the two small boxes of the pump stay clear of their frames' corners, in the
// look the program runs with.
void MainWindowTest::groupTitlesLeaveTheCorners() {
  // The style is built here just to measure the title rectangle it would use; the unique_ptr frees
  // it at the end.
  const std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows"));
  for (const char* name : {"GroupBox2", "GroupBox3"}) {
    auto* box = form_->findChild<QGroupBox*>(name);
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    // The title rectangle depends on the frame and label subcontrols being present in the option.
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect title = windows->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // The title must keep 2 px clear of each side, away from the frame's corners.
    QVERIFY2(title.left() >= 2 && title.right() <= box->width() - 3, name);
  }
}

void MainWindowTest::bevelLinesAtEveryScale_data() {
  QTest::addColumn<qreal>("ratio");
  // Row names are the ratios themselves, formatted with %g: "1", "1.25", "1.5", "2".
  for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) QTest::addRow("%g", ratio) << ratio;
}

// The grey top and left lines of the frames around "Débit réel" and "Pourcentages", and
// their white bottom and right ones, are drawn at every device-pixel ratio.
void MainWindowTest::bevelLinesAtEveryScale() {
  QFETCH(qreal, ratio);
  for (const char* name : {"Bevel1", "Cadre_pourcentage"}) {
    QWidget* bevel = form_->findChild<QWidget*>(name);
    // The pixmap has ratio times as many pixels, so each frame line covers that many device
    // pixels.
    QPixmap pixmap(bevel->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // Yellow shows through wherever nothing is drawn, so a missed edge fails the colour checks.
    pixmap.fill(Qt::yellow);
    bevel->render(&pixmap, {}, {}, QWidget::RenderFlags());
    const QImage image = pixmap.toImage();
    // Sampling the middle of each edge keeps the check away from the corners, where the grey and
    // white lines meet.
    const int middleX = image.width() / 2, middleY = image.height() / 2;
    QCOMPARE(image.pixelColor(middleX, 0), QColor(128, 128, 128));                   // top
    QCOMPARE(image.pixelColor(0, middleY), QColor(128, 128, 128));                   // left
    QCOMPARE(image.pixelColor(middleX, image.height() - 1), QColor(255, 255, 255));  // bottom
    QCOMPARE(image.pixelColor(image.width() - 1, middleY), QColor(255, 255, 255));   // right
  }
}

// Made without the other windows, the main window runs every command of its menu: the
// teacher's commands stay locked and the curve entry only sets its mark.
void MainWindowTest::aloneItRunsEveryMenuCommand() {
  new ExerciseCommands(*form_);  // the window's own, made with it
  // Valve 2 is stepped first, so its label shows whether R.A.Z ran (back to 4,00) or the
  // Correction changed it.
  Spinner("vanne2")->stepBy(-1);
  int entries = 0;
  for (QAction* entry : form_->findChildren<QAction*>()) {
    // Unnamed actions, submenus and Quit are skipped; Quit would end the application.
    if (entry->objectName().isEmpty() || entry->menu() != nullptr || entry->objectName() == "M_Quitter") continue;
    // The about box is modal; it is accepted as soon as it appears so the loop goes on.
    if (entry->objectName() == "mapropos") WhenModal<QDialog>([](QDialog* box) { box->accept(); });
    // The student's, file and print dialogs are cancelled; saving stays locked without a
    // prompt, and the statement waits for an exercise.
    static const QStringList kCancelled{"M_Ouvrirexercice", "M_Exportercompterendu", "M_Imprimer",
                                        "M_Eleve",          "M_Enregistrertravail",  "M_Bilan"};
    // Each of these entries opens a modal dialog that is rejected, so the run continues without
    // input.
    if (kCancelled.contains(entry->objectName())) WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    entry->trigger();
    ++entries;
  }
  // 21 commands must have run, one count per triggered entry.
  QCOMPARE(entries, 21);
  QCOMPARE(Text("Posvanne2"), QStringLiteral("4,00"));  // R.A.Z ran; the Correction did not
  QVERIFY(!form_->findChild<QAction*>("M_Resistancesdesrseaux")->isChecked());
  // After every toggle has been triggered once, the resistance view is unchecked and the graph
  // view is checked.
  QVERIFY(form_->findChild<QAction*>("M_Graphique")->isChecked());
  QVERIFY(form_->isVisible());
}

#include "tst_main_window.moc"
