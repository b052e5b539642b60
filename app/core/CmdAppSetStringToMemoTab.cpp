/*
 * Puts a memo into the memo pane through the application services. Prepare records the pane's
 * state and which of the two cases applies. Execute and Undo then act only on those two flags, so
 * without Prepare both flags stay 0 and neither does anything. Undo restores what Prepare saved:
 * the main memo's label, text and read-only state, or the tab that was active.
 */
#include "app/core/CmdAppSetStringToMemoTab.h"

#include "app/core/IAppServices.h"
#include "core/base/SeriousError.h"

CmdAppSetStringToMemoTab::CmdAppSetStringToMemoTab(const QString& label, const QString& text)
    : Cmd(QStringLiteral("CmdAppSetStringToMemoTab")), m_memoPane(GetAppServices()), m_label(label), m_text(text)
{
    if (m_memoPane == nullptr || !m_memoPane->HasMemoPane())
        throw SeriousError("Cmd\\CmdAppSetStringToMemoTab", 21);
}

CmdAppSetStringToMemoTab::~CmdAppSetStringToMemoTab() = default;

void CmdAppSetStringToMemoTab::Prepare()
{
    m_mainWasReadOnly = m_memoPane->IsMainMemoReadOnly() ? 1 : 0;
    m_savedActiveTab = m_memoPane->GetActiveTab();
    m_savedLabel = m_memoPane->GetMainMemoLabel();
    m_savedText = m_memoPane->GetMainMemoText();
    m_addTab = m_memoPane->HasTab(m_label, m_text) ? 0 : 1;
}

void CmdAppSetStringToMemoTab::Execute()
{
    if (m_mainWasReadOnly != 0) {
        m_memoPane->SetMainMemoLabel(m_label);
        m_memoPane->SetMainMemoText(m_text);
        m_memoPane->SetMainMemoReadOnly(false);
    } else if (m_addTab != 0) {
        m_memoPane->AddTab(m_label, m_text);
    }
}

void CmdAppSetStringToMemoTab::Undo()
{
    if (m_mainWasReadOnly != 0) {
        m_memoPane->SetMainMemoLabel(m_savedLabel);
        m_memoPane->SetMainMemoText(m_savedText);
        m_memoPane->SetMainMemoReadOnly(true);
    } else if (m_addTab != 0) {
        m_memoPane->SetActiveTab(m_savedActiveTab);
        const int index = m_memoPane->FindTabIndex(m_label, m_text);
        // Only an index above 0 is removed, so the tab at index 0 is always left in place.
        if (index > 0)
            m_memoPane->RemoveTab(index);
    }
}
