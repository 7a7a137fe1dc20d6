// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "correction/correction.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "ui/accessibility/accessibility.h"
#include "ui/controls/fonts.h"
#include "ui/controls/form_label.h"
#include "ui/controls/program_windows.h"
#include "ui/controls/up_down.h"
#include "ui/controls/window_icon.h"
#include "ui/dialogs/error_box.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/exercise_palette.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/results_table.h"
#include "ui/zoom/zoom.h"

namespace ormelage {

TForm1* Form1 = nullptr;

// The recompute cycle's view of this window (its labels by name and the pump curve hook),
// and the correction's (the valve and pump spinners).
class TForm1::Seam : public WindowSeam, public CorrectionSeam {
 public:
  explicit Seam(TForm1& form) : form_(form) {}

  std::string LabelText(std::string_view name) const override { return Label(name).text().toStdString(); }
  void SetLabelText(std::string_view name, const std::string& text) override {
    // Qt's own arithmetic (text layout) must not leave faults for the model to report.
    PreservedFloatingPointFlags kept;
    Label(name).setText(QString::fromStdString(text));
  }
  bool PumpCurveVisible() const override { return form_.pumpCurveVisible_ && form_.pumpCurveVisible_(); }
  void RepaintPumpCurve() override {
    PreservedFloatingPointFlags kept;
    form_.repaintPumpCurve_();
  }

  void SetValvePosition(int valve, int position) override { form_.inputs_->MoveValve(valve, position); }
  void SetOpeningText(int valve, const std::string& text) override { form_.inputs_->SetValveOpeningText(valve, text); }
  int SetPumpHeadPosition(int position) override { return form_.inputs_->MovePumpHead(position); }
  void Recompute() override { form_.Recompute(); }

 private:
  // A name the window does not have is a fault of the program, reported as such rather
  // than read past the end of the table.
  FormLabel& Label(std::string_view name) const {
    const auto found = form_.labels_.find(name);
    if (found == form_.labels_.end()) {
      throw Error("Étiquette inconnue de la fenêtre principale : " + std::string(name));
    }
    return *found->second;
  }

  TForm1& form_;
};

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent), seam_(std::make_unique<Seam>(*this)), inputs_(std::make_unique<Inputs>(*this)) {
  RegisterFontSubstitutes();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kTitle));
  setWindowIcon(MakeWindowIcon());
  setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(547, 324);
  client->setPalette(ExercisePalette());
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  InstallAccessibleInterfaces();
  BuildControls(client);
  BuildMenu();
  ConnectHandlers();
  DescribeForAccessibility(*this);

  zoom_ = std::make_unique<ZoomedLayout>(client);
  menuFonts_.emplace_back(menuBar(), menuBar()->font());
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menuFonts_.emplace_back(menu, menu->font());

  // Fixed size: the client area below the menu bar, not resizable by dragging.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();

  // Keys of the window rather than of the menu entries, whose own shortcuts stay empty as
  // the menu is laid out: F1 the help, Ctrl+Q quits.
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          [this] { RunCommand([this] { M_aideClick(); }); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
          [this] { M_QuitterClick(); });

  // Ctrl+C: the results as a table for a spreadsheet. Not a menu entry: the menu stays as it is.
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
          [this] { QGuiApplication::clipboard()->setText(QString::fromStdString(ResultsTable(*seam_, Flows()))); });

  ProgramWindows::instance().add(this);
  connect(&ProgramWindows::instance(), &ProgramWindows::activated, this, [this](QWidget* window, QWidget* previous) {
    if (window == this && previous != this) RunCommand([this] { FormActivate(); });
  });
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

WindowSeam& TForm1::seam() { return *seam_; }
const WindowSeam& TForm1::seam() const { return *seam_; }
CorrectionSeam& TForm1::correctionSeam() { return *seam_; }

void TForm1::AttachPumpCurve(std::function<bool()> visible, std::function<void()> repaint,
                             std::function<void(bool)> show) {
  pumpCurveVisible_ = std::move(visible);
  repaintPumpCurve_ = std::move(repaint);
  showPumpCurve_ = std::move(show);
}

void TForm1::AttachAccessCodePrompt(std::function<bool()> ask) { askAccessCode_ = std::move(ask); }

void TForm1::Recompute() {
  // Told even when the recompute ends in an error: the flows were computed before it.
  struct Told {
    TForm1& form;
    ~Told() { emit form.resultsShown(); }
  } told{*this};
  ormelage::Recompute(model_, *seam_);
}

namespace {

// A menu entry runs its handler as one command. The check mark is the handler's to set:
// Qt flips a checkable entry before it reports the trigger, so that flip is undone first.
void ConnectMenu(QAction* action, TForm1* form, void (TForm1::*handler)()) {
  QObject::connect(action, &QAction::triggered, form, [action, form, handler] {
    if (action->isCheckable()) action->setChecked(!action->isChecked());
    RunCommand([form, handler] { (form->*handler)(); });
  });
}

QAction* AddEntry(QMenu* menu, const char* name, const QString& text, bool checkable = false, bool checked = false) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(checkable);
  action->setChecked(checked);
  return action;
}

}  // namespace

void TForm1::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));
  QMenu* fichier = bar->addMenu(QStringLiteral("&Fichier"));
  fichier->setObjectName(QStringLiteral("M_Fichier"));
  mRaz_ = AddEntry(fichier, "M_RAZ", QStringLiteral("R.A.Z"));
  mCorrection_ = AddEntry(fichier, "M_Correction", QStringLiteral("Correction"));
  mQuitter_ = AddEntry(fichier, "M_Quitter", QStringLiteral("Quitter"));

  QMenu* affichage = bar->addMenu(QStringLiteral("Affichage"));
  affichage->setObjectName(QStringLiteral("Affichage1"));
  mAffichelesrapports_ = AddEntry(affichage, "M_Affichelesrapports", QStringLiteral("Pourcentages"), true, true);
  mResistancesdesrseaux_ =
      AddEntry(affichage, "M_Resistancesdesrseaux", QStringLiteral("Résistances des réseaux"), true, false);
  mCaractristiquespompe_ =
      AddEntry(affichage, "M_Caractristiquespompe", QStringLiteral("Caractéristiques de la pompe"), true, true);
  mGraphique_ = AddEntry(affichage, "M_Graphique", QStringLiteral("Courbe pompe"), true, false);

  QMenu* aide = bar->addMenu(QStringLiteral("Aide"));
  aide->setObjectName(QStringLiteral("M_Info"));
  mAide_ = AddEntry(aide, "M_aide", QStringLiteral("Aide"));
  mapropos_ = AddEntry(aide, "mapropos", QStringLiteral("A propos"));
  BuildHistoryEntries(fichier);

  // The window's own keys for two entries that keep no shortcut of their own, named where
  // the pointer rests on them.
  for (QMenu* menu : {fichier, aide}) menu->setToolTipsVisible(true);
  mQuitter_->setToolTip(QStringLiteral("Quitter le programme (Ctrl+Q)"));
  mAide_->setToolTip(QStringLiteral("Ouvrir l'aide (F1)"));

  // The zoom, after the entries of the layout, each with its usual key.
  affichage->addSeparator();
  QAction* zoomIn = AddEntry(affichage, "M_ZoomAvant", QStringLiteral("Zoom avant"));
  QList<QKeySequence> inKeys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
  if (!inKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Equal))) inKeys << QKeySequence(Qt::CTRL | Qt::Key_Equal);
  zoomIn->setShortcuts(inKeys);
  QAction* zoomOut = AddEntry(affichage, "M_ZoomArriere", QStringLiteral("Zoom arrière"));
  // (Ctrl+- is the desktop's own zoom-out key here: given twice, it would be ambiguous and do nothing.)
  QList<QKeySequence> outKeys = QKeySequence::keyBindings(QKeySequence::ZoomOut);
  if (!outKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Minus))) outKeys << QKeySequence(Qt::CTRL | Qt::Key_Minus);
  zoomOut->setShortcuts(outKeys);
  QAction* zoomNormal = AddEntry(affichage, "M_TailleNormale", QStringLiteral("Taille normale"));
  zoomNormal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  for (const auto& [entry, direction] : {std::pair{zoomIn, 1}, std::pair{zoomOut, -1}, std::pair{zoomNormal, 0}}) {
    connect(entry, &QAction::triggered, this,
            [this, direction = direction] { RunCommand([this, direction] { M_ZoomClick(direction); }); });
  }

  connect(mRaz_, &QAction::triggered, this, [this] {
    RunRecorded(
        QStringLiteral("R.A.Z"), false, [this] { M_RAZClick(); }, InputChange::Cause::Reset);
  });
  connect(mCorrection_, &QAction::triggered, this, [this] {
    RunRecorded(
        QStringLiteral("Correction"), true, [this] { M_CorrectionClick(); }, InputChange::Cause::Correction);
  });
  ConnectMenu(mQuitter_, this, &TForm1::M_QuitterClick);
  ConnectMenu(mAffichelesrapports_, this, &TForm1::M_AffichelesrapportsClick);
  ConnectMenu(mResistancesdesrseaux_, this, &TForm1::M_ResistancesdesrseauxClick);
  ConnectMenu(mCaractristiquespompe_, this, &TForm1::M_CaractristiquespompeClick);
  ConnectMenu(mGraphique_, this, &TForm1::M_GraphiqueClick);
  ConnectMenu(mAide_, this, &TForm1::M_aideClick);
  ConnectMenu(mapropos_, this, &TForm1::maproposClick);
}

// Start-up and the reset --------------------------------------------------------------

void TForm1::FormActivate() {
  if (Tag != 0) return;
  inputs_->SetPumpHead(hpompe_->position());
  for (int k = 0; k < kValveCount; ++k) inputs_->MoveValve(k, controls::kValveFullyOpen);
  for (int k = 0; k < kValveCount; ++k) inputs_->SetValveOpeningText(k, "4,00");
  Recompute();
  Tag = 1;
}

void TForm1::M_RAZClick() {
  Tag = 0;
  FormActivate();
}

void TForm1::M_QuitterClick() { QApplication::quit(); }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // The first showing initialises the exercise even where no window manager activates the
  // window (a bare X server); a later activation then finds it done.
  if (!shownBefore_) {
    shownBefore_ = true;
    // Centred on the screen with its frame, which the desktop gives it only now.
    CentreOnScreen(*this, screen());
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { OfferZoomsThatFit(); });
    OfferZoomsThatFit();
    QTimer::singleShot(0, this, [this] { RunCommand([this] { FormActivate(); }); });
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing the main window ends the program, whatever other window is still shown.
  QMainWindow::closeEvent(event);
  QApplication::quit();
}

}  // namespace ormelage
