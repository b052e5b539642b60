/*
 * Builds the advanced-open window over a FakeHost whose profile, favorite, database, keywords and
 * hub state paths all lie in a fresh temporary folder, then reaches into it for the Log Hub tab,
 * the hub main window and the tab's list control. Tests must call Create before using any page
 * pointer, since each one stays null until then. The destructor passes wnd to DeleteWnd even when
 * Create was never called. Server, Shared and Plain build and convert server records. Saved reads
 * the state file back through HubSerialize::Load, so a test can compare it with what the pages
 * wrote.
 */
#pragma once

// The advanced-open window of a host whose Log Hub state file lies in a test folder, with its
// Log Hub pages at hand, and server records for the tests of those pages.

#include "AdvOpenTestSupport.h"

#include "libs/advancedopen/loghub/HubMainWnd.h"
#include "libs/advancedopen/loghub/HubSerialize.h"
#include "libs/advancedopen/loghub/HubTab.h"
#include "libs/advancedopen/loghub/HubTabLc.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace aotest {

using vnadvopen::LogHubInfo;
using vnadvopen::LogHubInfos;
using vnadvopen::LogHubInfoPtr;

// The parameter order differs from the aggregate's, where unknown comes first, so Server(addr,
// port) gives an unknown server with an empty name and version 0.0.0.
inline LogHubInfo Server(const QString& addr, int port, const QString& name = QString(), bool unknown = true,
                  std::uint8_t major = 0, std::uint8_t minor = 0, std::uint8_t revision = 0)
{
    return LogHubInfo{unknown, name, addr, port, major, minor, revision};
}

// Each entry gets its own heap copy, so changes made through the list do not reach the input
// vector.
inline LogHubInfos Shared(const std::vector<LogHubInfo>& servers)
{
    LogHubInfos shared;
    for (const LogHubInfo& server : servers)
        shared.push_back(std::make_shared<LogHubInfo>(server));
    return shared;
}

// Every pointer in the list is dereferenced to copy its value, so the list must hold no null
// entries.
inline std::vector<LogHubInfo> Plain(const LogHubInfos& servers)
{
    std::vector<LogHubInfo> plain;
    for (const LogHubInfoPtr& server : servers)
        plain.push_back(*server);
    return plain;
}

// The window of a host whose Log Hub state file lies in a test folder.
class LogHubPages : public ::testing::Test {
protected:
    LogHubPages()
    {
        // All five paths sit inside dir, so each test starts without state files and the files go
        // away with the temporary folder.
        host.profilePath = dir.filePath(QStringLiteral("AdvancedOpen.profile"));
        host.favoritePath = dir.filePath(QStringLiteral("AdvancedOpen.favorite"));
        host.databasePath = dir.filePath(QStringLiteral("AdvancedOpen.db3"));
        host.keywordsPath = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
        host.hubStatePath = dir.filePath(QStringLiteral("AdvancedOpen.hub"));
    }
    ~LogHubPages() override { vnadvopen::VnGraphAdvancedOpenWndImpl::DeleteWnd(wnd); }

    void Create()
    {
        // A failed ASSERT here returns only from Create, and the page pointers after it keep their
        // null values.
        wnd = vnadvopen::VnGraphAdvancedOpenWndImpl::CreateWnd(nullptr, &host);
        ASSERT_NE(wnd, nullptr);
        // The downcast relies on CreateWnd returning a VnGraphAdvancedOpenWndImpl.
        dialog = static_cast<vnadvopen::VnGraphAdvancedOpenWndImpl*>(wnd)->GetDialog();
        tab = dialog->GetHubTab();
        main = dialog->GetHubMain();
        ASSERT_TRUE(tab && main);
        list = tab->List();
    }
    // The servers of the state file now; {} without one.
    std::vector<LogHubInfo> Saved() const
    {
        LogHubInfos servers;
        vnadvopen::HubSerialize::Load(host.hubStatePath, servers);
        return Plain(servers);
    }
    std::vector<QString> Texts(int column) const
    {
        std::vector<QString> texts;
        // Reads the rows in the list control's current order, so the result follows what the page
        // displays.
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        return texts;
    }
    void Select(int row)
    {
        // Row -1 clears the selected bit first, then the given row is both selected and focused;
        // the masks limit each change to those bits.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    QTemporaryDir dir;
    FakeHost host;
    VnGraphAdvancedOpenWnd* wnd = nullptr;
    vnadvopen::DlgAdvOpen* dialog = nullptr;
    vnadvopen::HubTab* tab = nullptr;
    vnadvopen::HubMainWnd* main = nullptr;
    vnadvopen::HubTabLc* list = nullptr;
};

}  // namespace aotest
