// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace ormelage {

// A modal box centred on the screen asking for one line of text: the prompt above a field
// that holds the default text, all of it selected, at most 255 characters; "OK" (Enter)
// gives the field's text, "Annuler", Escape or the close box give the default unchanged.
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultText);

// The input box "Boite de saisie" for a number, and the typed text cleaned for reading.
std::string SanitizeNumberInput(const std::string& prompt, const std::string& defaultText);

}  // namespace ormelage
