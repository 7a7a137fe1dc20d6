// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows/windows.h"

#include "model/errors.h"
#include "ui/controls/form_label.h"
#include "ui/main_window/label_names.h"
#include "ui/meter/characteristic_dialog.h"
#include "ui/zoom/zoom.h"

#include <algorithm>

namespace ormelage {

Windows::Windows(AccessCodeLocations accessCode, Preferences preferences)
    : exercise(*new ExerciseCommands(form1)),
      meter(*new TMeterWindow(form1)),
      guide(*new TGuideDlg(form1, meter)),
      form2([this] { return form1.seam().LabelText(labels::kShutoffHead); },
            [this] { return form1.model().NetworkResistance; }),
      passwordDlg(&form1),
      lock(std::move(accessCode)),
      preferences(std::move(preferences)) {
  Form1 = &form1;
  AboutBox = &aboutBox;
  Form2 = &form2;
  PasswordDlg = &passwordDlg;
  form1.AttachPumpCurve([this] { return form2.isVisible(); }, [this] { form2.RepaintNow(); },
                        [this](bool shown) {
                          if (shown) {
                            form2.show();
                            form2.raise();
                          } else {
                            form2.hide();
                          }
                        });
  form1.AttachAccessCodePrompt([this] { return AskAccessCode(passwordDlg, lock); });
  exercise.AttachPreferences(this->preferences);
  // The meter's readings go on the report and into the work, and begin again with each
  // exercise opened.
  exercise.AttachMeter([this] { return meter.Notes(); },
                       [this](std::vector<MeterNote> notes) { meter.SetNotes(std::move(notes)); },
                       QStringList{TCharacteristicDlg::Rule()} + CharacteristicLines());

  // One zoom for both windows, remembered for the next run in the user's preferences.
  form1.AttachZoom([this](int percent) {
    SetZoom(percent);
    const QString failure = this->preferences.SetZoom(percent);
    if (!failure.isEmpty()) {
      throw Error(QStringLiteral("Le zoom ne peut pas être retenu dans %1 (%2) ; le fichier n'a pas été changé")
                      .arg(this->preferences.file(), failure)
                      .toStdString());
    }
  });
  // A zoom remembered from a larger screen is reduced to the largest that fits this one (and
  // remembered as it was, for that screen).
  const int remembered = this->preferences.Zoom();
  if (std::find(kZoomSteps.begin(), kZoomSteps.end(), remembered) != kZoomSteps.end()) {
    SetZoom(std::min(remembered, form1.LargestZoom()));
  }
}

void Windows::SetZoom(int percent) {
  form1.SetZoom(percent);
  form2.SetZoom(percent);
  dialogZoom.SetPercent(percent);
}

Windows::~Windows() {
  Form1 = nullptr;
  AboutBox = nullptr;
  Form2 = nullptr;
  PasswordDlg = nullptr;
}

}  // namespace ormelage
