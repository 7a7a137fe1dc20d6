// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/guide/guide_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "meter/meter.h"
#include "model/errors.h"
#include "settings/input_change.h"
#include "settings/target_verdict.h"
#include "ui/dialogs/error_box.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/number_text.h"
#include "ui/meter/meter_window.h"

namespace ormelage {
namespace {

// Only changes made through a control count for the guide. Valve index 0 is the main valve and any
// other index a circuit's valve. Speed and head both count as the pump. Resistance, desired flow
// and any value outside the switch fall to Other.
GuideInput InputOf(const InputChange& change) {
  if (change.cause != InputChange::Cause::Control) return GuideInput::Other;
  switch (change.input) {
    case InputChange::Input::ValveOpening:
      return change.index == 0 ? GuideInput::MainValve : GuideInput::CircuitValve;
    case InputChange::Input::PumpSpeed:
    case InputChange::Input::PumpHead:
      return GuideInput::Pump;
    case InputChange::Input::Resistance:
    case InputChange::Input::DesiredFlow:
      return GuideInput::Other;
  }
  return GuideInput::Other;
}

// Plain text keeps the guide's strings from being read as markup, and wrapping lets long
// instructions fit the window's width.
QLabel* Paragraph(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

TGuideDlg::TGuideDlg(TForm1& form, TMeterWindow& meter) : QDialog(&form), form_(form), meter_(meter) {
  setObjectName(QStringLiteral("Guide"));
  setWindowTitle(QStringLiteral("Méthode proportionnelle guidée"));
  title_ = Paragraph(this, "E_Etape");
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  instruction_ = Paragraph(this, "E_Consigne");
  // About fifty average characters wide, so the instruction wraps at a readable width.
  instruction_->setMinimumWidth(instruction_->fontMetrics().averageCharWidth() * 50);
  reference_ = new QComboBox(this);
  reference_->setObjectName(QStringLiteral("C_Reference"));
  reference_->setAccessibleName(QStringLiteral("Circuit de référence"));
  // The items follow circuit order, so the current index plus one is the circuit number the
  // reference button passes to the guide.
  for (int k = 1; k <= kCircuitCount; ++k) reference_->addItem(QStringLiteral("Circuit %1").arg(k));
  chooseReference_ = new QPushButton(QStringLiteral("C'est le circuit de &référence"), this);
  chooseReference_->setObjectName(QStringLiteral("B_Reference"));
  chooseReference_->setAutoDefault(false);
  warning_ = Paragraph(this, "E_Alerte");
  warning_->setFont(bold);
  auto* close = new QPushButton(QStringLiteral("Fermer"), this);
  close->setObjectName(QStringLiteral("B_Fermer"));
  close->setAutoDefault(false);

  auto* choice = new QHBoxLayout;
  choice->addWidget(reference_);
  choice->addWidget(chooseReference_);
  choice->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addWidget(instruction_);
  layout->addLayout(choice);
  layout->addWidget(warning_);
  layout->addStretch();
  layout->addLayout(buttons);

  // The guide's answer to the chosen reference is shown as the warning line.
  connect(chooseReference_, &QPushButton::clicked, this,
          [this] { RunCommand([this] { Show(guide_->ChooseReference(reference_->currentIndex() + 1, Observe())); }); });
  connect(close, &QPushButton::clicked, this, &QDialog::hide);

  // The guide follows what the student does while it is shown. The window may outlive it.
  form.AddChangeLog([self = QPointer<TGuideDlg>(this)](const InputChange& change) {
    // The QPointer turns null once the dialog is destroyed, so the log never reaches a deleted
    // dialog. Changes made before the first Start or while the dialog is hidden are ignored.
    if (!self || !self->guide_ || !self->isVisible()) return;
    // Another exercise: the method begins again on it.
    if (change.cause == InputChange::Cause::ExerciseFile) return self->Start();
    self->Show(self->guide_->Changed(InputOf(change), change.index, self->Observe()));
  });
  connect(&meter, &TMeterWindow::read, this, [this](int valve) {
    // Readings of valve 0, or readings taken before the guide exists, are ignored. Any other
    // reading marks its circuit measured for Observe, and Show() with no argument clears the
    // warning.
    if (!guide_ || valve < 1) return;
    measured_[valve] = true;
    guide_->Update(Observe());
    Show();
  });

  // After the entries of "Aide".
  auto* aide = form.findChild<QMenu*>(QStringLiteral("M_Info"));
  entry_ = new QAction(QStringLiteral("Méthode proportionnelle guidée"), aide);
  entry_->setObjectName(QStringLiteral("M_Guide"));
  aide->addAction(entry_);
  connect(entry_, &QAction::triggered, this, [this] { RunCommand([this] { Start(); }); });
}

// The QPointer is null if the Aide menu already deleted the entry, and deleting null does nothing.
TGuideDlg::~TGuideDlg() { delete entry_.data(); }

void TGuideDlg::Start() {
  measured_ = {};
  guide_.emplace(Observe());
  Show();
  show();
  raise();
  activateWindow();
}

// For each circuit, Observe gives its flow as a fraction of the desired flow and whether it counts
// as measured.
GuideObservation TGuideDlg::Observe() const {
  GuideObservation now;
  const NetworkState& s = form_.model();
  for (int k = 1; k <= kCircuitCount; ++k) {
    if (form_.Measuring()) {
      // What the meter gives; below what it can read, the guide takes the network's own flow,
      // so that a closed valve does not stall it (the student is told « trop faible »).
      Extended flow = Extended(s.CircuitFlow[k]) * 100;
      try {
        if (const MeterReading reading = ReadMeter(s, k); reading.readable) flow = reading.flow;
      } catch (const Error&) {
        flow = 0;
      }
      // The desired flow is kept in hundreds of l/h, as the model's flows.
      now.ratio[k] = s.DesiredFlow[k] > 0 ? flow / (Extended(s.DesiredFlow[k]) * 100) : 0;
      now.measured[k] = measured_[k];
    } else {
      // The percentage shown.
      try {
        // The shown percentage "95,5" gives 0.955, and a text that does not parse gives 0. Without
        // the meter, every circuit counts as measured.
        now.ratio[k] = ParseDecimal(ShownNumber(form_.seam().LabelText(labels::kPercentage[k]))) / 100;
      } catch (const Error&) {
        now.ratio[k] = 0;
      }
      now.measured[k] = true;
    }
  }
  return now;
}

// The default empty warning hides the warning line. The reference choice is shown only in the
// Reference phase. The accessible description joins the title and the instruction so both are read
// together.
void TGuideDlg::Show(const std::string& warning) {
  using Phase = ProportionalGuide::Phase;
  title_->setText(QString::fromStdString(guide_->Title()));
  instruction_->setText(QString::fromStdString(guide_->Instruction()));
  const bool choosing = guide_->phase() == Phase::Reference;
  reference_->setVisible(choosing);
  chooseReference_->setVisible(choosing);
  warning_->setText(QString::fromStdString(warning));
  warning_->setVisible(!warning.empty());
  setAccessibleDescription(title_->text() + QStringLiteral(" ; ") + instruction_->text());
}

}  // namespace ormelage
