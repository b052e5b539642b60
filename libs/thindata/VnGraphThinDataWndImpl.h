#pragma once

#include "VnGraphThinData.h"
#include "libs/thindata/ThinDataDlg.h"

#include <QPointer>
#include <QString>

namespace vnthin {

class VnGraphThinDataWndImpl final : public VnGraphThinDataWnd {
public:
    // A new object with its hidden dialog; null when `callbacks` is null or anything fails.
    // Looks for the satellite resources first while none are loaded.
    static VnGraphThinDataWndImpl* Create(QWidget* parent, VnGraphThinDataCallbacks* callbacks);

    // Destroys the dialog when it is top-level (created without a parent); a dialog with a
    // parent stays and goes with its parent.
    ~VnGraphThinDataWndImpl() override;

    QString GetTitle() const override { return m_title; }
    void Show() override;
    void Refresh() override;

    ThinDataDlg* Dialog() const { return m_dlg; }

private:
    VnGraphThinDataWndImpl() = default;

    QPointer<ThinDataDlg> m_dlg;  // null once the dialog is gone
    QString m_title;
    bool m_parentIsDesktop = false;
};

}  // namespace vnthin
