#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <string>

#include "model/network_state.h"
#include "correction/correction.h"
#include "model/window_seam.h"

class QAction;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace ormelage {

class FormLabel;
class UpDown;

// The exercise window: the network picture with the live results over it, the six valve
// spinners, the hidden resistance spinners, the pump controls and the menu. It owns the one
// NetworkState of the program and is the window the recompute cycle reads and writes.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  NetworkState& model() { return model_; }
  WindowSeam& seam();
  CorrectionSeam& correctionSeam();

  // The pump curve window joins the recompute cycle here: while `visible` says so, every
  // cycle ends with `repaint`; "Courbe pompe" shows and hides it with `show`. Without one,
  // the entry only sets its check mark.
  void AttachPumpCurve(std::function<bool()> visible, std::function<void()> repaint, std::function<void(bool)> show);

  // The teacher's lock: `ask` shows the access-code dialog and returns true when the right
  // code was typed. Without one, the teacher's commands stay locked.
  void AttachAccessCodePrompt(std::function<bool()> ask);

  // 0 until the exercise has been initialised, then 1.
  int Tag = 0;

  // Handlers, each ending in one recompute. The Correction and tests call them directly.
  void FormActivate();
  void M_RAZClick();
  void M_QuitterClick();
  void M_CorrectionClick();
  void M_AffichelesrapportsClick();
  void M_ResistancesdesrseauxClick();
  void M_CaractristiquespompeClick();
  void M_GraphiqueClick();
  void M_aideClick();
  void maproposClick();
  void vanneChanging(int valve, int newPosition);
  void ResistanceChanging(int circuit, int newPosition);
  void HpompeChanging() {}
  void HpompeClick();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void DebitVouluClick(int circuit);

  void Recompute();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  class Seam;

  void BuildControls(QWidget* client);
  void BuildPumpControls(QWidget* client);
  void BuildMenu();
  void ConnectHandlers();
  FormLabel* AddLabel(QWidget* parent, std::string_view name, QRect place, const QString& text, const QFont& font,
                      int options);
  UpDown* AddUpDown(QWidget* parent, const char* name, QRect place, int minimum, int maximum, int increment,
                    int position);
  void SetLabel(FormLabel* label, const std::string& text);
  bool AskAccessCode();  // through the attached prompt; locked without one
  void SelectFixedSpeed(std::int32_t head);

  NetworkState model_;
  std::unique_ptr<Seam> seam_;
  std::map<std::string, FormLabel*, std::less<>> labels_;

  std::array<UpDown*, kValveCount> vanne_{};
  std::array<FormLabel*, kValveCount> posvanne_{};
  std::array<UpDown*, kCircuitCount + 1> resistance_{};  // 1..5
  std::array<FormLabel*, kCircuitCount + 1> eResistance_{};
  std::array<FormLabel*, kCircuitCount + 1> debitVoulu_{};
  std::array<FormLabel*, kCircuitCount + 1> eTi_{};
  std::array<FormLabel*, kCircuitCount + 1> pourcent_{};
  std::array<QRadioButton*, 5> radioButton_{};  // 1..4
  UpDown* hpompe_ = nullptr;
  QWidget* cadrePourcentage_ = nullptr;
  QLabel* pourcentage_ = nullptr;
  QGroupBox* caractpompe_ = nullptr;
  QGroupBox* ePuissancePompe_ = nullptr;

  QAction* mRaz_ = nullptr;
  QAction* mCorrection_ = nullptr;
  QAction* mQuitter_ = nullptr;
  QAction* mAffichelesrapports_ = nullptr;
  QAction* mResistancesdesrseaux_ = nullptr;
  QAction* mCaractristiquespompe_ = nullptr;
  QAction* mGraphique_ = nullptr;
  QAction* mAide_ = nullptr;
  QAction* mapropos_ = nullptr;

  bool shownBefore_ = false;
  std::function<bool()> pumpCurveVisible_;
  std::function<void()> repaintPumpCurve_;
  std::function<void(bool)> showPumpCurve_;
  std::function<bool()> askAccessCode_;
};

// The one main window of the program, made at start-up.
extern TForm1* Form1;

}  // namespace ormelage
