#pragma once

#include "app/shell/ListPane.h"

class LCAxisCursor;

// The docking pane of the axis-cursor value list; the list is refilled whenever the pane shows.
class WndAxisCursor : public ListPane {
    Q_OBJECT

public:
    static constexpr int kPaneId = 490;

    explicit WndAxisCursor(QWidget* parent = nullptr);
    ~WndAxisCursor() override;

    // Makes the list and loads its layout; false when the list could not be made.
    bool Create();
    LCAxisCursor& GetList() const { return *m_list; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    LCAxisCursor* m_list;
};
