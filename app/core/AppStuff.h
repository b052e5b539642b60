#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class Cmd;
class QWidget;

// The application's entry points: its message boxes and failure reports, the guard of the
// shell's slots, the one door through which commands reach the application state, work handed to
// the user-interface thread, and the encoded settings files. User-interface thread, except
// RunOnUiThread.

// The program's message box (the installed IMessageBox) with an OK button, without icon
// (ShowMessage) or with the error icon (ShowError); a null caption means the application title.
// Nothing is shown while no message box is installed.
void ShowMessage(const QString& caption, const QString& text, QWidget* parent);
void ShowError(const QString& caption, const QString& text, QWidget* parent);
// The question box with "はい" and "いいえ"; true only for "はい" (false for "いいえ", the close box,
// and without a message box).
bool ShowConfirm(const QString& caption, const QString& text, QWidget* parent);
// ShowError without caption and parent of string 2516 "失敗しました。(%d, %d)" with the two codes.
void ShowFailedCode(int first, int second);

// Thrown by ReportFailureAndAbort: the current operation is abandoned without a further message.
// No std::exception, so that handlers of errors do not take it for one.
struct UserAbort {};

// Shows string 2516 with the two codes (and, when `detail` is not empty, a line break and the
// detail) in the standard box, then abandons the current operation: throws UserAbort.
[[noreturn]] void ReportFailureAndAbort(int first, int second, const QString& detail = QString());

// The guard of the shell's slots and command handlers: runs `work`; a UserAbort ends it silently,
// any other exception ends it with the error box (the exception's text, a recorded-data result's
// message), and the program goes on.
void GuardEntry(const std::function<void()>& work);

// Removes the profile section `subkey` of `parentKey` ("Settings") with everything below it, as a
// system error code: 0 removed; 1010 an empty name (nothing touched); 2 no such section (no
// message); 5 the profile could not be written, after a standard box captioned "Error" with the
// system's text of the error.
int DeleteRegistryKeyRecursive(const QString& parentKey, const QString& subkey);

// Hands the command to the application state: run when `doIt` is set, then recorded
// (AppModel::ExecuteCmd). SeriousError ("AppModel", 1) without an application state.
void ExecuteCmd(bool doIt, std::shared_ptr<Cmd> command);

// Runs `work` on the application's thread and returns when it has run: directly when called
// there (or without an application object), else as a blocking queued call, so `work` may refer to
// the caller's stack. An exception thrown by `work` is thrown again to the caller. The
// application's thread must keep its event loop running (never wait for the caller meanwhile).
void RunOnUiThread(std::function<void()> work);

// Reads a settings file (plain XML or encoded with the codec's two keys) into XML bytes: 0; -1 the
// file cannot be read (the system's reason in `reason`); -11, -12, -13, -14, -15 the codec's -1,
// -2, -3, -4, -9; -16 any other decoding failure (an empty file among them). Nothing is shown.
int ReadEncodedXmlFile(const QString& path, QByteArray& xml, QString* reason = nullptr);
// Encodes the bytes with the codec's two keys (always, plain XML included) and writes them through
// a temporary file renamed over `path`: 0; the encoder's failure (negative); -1 when writing
// failed, an existing file then left as it was.
int WriteEncodedXmlFile(const QByteArray& xml, const QString& path);
