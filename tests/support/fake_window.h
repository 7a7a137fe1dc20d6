// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/window_seam.h"
#include "ui/main_window/label_names.h"

namespace ormelage::testing {

// The main window's labels as plain texts, with their texts at creation, and a pump curve
// window that only records when it is repainted (and the shut-off head it would read).
class FakeWindow : public WindowSeam {
 public:
  FakeWindow() {
    for (int k = 0; k <= kCircuitCount; ++k) texts_[std::string(labels::kValveOpening[k])] = "4,00";
    texts_[std::string(labels::kTotalFlow)] = "100";
    for (int k = 1; k <= kCircuitCount; ++k) {
      texts_[std::string(labels::kCircuitFlow[k])] = "100";
      texts_[std::string(labels::kDesiredFlow[k])] = "100";
      texts_[std::string(labels::kCircuitSetting[k])] = "1";
      texts_[std::string(labels::kPercentage[k])] = "100";
      texts_[std::string(labels::kRoomTemperature[k])] = "20\u00B0c";
    }
    texts_[std::string(labels::kShutoffHead)] = "100";
    texts_[std::string(labels::kPumpHead)] = "100";
    texts_[std::string(labels::kPumpPower)] = "100 W";
  }

  std::string LabelText(std::string_view name) const override { return texts_.find(name)->second; }
  void SetLabelText(std::string_view name, const std::string& text) override {
    texts_.find(name)->second = text;
    if (recordWrites) writes.emplace_back(name);
  }
  bool PumpCurveVisible() const override { return curveVisible; }
  void RepaintPumpCurve() override { repaints.push_back(texts_.find(labels::kShutoffHead)->second); }

  std::string& operator[](std::string_view name) { return texts_.find(name)->second; }
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }

  bool curveVisible = false;
  bool recordWrites = true;           // off for benchmarks, where the log would only grow
  std::vector<std::string> writes;    // label names in the order they were written
  std::vector<std::string> repaints;  // HMnul as the curve window would read it, per repaint

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace ormelage::testing
