// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/about_box.h"
#include "ui/dialogs/access_code.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/pump_curve/pump_curve_window.h"

namespace ormelage {

// The program's windows, made hidden in their fixed order (the main window first) and
// joined together: the pump curve follows every recompute of the main window while shown,
// and the teacher's commands ask for the code through the access-code dialog, against the
// setting found at `accessCode`.
class Windows {
 public:
  explicit Windows(AccessCodeLocations accessCode);
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  // Zooms both windows (one of kZoomSteps).
  void SetZoom(int percent);

  // Where the zoom is remembered, in the user's settings file.
  static constexpr const char* kZoomSettingKey = "Affichage/Zoom";

  TForm1 form1;
  TAboutBox aboutBox;
  TForm2 form2;
  TPasswordDlg passwordDlg;
  AccessCodeLock lock;
};

}  // namespace ormelage
