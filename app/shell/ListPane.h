#pragma once

#include "app/shell/DockPane.h"

class VngListCtrl;

// A docking pane whose only child is a list that keeps its column layout in the profile: the
// layout is loaded once the list is in the pane and saved when the pane goes.
class ListPane : public DockPane {
    Q_OBJECT

public:
    // SaveColumnState.
    ~ListPane() override;

    // Keeps the list's column layout in the profile; nothing before a list is hosted.
    void SaveColumnState();

protected:
    ListPane(int id, unsigned int captionId, unsigned int iconId, QWidget* parent);

    // Puts the list into the pane and loads its layout; false, with nothing done, when the list
    // was not made (`made` false).
    bool HostList(VngListCtrl* list, bool made);

private:
    VngListCtrl* m_list = nullptr;  // owned by the pane once hosted
};
