#pragma once

// The print window's message box for its own failures: the program's message box layout with the
// error icon and an OK button, captioned with the application's name, owned by the window the
// failure happened in.

class QString;
class QWidget;

namespace vnPrint {

void ShowPrintError(QWidget* owner, const QString& text);

}  // namespace vnPrint
