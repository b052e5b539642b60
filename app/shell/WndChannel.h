#pragma once

#include "app/shell/ListPane.h"

class LCChTable;

// The docking pane of the channel table.
class WndChannel : public ListPane {
    Q_OBJECT

public:
    static constexpr int kPaneId = 489;

    explicit WndChannel(QWidget* parent = nullptr);
    ~WndChannel() override;

    // Makes the table and loads its layout; false when the table could not be made.
    bool Create();
    LCChTable& GetList() const { return *m_list; }

private:
    LCChTable* m_list;
};
