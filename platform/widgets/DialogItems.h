#pragma once

#include <QString>

class QWidget;

// Dialog controls carry their resource id as object name. The window text of the dialog's
// control with that id: an edit's, a combo box's shown text, a button's or a label's caption;
// empty when the dialog has no such control.
QString GetDlgItemString(const QWidget& dialog, int id);
