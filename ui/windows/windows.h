// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/access_code.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/exercise_commands/exercise_commands.h"
#include "ui/guide/guide_window.h"
#include "ui/main_window/main_window.h"
#include "ui/meter/meter_window.h"
#include "ui/preferences/preferences.h"
#include "ui/pump_curve/pump_curve_window.h"
#include "ui/zoom/dialog_zoom.h"

namespace ormelage {

// The program's windows, made hidden in their fixed order (the main window first) and
// joined together: the exercise commands join the main window's menus, the pump curve
// follows every recompute of the main window while shown, and the teacher's commands ask for the code through the
// access-code dialog, against the setting found at `accessCode`. The zoom is taken up from and remembered in
// `preferences`.
class Windows {
 public:
  Windows(AccessCodeLocations accessCode, Preferences preferences);
  ~Windows();
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  // Zooms both windows, the dialogs and the help (one of kZoomSteps).
  void SetZoom(int percent);

  DialogZoom dialogZoom;  // first: the dialogs made below are followed from their first showing
  TForm1 form1;
  ExerciseCommands& exercise;  // owned by form1
  TMeterWindow& meter;         // owned by form1
  TGuideDlg& guide;            // owned by form1
  TAboutBox aboutBox;
  TForm2 form2;
  TPasswordDlg passwordDlg;
  AccessCodeLock lock;
  Preferences preferences;
};

}  // namespace ormelage
