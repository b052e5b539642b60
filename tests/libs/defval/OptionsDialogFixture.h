#pragma once

// The options dialog in this process over a shown owner window, with a recording host.

#include "RecordingCallbacks.h"
#include "libs/defval/DlgDefValSetup.h"
#include "libs/defval/GDVTree.h"
#include "libs/defval/VnGraphDefValWndImpl.h"

#include <QWidget>

#include <gtest/gtest.h>

class OptionsDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner.resize(1000, 800);
        owner.show();
        window = vndefval::VnGraphDefValWndImpl::CreateWindow(&owner, &host);
        ASSERT_TRUE(window);
        dlg = static_cast<vndefval::VnGraphDefValWndImpl*>(window)->Dialog();
        ASSERT_TRUE(dlg);
    }
    void TearDown() override { vndefval::VnGraphDefValWndImpl::DeleteWindow(window); }

    // The tree item of the label (the first, searching the whole tree); null when none.
    QTreeWidgetItem* TreeItem(const QString& label) const
    {
        const auto found = dlg->Tree()->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    QWidget owner;
    RecordingCallbacks host;
    VnGraphDefValWnd* window = nullptr;
    vndefval::DlgDefValSetup* dlg = nullptr;
};
