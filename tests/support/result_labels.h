#pragma once

#include <QStringList>

namespace ormelage::testing {

// The nineteen result labels of the main window, in the order the display writes them.
inline const QStringList kResultLabels{"debit0",    "debit1",    "debit2",    "debit3",    "debit4",
                                       "debit5",    "Pourcent1", "Pourcent2", "Pourcent3", "Pourcent4",
                                       "Pourcent5", "E_Ti1",     "E_Ti2",     "E_Ti3",     "E_Ti4",
                                       "E_Ti5",     "HMnul",     "Hmreelle",  "PuissancePompe"};

}  // namespace ormelage::testing
