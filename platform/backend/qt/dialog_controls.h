// The Qt widget for one control of a dialog template, and the control's text both ways. Texts
// are UTF-8, as everywhere in this backend; a multi-line edit's lines end in CR LF on our side.
#pragma once

#include <string>

#include "platform/wintypes/dialog_template.h"

class QWidget;

namespace qtbackend {

// Null for a class the templates do not use.
QWidget *MakeControl(const platform::DialogControlTemplate &control, QWidget *dialog);

// A label's or a button's text, a group frame's title or an edit field's contents. An edit
// shows its text from the start (a multi-line one scrolled to the top); no change is reported.
void SetControlText(QWidget *control, const std::string &text);

// A label whose text does not fit its rectangle in the dialog's font (a font wider for its size
// than the one the template was laid out for) is given a smaller size of it, so that nothing is
// cut off. Called once the label is placed, and again when its text changes.
void FitLabelText(QWidget *control);

// The whole text of an edit field.
std::string EditText(const QWidget *control);

} // namespace qtbackend
