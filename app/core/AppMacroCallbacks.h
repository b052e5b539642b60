#pragma once

#include "VnGraphMacro.h"

#include <memory>
#include <vector>

class AppMacroCh;
class McrMacro;

// The program's side of a macro run: the engine calls it on the user-interface thread while a
// script runs. A run is one undo step: OnBeginMacro opens a McrMacro, SetCh and DeleteCh run
// their commands at once (so the script sees the change) and append them to it, and OnEndMacro
// records it when it holds anything. Outside a run (no current macro) SetCh and DeleteCh do
// nothing. Channel views live until the run ends.
class AppMacroCallbacks : public VnGraphMacroCallbacks {
public:
    AppMacroCallbacks();
    ~AppMacroCallbacks() override;

    AppMacroCallbacks(const AppMacroCallbacks&) = delete;
    AppMacroCallbacks& operator=(const AppMacroCallbacks&) = delete;

    // Drops the views of an earlier run; a new, empty macro becomes current.
    void OnBeginMacro() override;
    // Records the current macro as one undo step when it holds a command; then no macro is
    // current and the views are dropped.
    void OnEndMacro() override;
    int Alert(const QString& text) override;
    int Confirm(const QString& text) override;
    // The installed message box, owned by the dialog owner; a null or empty caption is the
    // application title, buttons outside 0 .. 2 are 0 (OK) and icons outside 1 .. 4 none. The
    // box's stop button answers kStopAnswer (also from Alert and Confirm).
    int MessageBox(const QString& text, const QString& caption, int buttons, int icon) override;
    // The application title, the version and language of the version text ("1.16.0 (JPN)") and
    // the display temperature unit ("celsius" or "fahrenheit").
    QString GetAppInfo() override;
    int GetChCount() override;
    VnGraphMacroCh* GetCh(int index) override;
    // Whether the channel table has the channel selected (the installed services' answer).
    bool IsChSelected(int index) override;
    // A new channel of the data, given the next default style and the data's kind, added and
    // moved to `index` when 0 <= index < the count before; shown in the data table too while the
    // layout's AddChWithList is on. 0.
    int SetCh(int index, const VnGraphMacroCh* channel) override;
    // Deletes the channel at the index (the axes that lose it take their automatic range).
    void DeleteCh(int index) override;

    // The current macro; null outside a run.
    const std::shared_ptr<McrMacro>& GetCurrentMacro() const { return m_macro; }

private:
    std::vector<std::shared_ptr<AppMacroCh>> m_views;
    std::shared_ptr<McrMacro> m_macro;
};
