// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace ormelage {

// Makes the program readable by screen readers: our own spinners and labels get accessible
// interfaces (a spinner's value is what its label shows, and it can be stepped; a label's
// name is its live text), installed once for the whole application.
void InstallAccessibleInterfaces();

// French accessible names and descriptions for every control of the exercise window (found
// by their object names), and a
// tab order that goes through the valves from the pump outward, the room temperatures (to
// type the desired flows), the resistance spinners and the pump controls.
void DescribeForAccessibility(QWidget& form);

}  // namespace ormelage
