#pragma once

#include <QDockWidget>

// What every docking pane of the main frame shares: its pane id (the object name "Pane<id>",
// under which the workspace saves it), its caption and small icon from the program's resources,
// the application's user-interface font, docking on any side.
class DockPane : public QDockWidget {
    Q_OBJECT

public:
    DockPane(int id, unsigned int captionId, unsigned int iconId, QWidget* parent);
    ~DockPane() override;

    int GetPaneId() const { return m_id; }

private:
    int m_id;
};
