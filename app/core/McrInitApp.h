#pragma once

#include "app/core/Mcr.h"

// Empties the application for a new document: no channels, an empty history, a cleared graph in
// the current theme whose time axes decide their range as new ones do (their look kept), fresh
// channel styles, the property window closed and the memo emptied; then refreshes every pane. It
// has no sub-commands, so the history never keeps it.
class McrInitApp : public Mcr {
public:
    McrInitApp();
    ~McrInitApp() override;

    void Execute() override;
    // SeriousError ("Cmd\McrInitApp", 60): the reset cannot be undone.
    void Undo() override;
};
