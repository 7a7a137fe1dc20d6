// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the core computes for many random cases, one line each, with every number
// written exactly: the outputs of two builds (one processor and another, or the two ways of
// doing extended arithmetic) must be the same text, byte for byte. Qt-free, so that it can be
// cross-built and run under an emulator.
//
//   ormelage_same_numbers [cases]     (default 2000 of each kind)

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "correction/correction.h"
#include "fake_window.h"
#include "meter/meter.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "model/recompute.h"
#include "ui/main_window/decimal_expansion.h"
#include "ui/main_window/input_operations.h"
#include "ui/main_window/number_text.h"
#include "ui/pump_curve/pump_curve_drawing.h"

namespace {

using namespace ormelage;
using ormelage::testing::FakeWindow;

// splitmix64: the same sequence on every processor, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A whole number in [low, high].
  int Between(int low, int high) { return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1)); }
  bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }

 private:
  std::uint64_t state_;
};

std::string Hex(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

// An extended value exactly, whatever its format: its 18-digit expansion and, for the bits
// beyond, its two nearest doubles' sum (the value minus its double, as a double).
std::string Exact(Extended value) {
  const DecimalExpansion d = ExpandDecimal(value);
  const double high = static_cast<double>(value);
  const double low = static_cast<double>(value - high);
  return std::string(d.negative ? "-" : "+") + d.digits + "e" + std::to_string(d.exponent) + "/" + Hex(high) + "/" +
         Hex(low);
}

std::string StateText(const NetworkState& s) {
  std::string text;
  const auto add = [&text](double value) { text += Hex(value) + ' '; };
  for (int k = 1; k <= kCircuitCount; ++k) {
    add(s.DesiredFlow[k]);
    add(s.RadiatorConductanceRatio[k]);
    add(s.RoomTemperature[k]);
    add(s.CircuitResistance[k]);
    add(s.PipeResistance[k]);
    add(s.BranchResistance[k]);
    add(s.CircuitFlow[k]);
    add(s.LadderResistance[k]);
    add(s.SegmentFlow[k]);
  }
  for (int k = 0; k < kValveCount; ++k) {
    add(s.ValveOpening[k]);
    add(s.ValveFlowCoefficient[k]);
    add(s.ValveResistance[k]);
  }
  add(s.PumpHead);
  add(s.PumpPower);
  add(s.NetworkResistance);
  add(s.TotalFlow);
  text += std::to_string(s.ShutoffHead);
  return text;
}

std::string LabelsText(const FakeWindow& window) {
  std::string text;
  for (const auto& [name, value] : window.texts()) text += name + '=' + value + ';';
  return text;
}

// A decimal text as a student might type it, or as a file might hold it.
std::string DecimalText(Random& random) {
  std::string text;
  if (random.OneIn(4)) text += random.OneIn(2) ? '-' : '+';
  const int whole = random.Between(0, random.OneIn(10) ? 30 : 4);
  for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random.Between(0, 9));
  if (whole == 0 || random.OneIn(2)) {
    text += ',';
    const int fraction = random.Between(whole == 0 ? 1 : 0, random.OneIn(10) ? 30 : 6);
    for (int i = 0; i < fraction; ++i) text += static_cast<char>('0' + random.Between(0, 9));
  }
  if (random.OneIn(5)) {
    text += 'E';
    if (random.OneIn(2)) text += '-';
    text += std::to_string(random.OneIn(8) ? random.Between(0, 5000) : random.Between(0, 30));
  }
  return text;
}

// Results and errors as text; an error is a result too.
template <typename Work>
std::string Outcome(Work work) {
  try {
    return work();
  } catch (const Error& e) {
    return std::string("! ") + e.what();
  }
}

// A network with random inputs, set through the window's own operations.
struct RandomNetwork {
  NetworkState state;
  FakeWindow window;

  explicit RandomNetwork(Random& random) {
    window.recordWrites = false;
    SeamInputs inputs(state, window);
    for (int k = 0; k < kValveCount; ++k) inputs.SetValveOpening(k, random.Between(0, 400));
    for (int k = 1; k <= kCircuitCount; ++k) {
      inputs.SetResistance(k, random.Between(1, 100));
      // One draw a statement: the order in which a call's arguments are taken is the compiler's.
      const int whole = random.Between(1, 400);
      const int tenths = random.Between(0, 9);
      inputs.SetDesiredFlow(k, std::to_string(whole) + "," + std::to_string(tenths));
    }
    state.ShutoffHead = random.Between(1, 500);
    window[labels::kShutoffHead] = std::to_string(state.ShutoffHead);
  }
};

std::string RecomputeCase(Random& random) {
  RandomNetwork network(random);
  if (random.OneIn(3)) network.window[labels::kValveOpening[random.Between(0, 5)]] = DecimalText(random);
  return Outcome([&] {
    Recompute(network.state, network.window);
    std::string text = StateText(network.state) + " | " + LabelsText(network.window);
    for (int k = 0; k < kValveCount; ++k) {
      const MeterReading reading = ReadMeter(network.state, k);
      text += " " + PressureDropText(reading) + " " + MeterFlowText(reading);
    }
    return text;
  });
}

class CorrectionWindow : public CorrectionSeam {
 public:
  explicit CorrectionWindow(RandomNetwork& network) : network_(network) {}
  void SetValvePosition(int valve, int position) override {
    positions += std::to_string(valve) + ':' + std::to_string(position) + ' ';
  }
  void SetOpeningText(int valve, const std::string& text) override {
    network_.window[labels::kValveOpening[valve]] = text;
  }
  int SetPumpHeadPosition(int position) override {
    network_.window[labels::kShutoffHead] = std::to_string(position);
    return position;
  }
  void Recompute() override { ormelage::Recompute(network_.state, network_.window); }

  std::string positions;

 private:
  RandomNetwork& network_;
};

std::string CorrectionCase(Random& random) {
  RandomNetwork network(random);
  CorrectionWindow window(network);
  return Outcome([&] {
    for (int k = 0; k < kValveCount; ++k) network.window[labels::kValveOpening[k]] = "4,00";
    window.Recompute();
    ApplyCorrection(network.state, window);
    return window.positions + StateText(network.state) + " | " + LabelsText(network.window);
  });
}

std::string DrawingText(const std::vector<DrawOp>& ops) {
  std::string text;
  for (const DrawOp& op : ops) {
    text += std::to_string(static_cast<int>(op.kind)) + ',' + std::to_string(op.x) + ',' + std::to_string(op.y) + ',' +
            std::to_string(op.color) + ',' + op.text + ';';
  }
  return text;
}

std::string PumpCurveCase(Random& random) {
  const int width = random.Between(0, 3000);
  const int height = random.Between(0, 3000);
  const std::string head = std::to_string(random.Between(1, 500));
  double resistance = random.Between(1, 100000) / 1000.0;
  if (random.OneIn(10)) resistance *= 1e6;
  const PumpCurveDrawing drawing = DrawPumpCurve(width, height, head, resistance);
  std::string text = DrawingText(drawing.ops) + (drawing.error ? " error" : "");
  text += " | " + DescribePumpCurve(head, resistance);
  const Extended flow = Extended(random.Between(0, 9000)) / 10;
  const Extended kPa = Extended(random.Between(0, 6000)) / 10;
  text += " | " + DrawingText(MarkOperatingPoint(width, height, flow, kPa, "Q = " + FormatFixed(flow, 5, 0)));
  return text;
}

// The extended value of a random quotient of whole numbers, scaled over a wide range.
Extended RandomValue(Random& random) {
  const auto bits = [&random] {
    const int shift = random.Between(0, 63);
    return random.Next() >> shift;
  };
  Extended value = Extended(bits());
  value /= Extended(bits() | 1u);
  for (int scale = random.Between(-40, 40); scale != 0; scale += scale > 0 ? -1 : 1) {
    value = scale > 0 ? value * 1000 : value / 1000;
  }
  return random.OneIn(2) ? -value : value;
}

std::string NumberTextCase(Random& random) {
  const std::string typed = DecimalText(random);
  std::string text = typed + " -> " + Outcome([&] { return Exact(ParseDecimal(typed)); });
  const Extended value = RandomValue(random);
  text += " | " + Exact(value) + " " + FormatShortest(value);
  for (int precision : {3, 5, 15, 18}) text += " " + FormatFixed(value, precision, random.Between(0, 18));
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const long cases = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
  if (cases <= 0) {
    std::fprintf(stderr, "usage: %s [cases]\n", argv[0]);
    return 2;
  }
  Random random(20261217);
  // Each case starts as a command of the program does, with no fault left from the one before.
  const auto run = [&random](const char* kind, long i, std::string (*work)(Random&)) {
    ResetFloatingPointFaults();
    std::printf("%s %ld %s\n", kind, i, Outcome([&] { return work(random); }).c_str());
  };
  for (long i = 0; i < cases; ++i) {
    run("recompute", i, RecomputeCase);
    run("correction", i, CorrectionCase);
    run("curve", i, PumpCurveCase);
    run("text", i, NumberTextCase);
  }
  return 0;
}
