// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/meter/meter_window.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "meter/meter.h"
#include "model/errors.h"
#include "ui/controls/program_windows.h"
#include "ui/dialogs/error_box.h"
#include "ui/main_window/main_window.h"
#include "ui/meter/characteristic_dialog.h"
#include "ui/meter/test_points.h"

namespace ormelage {
namespace {

const QString kNothing = QStringLiteral("—");

}  // namespace

// The form must already hold the menu Affichage1 and the spinners vanne0 to vanne5, since they are
// looked up by name here and used at once. The window, a child of the form, is hidden rather than
// destroyed when closed.
TMeterWindow::TMeterWindow(TForm1& form) : QDialog(&form), form_(form) {
  setObjectName(QStringLiteral("Debitmetre"));
  setWindowTitle(QStringLiteral("Débitmètre"));

  valveList_ = new QComboBox(this);
  valveList_->setObjectName(QStringLiteral("C_Vanne"));
  // Item 0 means no valve, so valve k sits at index k + 1; Connect and the list's handler convert
  // both ways.
  valveList_->addItem(QStringLiteral("Aucune vanne"));
  for (int k = 0; k < kValveCount; ++k) valveList_->addItem(ValveName(k));
  valveList_->setAccessibleName(QStringLiteral("Vanne mesurée"));
  valveList_->setToolTip(QStringLiteral("La vanne dont les prises de pression sont branchées au débitmètre"));
  // Each display is read-only, with a bold font half as large again as the window's, and starts at
  // the dash.
  const auto field = [this](const char* name, const QString& accessible) {
    auto* display = new QLineEdit(kNothing, this);
    display->setObjectName(QString::fromLatin1(name));
    display->setReadOnly(true);
    display->setAccessibleName(accessible);
    QFont big = display->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    display->setFont(big);
    return display;
  };
  pressureDrop_ = field("E_Dp", QStringLiteral("Perte de charge mesurée"));
  flow_ = field("E_Debit", QStringLiteral("Débit d'après la caractéristique"));
  readFlow_ = new QPushButton(QStringLiteral("&Débit par la caractéristique"), this);
  readFlow_->setObjectName(QStringLiteral("B_Debit"));
  readFlow_->setToolTip(QStringLiteral("Le débit de la vanne, de la mesure et du Kv de son ouverture"));
  auto* characteristic = new QPushButton(QStringLiteral("&Caractéristique des vannes…"), this);
  characteristic->setObjectName(QStringLiteral("B_Caracteristique"));
  auto* close = new QPushButton(QStringLiteral("Fermer"), this);
  close->setObjectName(QStringLiteral("B_Fermer"));
  // None of the buttons is pressed by Enter in the window.
  close->setAutoDefault(false);
  readFlow_->setAutoDefault(false);
  characteristic->setAutoDefault(false);

  // Tab as the window reads: the valve, its reading, then the flow asked for and given.
  setTabOrder(valveList_, pressureDrop_);
  setTabOrder(pressureDrop_, readFlow_);
  setTabOrder(readFlow_, flow_);
  setTabOrder(flow_, characteristic);
  setTabOrder(characteristic, close);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("&Vanne :"), valveList_);
  fields->addRow(QStringLiteral("Δp :"), pressureDrop_);
  fields->addRow(readFlow_);
  fields->addRow(QStringLiteral("Débit :"), flow_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(characteristic);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  // activated comes only from the user, so Connect's own setCurrentIndex does not come back here;
  // choosing no valve clears the displays and takes no reading.
  connect(valveList_, &QComboBox::activated, this, [this](int index) {
    RunCommand([this, index] {
      if (index == 0) {
        valve_ = kNoValve;
        Refresh();
      } else {
        Connect(index - 1);
      }
    });
  });
  // The answer takes the focus, so that a screen reader says it.
  connect(readFlow_, &QPushButton::clicked, this, [this] {
    RunCommand([this] {
      // The focus first: a screen reader that saw the answer's text change first would take
      // the field for the one it is on already, and say nothing.
      flow_->setFocus(Qt::OtherFocusReason);
      ReadFlow();
    });
  });
  connect(characteristic, &QPushButton::clicked, this, [this] {
    RunCommand([this] {
      TCharacteristicDlg table(this);
      ExecProgramDialog(table);
    });
  });
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  // Each time the form shows new results, the displays follow them, which keeps the pressure drop
  // live.
  connect(&form, &TForm1::resultsShown, this, &TMeterWindow::Refresh);

  // The entry, after "Courbe pompe" and before the zoom.
  auto* affichage = form.findChild<QMenu*>(QStringLiteral("Affichage1"));
  const QList<QAction*> entries = affichage->actions();
  // When the curve's action is not found, indexOf gives -1, and the entry goes first.
  const qsizetype curve = entries.indexOf(form.findChild<QAction*>(QStringLiteral("M_Graphique")));
  entry_ = new QAction(QStringLiteral("Débitmètre"), affichage);
  entry_->setObjectName(QStringLiteral("M_Debitmetre"));
  entry_->setCheckable(true);
  entry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  // Inserted before the entry after the curve, or appended when the curve is last.
  affichage->insertAction(curve + 1 < entries.size() ? entries[curve + 1] : nullptr, entry_);
  connect(entry_, &QAction::triggered, this, [this] {
    entry_->setChecked(isVisible());  // the window's state makes the mark
    RunCommand([this] { setVisible(!isVisible()); });
  });

  // Each valve spinner is watched for M and gets its test points, created hidden and shown only
  // with the window.
  for (int k = 0; k < kValveCount; ++k) {
    QWidget* spinner = form.findChild<QWidget*>(QStringLiteral("vanne%1").arg(k));
    valves_[k] = spinner;
    spinner->installEventFilter(this);
    auto* points = new TestPoints(*spinner, k);
    points->hide();
    points_[k] = points;
    // Only a click could connect them: hidden, they do nothing.
    connect(points, &QAbstractButton::clicked, this, [this, points, k] {
      if (points->isVisible()) RunCommand([this, k] { Connect(k); });
    });
  }
  Refresh();
}

// The entry and the test points have the menu and the spinners' parent as parents, not this
// window, so they are deleted here; a QPointer already cleared makes the delete do nothing.
TMeterWindow::~TMeterWindow() {
  delete entry_.data();
  for (const QPointer<TestPoints>& points : points_) delete points.data();
}

// The flow shown belongs to one valve, so a new connection hides it until asked again; Note comes
// after Refresh so the reading records the fresh text.
void TMeterWindow::Connect(int valve) {
  valve_ = valve;
  flowAsked_ = false;
  valveList_->setCurrentIndex(valve + 1);
  show();
  raise();
  Refresh();
  Note();
}

void TMeterWindow::ReadFlow() {
  // Without a valve there is nothing to read and no note.
  if (valve_ == kNoValve) return;
  flowAsked_ = true;
  Refresh();
  Note();
}

void TMeterWindow::Refresh() {
  readFlow_->setEnabled(valve_ != kNoValve);
  if (valve_ == kNoValve) {
    pressureDrop_->setText(kNothing);
    flow_->setText(kNothing);
    return;
  }
  try {
    const MeterReading reading = ReadMeter(form_.model(), valve_);
    pressureDrop_->setText(QString::fromStdString(PressureDropText(reading)));
    // The dash until the flow is asked for this connection.
    flow_->setText(flowAsked_ ? QString::fromStdString(MeterFlowText(reading)) : kNothing);
  } catch (const Error&) {
    // A network that could not be computed: nothing to read.
    pressureDrop_->setText(kNothing);
    flow_->setText(kNothing);
  }
  // Renamed on each refresh, so a screen reader hears which valve the drop is measured on.
  pressureDrop_->setAccessibleName(
      QStringLiteral("Perte de charge mesurée sur la %1").arg(ValveName(valve_).toLower()));
}

// A note holds the time, the valve, the pressure drop as displayed and, only once the flow was
// asked, the flow's text; an empty text otherwise.
void TMeterWindow::Note() {
  if (valve_ == kNoValve) return;
  notes_.push_back(
      {QDateTime::currentDateTime(), valve_, pressureDrop_->text(), flowAsked_ ? flow_->text() : QString()});
  emit read(valve_);
}

// The test points show only while the window does, and the menu mark follows the window whichever
// way it was shown.
void TMeterWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  for (const QPointer<TestPoints>& points : points_) {
    if (points != nullptr) points->show();
  }
  if (entry_ != nullptr) entry_->setChecked(true);
  Refresh();
}

void TMeterWindow::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  for (const QPointer<TestPoints>& points : points_) {
    if (points != nullptr) points->hide();
  }
  if (entry_ != nullptr) entry_->setChecked(false);
}

bool TMeterWindow::eventFilter(QObject* watched, QEvent* event) {
  // M on a focused valve connects the meter to it; the reading takes the focus, for a screen
  // reader, and Escape gives it back to the valve.
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Only M alone or from the keypad; with any other modifier the key goes on unhandled here.
  if (key->key() != Qt::Key_M || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  for (int k = 0; k < kValveCount; ++k) {
    // A disabled valve takes no connection.
    if (watched != valves_[k] || !valves_[k]->isEnabled()) continue;
    RunCommand([this, k] {
      Connect(k);
      activateWindow();
      pressureDrop_->setFocus(Qt::OtherFocusReason);
    });
    // Consumed, so the spinner does not also get the M.
    return true;
  }
  return false;
}

}  // namespace ormelage
