/*
 * Builds the program's windows and joins them: the pump curve window reads the main window's HMnul
 * label and the model's network resistance, and the global pointers name the members until the
 * destructor clears them.
 */
#include "ui/windows.h"

#include "ui/main_window/form_label.h"

namespace ormelage {

Windows::Windows()
    : form2([this] { return form1.findChild<FormLabel*>(QStringLiteral("HMnul"))->text().toStdString(); },
            [this] { return form1.model().NetworkResistance; }),
      passwordDlg(&form1) {
  Form1 = &form1;
  AboutBox = &aboutBox;
  Form2 = &form2;
  PasswordDlg = &passwordDlg;
  form1.AttachPumpCurve([this] { return form2.isVisible(); }, [this] { form2.RepaintNow(); });
}

Windows::~Windows() {
  Form1 = nullptr;
  AboutBox = nullptr;
  Form2 = nullptr;
  PasswordDlg = nullptr;
}

}  // namespace ormelage
