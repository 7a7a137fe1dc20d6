// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "model/window_seam.h"

namespace ormelage {

// A copy of the main window's labels, detached from any window: a change can be tried on it
// with a copy of the model, and the real window touched only when the trial succeeded.
// No pump curve is shown on it.
class DetachedWindow : public WindowSeam {
 public:
  using Texts = std::map<std::string, std::string, std::less<>>;
  explicit DetachedWindow(Texts texts) : texts_(std::move(texts)) {}

  std::string LabelText(std::string_view name) const override { return Find(name)->second; }
  void SetLabelText(std::string_view name, const std::string& text) override { Find(name)->second = text; }
  bool PumpCurveVisible() const override { return false; }
  void RepaintPumpCurve() override {}

 private:
  Texts::const_iterator Find(std::string_view name) const {
    const auto found = texts_.find(name);
    if (found == texts_.end()) throw Error("Étiquette inconnue de la fenêtre principale : " + std::string(name));
    return found;
  }
  Texts::iterator Find(std::string_view name) {
    const auto found = texts_.find(name);
    if (found == texts_.end()) throw Error("Étiquette inconnue de la fenêtre principale : " + std::string(name));
    return found;
  }

  Texts texts_;
};

}  // namespace ormelage
