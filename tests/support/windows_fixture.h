// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "settings/access_code.h"
#include "ui/controls/form_label.h"
#include "ui/controls/up_down.h"
#include "ui/windows/windows.h"

namespace ormelage::testing {

// All the program's windows, the main one shown and initialised, with the access code
// "vorpik" stored at the cheapest hashing cost so that tests stay fast.
class WindowsFixture {
 public:
  WindowsFixture() {
    const QString ini = settingsDir.filePath("ormelage.ini");
    {
      QSettings settings(ini, QSettings::IniFormat);
      settings.setValue(kAccessCodeSettingKey, QString::fromStdString(HashAccessCode("vorpik", HashCost::Minimum)));
    }
    windows = std::make_unique<Windows>(AccessCodeLocations{{}, ini, {}},
                                        Preferences(settingsDir.filePath("preferences.ini"), ini));
    windows->form1.show();
  }

  TForm1& form() { return windows->form1; }
  QString Text(const QString& name) { return form().findChild<FormLabel*>(name)->text(); }
  UpDown* Spinner(const QString& name) { return form().findChild<UpDown*>(name); }
  QAction* Entry(const char* name) { return form().findChild<QAction*>(name); }

  QTemporaryDir settingsDir;
  std::unique_ptr<Windows> windows;
};

}  // namespace ormelage::testing
