#pragma once

#include <QDockWidget>

// What every docking pane of the main frame shares: its pane id (the object name "Pane<id>",
// under which the workspace saves it), its caption and small icon from the program's resources,
// the application's user-interface font, docking on any side.
//
// A floating pane is a window of its own that names the main window as its transient parent. One
// shown before the main window (as the restored workspace shows it at the start) is kept below the
// main window by window managers: until the main window shows, a floating pane asked to show
// waits, at the place it was given, and shows right after it.
class DockPane : public QDockWidget {
    Q_OBJECT

public:
    DockPane(int id, unsigned int captionId, unsigned int iconId, QWidget* parent);
    ~DockPane() override;

    int GetPaneId() const { return m_id; }

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_id;
    // Asked to show while floating before the main window showed; shows after it.
    bool m_waitsForFrame = false;
};
