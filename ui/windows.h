#pragma once

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/pump_curve/pump_curve_window.h"

namespace ormelage {

// The program's windows, made hidden in their fixed order (the main window first) and
// joined together: the pump curve follows every recompute of the main window while shown.
class Windows {
 public:
  Windows();
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  TForm1 form1;
  TAboutBox aboutBox;
  TForm2 form2;
  TPasswordDlg passwordDlg;
};

}  // namespace ormelage
