/*
 * Text rows: FilterInputText corrects typed text and picks at most one tip, TextToVar trims the
 * text and commits it, and CreateInPlaceEdit opens the string edit. Each of the four tips is built
 * from its key texts.
 */
#include "kits/propgrid/PGPString.h"

#include "kits/propgrid/PGPBaseEdit.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

namespace vngMFC {

namespace {

BalloonTip Tip(const char* title, const char* message)
{
    // Each tip starts enabled, with the key texts as its title and message.
    return BalloonTip{1, QString::fromLatin1(title), QString::fromLatin1(message), 3};
}

}  // namespace

PGPString::PGPString(const QString& name, const QString& value, const QString& description, quintptr data)
    : PGPBase(name, QVariant(value), description, data),
      tipEmpty(Tip("m_BalloonTipEmpty.m_Title", "m_BalloonTipEmpty.m_Message")),
      tipLimitText(Tip("m_BalloonTipLimitText.m_Title", "m_BalloonTipLimitText.m_Message")),
      tipDisallowText(Tip("m_BalloonTipDisallowText.m_Title", "m_BalloonTipDisallowText.m_Message")),
      tipMultiChar(Tip("m_BalloonTipMultiChar.m_Title", "m_BalloonTipMultiChar.m_Message"))
{
}

bool PGPString::FilterInputText(QString& text, BalloonTip& tip)
{
    // The tip is disabled first, so when nothing needs correcting no tip is shown. choose keeps
    // the first enabled candidate, which makes the order of the checks the priority: disallowed,
    // length, width, empty.
    tip.enabled = 0;
    bool changed = false;
    const auto choose = [&tip](const BalloonTip& candidate) {
        if (candidate.enabled && !tip.enabled)
            tip = candidate;
    };
    if (!disallowedChars.isEmpty()) {
        QString kept;
        for (QChar c : text)
            if (!disallowedChars.contains(c))
                kept += c;
        if (kept.size() != text.size()) {
            text = kept;
            changed = true;
            choose(tipDisallowText);
        }
    }
    // For example, a maxLength of 5 turns "abcdefg" into "abcde" and reports the length tip.
    if (maxLength > 0 && text.size() > maxLength) {
        text.truncate(maxLength);
        changed = true;
        choose(tipLimitText);
    }
    if (!allowMultiByte && !text.isEmpty()) {
        QString kept;
        for (QChar c : text)
            if (IsHalfWidth(c))
                kept += c;
        if (kept.size() != text.size()) {
            text = kept;
            changed = true;
            choose(tipMultiChar);
        }
    }
    // An empty text only sets a tip; it does not count as a change.
    if (!allowEmpty && text.isEmpty())
        choose(tipEmpty);
    return changed;
}

QLineEdit* PGPString::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    auto* edit = new PGPStringEdit(this, m_pWndList->viewport());
    edit->setGeometry(rect.left + 2, rect.top, RectWidth(rect) - 2, RectHeight(rect) - 1);
    edit->setReadOnly(!m_bEnabled || readOnly);
    defaultFormat = true;
    return edit;
}

bool PGPString::TextToVar(const QString& text)
{
    QString value = text;
    if (!trimChars.isEmpty()) {
        qsizetype first = 0;
        qsizetype last = value.size();
        // For example, trimChars " ." turns " .ab. " into "ab".
        while (first < last && trimChars.contains(value[first]))
            ++first;
        while (last > first && trimChars.contains(value[last - 1]))
            --last;
        value = value.mid(first, last - first);
    }
    // An empty result that is not allowed returns true without being stored, so the old value
    // stays.
    if (value.isEmpty() && !allowEmpty)
        return true;
    return PGPBase::TextToVar(value);
}

}  // namespace vngMFC
