// SPDX-License-Identifier: GPL-3.0-or-later
// A desired flow from the keyboard to the label and back: the text typed (cut to the input
// box's 255 characters), cleaned, read, stored, written into the label, then read again by
// the recompute; then the label given back unchanged by the box. Whatever is typed, either
// the reading refuses it or the label reads back to the value stored, to the last bit once
// the recompute has read it, and giving it back changes nothing.
#include <QString>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/errors.h"
#include "model/floating_point.h"
#include "ui/main_window/number_input.h"
#include "ui/main_window/number_text.h"

namespace {

// The handler's steps after the box: read, store in flow units, write the label in l/h.
bool Enter(const std::string& answer, const std::string& label, double& stored, std::string& written) {
  try {
    ormelage::ResetFloatingPointFaults();
    const long double value = ormelage::ParseDecimal(ormelage::CleanAnswer(answer, label));
    stored = ormelage::StoreDouble(value / 100.0L);
    written = ormelage::FormatShortest(stored * 100.0L);
    return true;
  } catch (const ormelage::Error&) {
    return false;  // refused with a message: nothing changes
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The box holds at most 255 characters: what is pasted beyond is cut, as the field does.
  const QString typed = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::string answer = typed.left(255).toStdString();

  double stored = 0;
  std::string label;
  if (!Enter(answer, "100", stored, label)) return 0;

  // The recompute reads the label back and keeps what it shows: at most 15 significant
  // digits, so a longer typed number is held as the label writes it. From then on label and
  // value agree: the value read writes the same label again.
  ormelage::ResetFloatingPointFaults();
  const double reread = ormelage::StoreDouble(ormelage::ParseDecimal(label) / 100.0L);
  if (ormelage::FormatShortest(reread * 100.0L) != label) std::abort();
  if (std::fabs(reread - stored) > 1e-14 * std::fabs(stored)) std::abort();  // 15 digits of it
  stored = reread;

  // Opening the box again and giving the label back (Annuler, or OK without an edit) changes
  // nothing, whatever form the label is in.
  double again = 0;
  std::string relabel;
  if (!Enter(label, label, again, relabel)) std::abort();
  if (relabel != label || (again != stored && !(again == 0 && stored == 0))) std::abort();
  return 0;
}
