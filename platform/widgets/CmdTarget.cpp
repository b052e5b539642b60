/*
 * Applies a target's menu-item updates to the QAction behind a CCmdUI; each setter does nothing
 * when the item has no action. CCmdTarget's defaults handle nothing.
 */
#include "platform/widgets/CmdTarget.h"

#include <QAction>

void CCmdUI::Enable(bool on)
{
    if (m_pAction)
        m_pAction->setEnabled(on);
}

void CCmdUI::SetCheck(int check)
{
    if (!m_pAction)
        return;
    // Made checkable first, because setChecked has no effect on an action that is not checkable.
    m_pAction->setCheckable(true);
    m_pAction->setChecked(check != 0);
}

void CCmdUI::SetText(const QString& text)
{
    if (m_pAction)
        m_pAction->setText(text);
}

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    if (!target)
        return;
    // The target's own update wins; the disable fallback applies only when OnUpdateCmdUI returns
    // false.
    if (target->OnUpdateCmdUI(*this))
        return;
    if (disableIfNoHandler && !target->HasCommandHandler(m_nID))
        Enable(false);
}

bool CCmdTarget::OnCommand(unsigned int)
{
    return false;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI&)
{
    return false;
}

bool CCmdTarget::HasCommandHandler(unsigned int) const
{
    return false;
}

void CCmdTarget::OnInitMenuPopup(QMenu*)
{
}
