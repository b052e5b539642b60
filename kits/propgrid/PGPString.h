#pragma once

#include "kits/propgrid/PGPBase.h"

namespace vngMFC {

// A text row with corrective typing: disallowed characters removed, the length cut, only
// half-width characters kept when asked, and a tip for an empty text.
class PGPString : public PGPBase {
public:
    PGPString(const QString& name, const QString& value = QString(), const QString& description = QString(),
              quintptr data = 0);

    int allowEmpty = 1;
    int allowMultiByte = 1;
    int maxLength = 0;  // 0: no limit
    QString trimChars;
    QString disallowedChars;
    BalloonTip tipEmpty;
    BalloonTip tipLimitText;
    BalloonTip tipDisallowText;
    BalloonTip tipMultiChar;

    bool FilterInputText(QString& text, BalloonTip& tip) override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    bool TextToVar(const QString& text) override;
};

}  // namespace vngMFC
