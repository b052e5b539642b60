#pragma once

// A text item whose button opens a multi-line editor under it (dialog 527). Typing into the grid
// works as for any text item. Characters that XML 1.0 cannot carry (C0 controls other than tab,
// line feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates) are dropped from typed and
// pasted text, in the grid and in the editor, so that the text always reaches the document.
// Line breaks of the editor are carriage return and line feed.

#include "kits/propgrid/PGPString.h"
#include "libs/defval/PGPPicturePopups.h"

class PlainTextField;

namespace vndefval {

class PGPStringMultiLine;

// The editor pop-up: the text in the grid's font, the item's input filter and balloon tips while
// typing; Return breaks the line, losing activation ends it with OK, Escape without change.
class PGPStringMultiLinePopup : public DlgPopupMenu {
    Q_OBJECT
public:
    static constexpr int IdEdit = 385;

    PGPStringMultiLinePopup(QWidget* parent, PGPStringMultiLine& item, const QString& text);

    // The edited text, line breaks as CR LF.
    QString Text() const;
    // Whether OK ended it with a text other than the starting one.
    bool IsChanged() const { return m_changed; }
    PlainTextField* Editor() const { return m_edit; }

protected:
    bool CommitOnDeactivate() const override { return true; }
    void done(int result) override;

private:
    void OnTextChanged();

    PGPStringMultiLine& m_item;
    PlainTextField* m_edit;
    QString m_start;
    bool m_changed = false;
    bool m_filtering = false;
};

class PGPStringMultiLine : public vngMFC::PGPString {
public:
    PGPStringMultiLine(const QString& name, const QString& value, const QString& description, quintptr data);

    void OnDrawButton(CDC* dc, CRect rect) override;
    // Opens the editor (nothing when read-only); after OK with another text the value becomes it,
    // unless it is empty and the item refuses empty texts, and the grid is told at once.
    void OnClickButton(QPoint pt) override;
    bool FilterInputText(QString& text, vngMFC::BalloonTip& tip) override;
    // False for a text that leaves the value as it was (an empty text refused, or one trimmed to
    // the value): the grid then reports no change.
    bool TextToVar(const QString& text) override;
};

// Drops the characters that XML 1.0 cannot carry; true when it dropped any.
bool DropNonXmlCharacters(QString& text);

}  // namespace vndefval
