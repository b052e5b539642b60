#pragma once

class QWidget;

// A modal window that the program's close cancels rather than waits for: cancelling it loses
// nothing (a progress window whose work stops where it is, keeping what it did). The close on a
// termination signal waits for every other modal window. The mark is a property of the window,
// so that it crosses from a window library to the program.
void SetCancelledByClose(QWidget& window);
bool IsCancelledByClose(const QWidget& window);
