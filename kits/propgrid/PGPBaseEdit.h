#pragma once

// The in-place edits of the items: no context menu unless enabled, a white background (grey
// text for a read-only item), Up/Down through the item's options when asked, and corrective
// filtering of every text change with the item's balloon tips.

#include "kits/propgrid/PGPBase.h"

#include <QLineEdit>

namespace vngMFC {

class PGPString;
class PGPNumber;

class PGPBaseEdit : public QLineEdit {
    Q_OBJECT
public:
    PGPBaseEdit(PGPBase* owner, QWidget* parent);

    PGPBase* owner;
    int contextMenuEnabled = 0;
    int arrowKeysRotate = 0;
    // The tip shown last (enabled 0 when none has been shown).
    BalloonTip shownTip;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Runs on every text change.
    virtual void OnTextChanged();
    // Replaces the whole text as typing would (undo keeps the step).
    void ReplaceText(const QString& text);
    void ShowBalloonTip(const BalloonTip& tip);

private:
    bool m_filtering = false;
};

// The in-place edit of a row whose value is chosen elsewhere (a pop-up): read-only, showing the
// row's text, inside the value cell's rectangle.
PGPBaseEdit* CreateReadOnlyInPlaceEdit(PGPBase& item, CRect rect);

class PGPStringEdit : public PGPBaseEdit {
    Q_OBJECT
public:
    PGPStringEdit(PGPString* owner, QWidget* parent);
    PGPString* stringOwner;
};

// Digits only; a number above the owner's maximum becomes the maximum at once.
class PGPNumberEdit : public PGPBaseEdit {
    Q_OBJECT
public:
    PGPNumberEdit(PGPNumber* owner, QWidget* parent);
    PGPNumber* numberOwner;

protected:
    void OnTextChanged() override;
};

}  // namespace vngMFC
