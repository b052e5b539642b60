#pragma once

#include "app/shell/DockPane.h"

// The docking pane of the channel table.
class WndChannel : public DockPane {
    Q_OBJECT

public:
    static constexpr int kPaneId = 489;

    explicit WndChannel(QWidget* parent = nullptr);
    ~WndChannel() override;
};
