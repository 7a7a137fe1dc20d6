// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>

#include "guide/proportional_method.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace ormelage {

class TForm1;
class TMeterWindow;

// "Aide > Méthode proportionnelle guidée": a small window beside the exercise window that
// walks the student through the proportional method on the exercise as it stands. It follows
// every change of an input and every meter reading, says the step and what to do, checks it
// and warns when a step is taken out of order. What it checks is what the student can know:
// the meter's readings in a measuring exercise (a circuit counts as measured once the meter
// was connected to it), the percentages shown otherwise. It changes nothing of the network.
class TGuideDlg : public QDialog {
  Q_OBJECT

 public:
  TGuideDlg(TForm1& form, TMeterWindow& meter);
  ~TGuideDlg() override;

  // Starts the method again from the network as it is now, and shows the window.
  void Start();
  const ProportionalGuide* Guide() const { return guide_ ? &*guide_ : nullptr; }

 private:
  GuideObservation Observe() const;
  void Show(const std::string& warning = {});

  TForm1& form_;
  TMeterWindow& meter_;
  QPointer<QAction> entry_;
  std::optional<ProportionalGuide> guide_;
  std::array<bool, kCircuitCount + 1> measured_{};  // measured with the meter since the start
  QLabel* title_ = nullptr;
  QLabel* instruction_ = nullptr;
  QComboBox* reference_ = nullptr;
  QPushButton* chooseReference_ = nullptr;
  QLabel* warning_ = nullptr;
};

}  // namespace ormelage
