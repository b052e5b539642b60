#pragma once

#include "app/shell/DockPane.h"

// The docking pane of the axis-cursor value list.
class WndAxisCursor : public DockPane {
    Q_OBJECT

public:
    static constexpr int kPaneId = 490;

    explicit WndAxisCursor(QWidget* parent = nullptr);
    ~WndAxisCursor() override;
};
