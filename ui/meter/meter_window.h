// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "model/network_state.h"
#include "settings/work_steps.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ormelage {

class TForm1;
class TestPoints;

// The differential-pressure meter, a small window beside the exercise window
// ("Affichage > Débitmètre", Ctrl+M). It is connected to a valve by clicking the valve's test
// points on the picture (shown while the meter is), by M on a focused valve, or from its list.
// It shows the pressure drop across that valve, live, and on request the flow from the
// valves' characteristic; it changes nothing of the network. Every connection and every flow
// asked for is a reading noted for the report.
class TMeterWindow : public QDialog {
  Q_OBJECT

 public:
  explicit TMeterWindow(TForm1& form);
  ~TMeterWindow() override;

  static constexpr int kNoValve = -1;
  // Connects the meter to valve 0..5 (showing it): a reading.
  void Connect(int valve);
  int Valve() const { return valve_; }
  // The second reading: the flow from the characteristic at the valve's opening.
  void ReadFlow();
  // The displays from the network as it is now.
  void Refresh();

  // The readings taken, and those put back with a student's work (replacing all).
  const std::vector<MeterNote>& Notes() const { return notes_; }
  void SetNotes(std::vector<MeterNote> notes) { notes_ = std::move(notes); }

 signals:
  // A reading was taken on valve 0..5.
  void read(int valve);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Note();

  TForm1& form_;
  QPointer<QAction> entry_;  // "Débitmètre" in "Affichage"
  std::array<QPointer<TestPoints>, kValveCount> points_{};
  std::array<QPointer<QWidget>, kValveCount> valves_{};
  QComboBox* valveList_ = nullptr;
  QLineEdit* pressureDrop_ = nullptr;
  QLineEdit* flow_ = nullptr;
  QPushButton* readFlow_ = nullptr;
  int valve_ = kNoValve;
  bool flowAsked_ = false;  // the flow is shown, for the valve connected
  std::vector<MeterNote> notes_;
};

}  // namespace ormelage
