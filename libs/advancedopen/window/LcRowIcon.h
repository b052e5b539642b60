#pragma once

#include "libs/advancedopen/window/LcBase.h"

#include <QIcon>

#include <array>
#include <map>

namespace vnadvopen {

// A result list whose rows carry a download mark in column 0: blank (580) from a row's insertion,
// a check (579) or a cross (577) once its download is done. The mark follows the row's data word,
// so sorting keeps it with its row.
class LcRowIcon : public LcBase {
    Q_OBJECT
public:
    enum RowIcon { IconBlank = 0, IconCheck = 1, IconFailed = 2 };

    using LcBase::LcBase;

    // Loads the three marks; 0 when one is missing.
    int InitRowIcons();
    // State 1 the check, 2 the cross, anything else the blank mark; only the picture changes.
    void SetRowIcon(int row, int state);
    RowIcon GetRowIcon(int row) const;
    // Every row blank again (the rows are rebuilt).
    void ClearRowIcons() { m_marks.clear(); }

protected:
    QIcon OnGetItemImage(int item, int subItem) const override;

private:
    std::array<QIcon, 3> m_icons;
    std::map<quintptr, RowIcon> m_marks;  // by the row's data word; blank when missing
};

}  // namespace vnadvopen
