// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "model/network_state.h"
#include "model/window_seam.h"

namespace ormelage {

// The one set of operations through which an input of record changes: a valve's opening, a
// circuit's resistance setting, a desired flow and the pump's head at zero flow. The
// handlers, start-up, R.A.Z, an exercise file, the Correction and undo all write through
// them (the window adds its controls in TForm1::Inputs); nothing else writes an input's
// label of record or the model's inputs. Each does exactly the writes the window always did,
// in the same order: they are where a change happens, not a new behaviour.
class InputOperations {
 public:
  virtual ~InputOperations() = default;
  // A valve's opening label ("4,00", or the Correction's computed opening).
  virtual void SetValveOpeningText(int valve, const std::string& text) = 0;
  // A circuit's resistance setting, written to its label.
  virtual void SetResistance(int circuit, std::int32_t setting) = 0;
  // A desired flow typed in l/h: read, stored in the model, and written back to its label as
  // the window shows it. Throws ConversionError on a text that is no number.
  virtual void SetDesiredFlow(int circuit, const std::string& typed) = 0;
  // The pump's head at zero flow, in the model.
  virtual void SetPumpHead(std::int32_t head) = 0;
};

// Those operations on the labels of a window (by name, through its seam) and on a model:
// the real window's labels of record, or a detached copy on which an exercise is tried first.
class SeamInputs final : public InputOperations {
 public:
  SeamInputs(NetworkState& state, WindowSeam& window) : state_(state), window_(window) {}

  // A valve turned to `position` (hundredths of a turn): its label, then the model's opening.
  void SetValveOpening(int valve, int position);
  void SetValveOpeningText(int valve, const std::string& text) override;
  void SetResistance(int circuit, std::int32_t setting) override;
  void SetDesiredFlow(int circuit, const std::string& typed) override;
  void SetPumpHead(std::int32_t head) override;

 private:
  NetworkState& state_;
  WindowSeam& window_;
};

// A valve's opening label, from the opening in hundredths of a turn: "3,95".
std::string ValveOpeningText(int hundredths);

}  // namespace ormelage
