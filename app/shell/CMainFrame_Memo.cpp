/*
 * Exposes the memo pane to the application's commands. Tab queries and edits, the active tab, and
 * the main memo's label, text and read-only state are all passed on to m_memoWnd or its main memo.
 * Only CommitMemo checks that the pane exists, so every other call needs the pane already made.
 */
#include "app/shell/CMainFrame.h"

#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/panes/EdMemo.h"
#include "app/panes/WndMemo.h"

#include <QTabWidget>

// The memo pane's operations of the application's commands.

bool CMainFrame::HasTab(const QString& label, const QString& text)
{
    return m_memoWnd->HasTab(label, text);
}

int CMainFrame::FindTabIndex(const QString& label, const QString& text)
{
    return m_memoWnd->FindTabIndex(label, text);
}

void CMainFrame::AddTab(const QString& label, const QString& text)
{
    m_memoWnd->OnAddMemoTab(label, text);
}

void CMainFrame::RemoveTab(int index)
{
    m_memoWnd->RemoveTab(index);
}

void CMainFrame::RemoveExtraTabs()
{
    m_memoWnd->RemoveExtraTabs();
}

void CMainFrame::MergeMemoTabs(const QString& docName)
{
    m_memoWnd->MergeTabs(docName);
}

int CMainFrame::GetActiveTab()
{
    // Read straight from the pane's tab control; SetActiveTab writes the same control, so its
    // index is the one this returns.
    return m_memoWnd->GetTabCtrl()->currentIndex();
}

void CMainFrame::SetActiveTab(int index)
{
    m_memoWnd->GetTabCtrl()->setCurrentIndex(index);
}

QString CMainFrame::GetMainMemoLabel()
{
    return m_memoWnd->GetMainMemo()->GetFullName();
}

void CMainFrame::SetMainMemoLabel(const QString& label)
{
    m_memoWnd->GetMainMemo()->SetFullName(label);
}

QString CMainFrame::GetMainMemoText()
{
    return m_memoWnd->GetMainMemo()->GetText();
}

void CMainFrame::SetMainMemoText(const QString& text)
{
    m_memoWnd->GetMainMemo()->SetText(text);
}

bool CMainFrame::IsMainMemoReadOnly()
{
    return m_memoWnd->GetMainMemo()->isReadOnly();
}

void CMainFrame::SetMainMemoReadOnly(bool readOnly)
{
    m_memoWnd->GetMainMemo()->setReadOnly(readOnly);
}

QString CMainFrame::GetMergedMemoText()
{
    return m_memoWnd->GetMergedText();
}

void CMainFrame::RefreshMemo()
{
    // An empty model makes the main memo read-only and a loaded one editable; with no model found
    // the state is left as it was.
    if (const AppModel* model = FindAppModel())
        SetMainMemoReadOnly(model->isEmpty != 0);
}

void CMainFrame::CommitMemo()
{
    if (m_memoWnd)
        GuardEntry([this] { m_memoWnd->GetMainMemo()->Commit(); });
}
