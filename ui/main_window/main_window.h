// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <QUndoStack>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "correction/correction.h"
#include "model/network_state.h"
#include "model/window_seam.h"
#include "settings/exercise_file.h"
#include "settings/input_change.h"
#include "settings/work_file.h"
#include "ui/exercise/report.h"
#include "ui/main_window/input_operations.h"
#include "ui/main_window/results_table.h"

class QAction;
class QGroupBox;
class QMenu;
class QLabel;
class QRadioButton;

namespace ormelage {

class FormLabel;
class UpDown;
class ZoomedLayout;

// The exercise window: the network picture with the live results over it, the six valve
// spinners, the hidden resistance spinners, the pump controls and the menu. It owns the one
// NetworkState of the program and is the window the recompute cycle reads and writes.
//
// How data flows: control → operation → record → recompute → labels → seam. A control
// (spinner, speed button, room temperature, menu entry) runs its handler as one recorded
// command (history.cpp); the handler changes an input through the one set of operations
// (TForm1::Inputs, window_inputs.cpp: labels of record, model inputs, spinners, speeds);
// Recompute reads the labels back through the WindowSeam, computes the model and writes every
// result label through the seam; when the command ends, what changed becomes one step of the
// undo history and one InputChange per input for the change log.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  NetworkState& model() { return model_; }
  WindowSeam& seam();
  const WindowSeam& seam() const;
  CorrectionSeam& correctionSeam();

  // The pump curve window joins the recompute cycle here: while `visible` says so, every
  // cycle ends with `repaint`; "Courbe pompe" shows and hides it with `show`. Without one,
  // the entry only sets its check mark.
  void AttachPumpCurve(std::function<bool()> visible, std::function<void()> repaint, std::function<void(bool)> show);

  // The zoom of the window, one of kZoomSteps: the layout, fonts, picture and spinners
  // scaled as a whole. The zoom entries of "Affichage" ask `changed` for a new zoom (the
  // program applies it to all its windows and remembers it); without it, they zoom this
  // window alone.
  void SetZoom(int percent);
  int Zoom() const;
  void AttachZoom(std::function<void(int)> changed);
  // The largest step whose window, frame and menu bar included, fits the screen it is on:
  // the largest zoom "Zoom avant" offers. A zoom keeps the window on its screen.
  int LargestZoom() const;
  QSize OuterSizeAt(int percent) const;

  // The teacher's lock: `ask` shows the access-code dialog and returns true when the right
  // code was typed. Without one, the teacher's commands stay locked.
  void AttachAccessCodePrompt(std::function<bool()> ask);

  // The teacher's lock, through the attached prompt: true when the right code was typed;
  // locked without one.
  bool AskAccessCode();

  // An exercise on screen (the commands for exercise files are ExerciseCommands', beside this
  // window). ApplyExercise sets the labels of record and the controls as a teacher would set
  // them, runs the start-up initialisation with the exercise's openings (or every valve fully
  // open) and recomputes once. It tries the exercise on a copy first: it throws, with nothing
  // changed, when the window could not hold it or its network cannot be computed.
  // OpenExercise applies it as a new start: the history begins afresh, and the change log is
  // told of what it changed, caused by the exercise file `source`.
  void ApplyExercise(const Exercise& exercise);
  void OpenExercise(const Exercise& exercise, const QString& source);
  // The inputs the window holds now, as "Enregistrer l'exercice" writes them (no title or
  // statement).
  Exercise ExerciseOnScreen() const;
  // The report of what the window shows now (no exercise title).
  ReportInputs Report() const;

  // A measuring exercise (measuring.cpp): the circuits' flows and percentages are concealed
  // (« ? » on screen, « à mesurer » to assistive tools, left out of Ctrl+C and the report's
  // table) and "Pourcentages" cannot show them; the room temperatures, the openings and the
  // pump's displays stay. The results are computed and kept as always. Off, the window is as
  // it always was, "Pourcentages" shown as its check mark says.
  void SetMeasuring(bool measuring);
  bool Measuring() const { return measuring_; }
  CircuitFlows Flows() const { return measuring_ ? CircuitFlows::Measured : CircuitFlows::Shown; }

  // Saved work (saved_history.cpp): every state of the undo history, from its first to its
  // last, the steps between them and the one on screen. RestoreHistory puts such a history
  // back, each state with the model computed again from its inputs (`models`, one per
  // state): the window shows the current state, bit for bit, and Annuler and Rétablir take
  // its steps. The change log is not told: nothing changes as the student sees it.
  struct SavedHistory {
    std::vector<WorkState> states;
    std::vector<WorkHistoryStep> steps;
    int current = 0;
  };
  SavedHistory History() const;
  void RestoreHistory(const SavedHistory& history, const std::vector<NetworkState>& models);

  static constexpr const char* kTitle = "L'ormelage des réseaux";

  // 0 until the exercise has been initialised, then 1.
  int Tag = 0;

  // Handlers, named after their control and event. Those that change an input (the
  // spinners, the speeds, a desired flow, the reset and the Correction) end in a recompute;
  // the views, help, About and Quitter do not. The Correction runs the reset's directly.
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
  void M_ZoomClick(int direction);  // +1, -1, or 0 for the normal size
  void vanneChanging(int valve, int newPosition);
  void ResistanceChanging(int circuit, int newPosition);
  void HpompeChanging() {}
  void HpompeClick();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void DebitVouluClick(int circuit);

  // Undo and redo ("Fichier > Annuler", Ctrl+Z; "Rétablir", Ctrl+Shift+Z or Ctrl+Y). Every
  // command that may change the exercise's inputs (a valve, a resistance, the pump, a desired
  // flow, R.A.Z, the Correction) runs recorded: what it changed, the labels and the model
  // included, is one step of the history, and a held arrow's or a Page Up's steps are one.
  // Taking back a teacher's step (the Correction, a resistance) asks for the access code.
  // Opening an exercise starts a fresh history.
  void M_AnnulerClick();
  void M_RetablirClick();
  const QUndoStack& history() const { return history_; }
  // Told of every change of an input of record, one record per input, when the command that
  // made it ends (undo and redo included, and an exercise opened). Each listener added is told.
  void AddChangeLog(std::function<void(const InputChange&)> log) { changeLogs_.push_back(std::move(log)); }

  void Recompute();

 signals:
  // The teacher's Correction was let through the lock and run, whether or not it changed
  // anything.
  void correctionApplied();
  // The model and the results on screen may have changed: after every recompute (one that
  // ends in an error included) and every state put back by undo, redo or saved work.
  void resultsShown();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ZoomMenus(int percent);
  void OfferZoomsThatFit();
  class Seam;

  void BuildControls(QWidget* client);
  void BuildPumpControls(QWidget* client);
  void BuildMenu();
  void ConnectHandlers();
  FormLabel* AddLabel(QWidget* parent, std::string_view name, QRect place, const QString& text, const QFont& font,
                      int options);
  UpDown* AddUpDown(QWidget* parent, const char* name, QRect place, int minimum, int maximum, int increment,
                    int position);

  // All that a change of the exercise can touch: the model, every label, the spinners and
  // the pump's controls. Undo puts one back whole, so the results are those of that state.
  struct Snapshot {
    NetworkState model;
    std::vector<QString> labels;  // in the order of labels_
    std::array<int, kValveCount> valves{};
    std::array<int, kCircuitCount + 1> resistances{};
    int pumpHead = 0;
    bool pumpUsable = false;
    int speed = 0;  // the selected RadioButton1..4
    bool operator==(const Snapshot&) const = default;
  };
  class Step;
  Snapshot TakeSnapshot() const;
  WorkState ToWorkState(const Snapshot& snapshot) const;
  Snapshot FromWorkState(const WorkState& state, const NetworkState& model) const;
  void Restore(const Snapshot& snapshot);

  // The one set of operations through which an input of record changes (window_inputs.cpp):
  // the labels of record and the model's inputs, and the controls that hold them.
  class Inputs final : public InputOperations {
   public:
    explicit Inputs(TForm1& form);
    // A valve spinner's handler: the opening's label from the spinner's new position, then
    // the model's opening.
    void SetValveOpening(int valve, int position);
    void SetValveOpeningText(int valve, const std::string& text) override;
    void SetResistance(int circuit, std::int32_t setting) override;
    void SetDesiredFlow(int circuit, const std::string& typed) override;
    void SetPumpHead(std::int32_t head) override;
    // The controls, set without running their handlers.
    void MoveValve(int valve, int position);
    void MoveResistance(int circuit, int position);
    int MovePumpHead(int position);  // returns the position the spinner holds afterwards
    void SetPumpHeadUsable(bool usable);
    void SelectSpeed(int button);  // RadioButton1..4, or 0 for none
    // Undo and redo: everything a snapshot holds, results included.
    void PutBack(const Snapshot& snapshot);

   private:
    TForm1& form_;
    SeamInputs labels_;
  };
  // Runs `command` as RunCommand does (an error shown, ending it); what it changed becomes
  // one step of the history.
  void RunRecorded(const QString& what, bool teacher, const std::function<void()>& command,
                   InputChange::Cause cause = InputChange::Cause::Control);
  // A spinner's step is recorded from before its handlers to its end (the spinner moves
  // between them); the steps of one press of its arrows or keys join into one.
  void RecordSpinnerSteps(UpDown* spinner, const QString& what, bool teacher);
  // One step back (undo) or again (redo); a teacher's step asks for the code first.
  void TakeStep(bool back);
  void BeginStep();
  void EndStep(const QString& what, bool teacher, const UpDown* spinner, InputChange::Cause cause);
  // Tells the change log what differs between two states of the window.
  void LogChanges(const Snapshot& before, const Snapshot& after, InputChange::Cause cause, const QString& command,
                  std::uint64_t gesture = 0);
  int CheckedSpeed() const;
  void BuildHistoryEntries(QMenu* fichier);
  void SelectFixedSpeed(std::int32_t head);

  NetworkState model_;
  std::unique_ptr<Seam> seam_;
  std::unique_ptr<Inputs> inputs_;
  std::map<std::string, FormLabel*, std::less<>> labels_;  // every label of record or result, by name

  // The controls, under their layout names; circuit arrays are indexed 1..5, slot 0 unused.
  std::array<UpDown*, kValveCount> vanne_{};                 // valve spinners vanne0..vanne5
  std::array<FormLabel*, kValveCount> posvanne_{};           // their openings, Posvanne0..Posvanne5
  std::array<UpDown*, kCircuitCount + 1> resistance_{};      // resistance spinners Resistance1..5
  std::array<FormLabel*, kCircuitCount + 1> eResistance_{};  // their settings, E_resistance1..5
  std::array<FormLabel*, kCircuitCount + 1> debitVoulu_{};   // desired flows, DebitVoulu1..5
  std::array<FormLabel*, kCircuitCount + 1> eTi_{};          // room temperatures, E_Ti1..5
  std::array<FormLabel*, kCircuitCount + 1> pourcent_{};     // percentages, Pourcent1..5
  std::array<QRadioButton*, 5> radioButton_{};               // the speeds RadioButton1..4
  UpDown* hpompe_ = nullptr;                                 // the pump-head spinner Hpompe
  QWidget* cadrePourcentage_ = nullptr;                      // the frame Cadre_pourcentage
  QLabel* pourcentage_ = nullptr;                            // its title "Pourcentages"
  QGroupBox* caractpompe_ = nullptr;                         // the pump's group box Caractpompe
  QGroupBox* ePuissancePompe_ = nullptr;                     // the power's group box E_puissance_pompe

  // The menu entries, under their layout names (M_RAZ, M_Correction, ...).
  QAction* mRaz_ = nullptr;
  QAction* mCorrection_ = nullptr;
  QAction* mQuitter_ = nullptr;
  QAction* mAffichelesrapports_ = nullptr;    // "Pourcentages"
  QAction* mResistancesdesrseaux_ = nullptr;  // "Résistances des réseaux"
  QAction* mCaractristiquespompe_ = nullptr;  // "Caractéristiques de la pompe"
  QAction* mGraphique_ = nullptr;             // "Courbe pompe"
  QAction* mAide_ = nullptr;
  QAction* mapropos_ = nullptr;  // "A propos"

  bool shownBefore_ = false;
  bool measuring_ = false;
  std::function<bool()> pumpCurveVisible_;
  std::function<void()> repaintPumpCurve_;
  std::function<void(bool)> showPumpCurve_;
  std::function<bool()> askAccessCode_;
  std::function<void(int)> zoomChanged_;
  std::unique_ptr<ZoomedLayout> zoom_;
  std::vector<std::pair<QPointer<QWidget>, QFont>> menuFonts_;  // the menu bar's and menus' at 100 %
  QUndoStack history_;
  std::optional<Snapshot> stepBefore_;  // the window as a recorded command found it
  int recordedSpeed_ = 0;               // the speed the history last saw selected
  std::vector<std::function<void(const InputChange&)>> changeLogs_;
  std::uint64_t loggedCommands_ = 0;  // the commands the change log was told of
  bool restoringHistory_ = false;     // the change log is not told while a history is put back
  QAction* mAnnuler_ = nullptr;
  QAction* mRetablir_ = nullptr;
};

// The one main window of the program, made at start-up.
extern TForm1* Form1;

}  // namespace ormelage
