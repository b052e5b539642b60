#pragma once

#include "kits/propgrid/PGPBase.h"

#include <utility>
#include <vector>

namespace vngMFC {

// An integer chosen from (text, value) pairs; the row shows the text of the first pair with the
// value (empty when none), and choosing a text sets its value.
class PGPDropDownList : public PGPBase {
public:
    using Options = std::vector<std::pair<QString, int>>;

    PGPDropDownList(const QString& name, const QString& description = QString(), quintptr data = 0);

    // Replaces the pairs and the grid's option texts.
    void SetOptions(const Options& options);
    const Options& GetOptions() const { return m_options; }

    void GetValueText(QString& text) override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    bool TextToVar(const QString& text) override;

protected:
    Options m_options;
};

// 1 or 0 shown as "True" and "False".
class PGPBool : public PGPDropDownList {
public:
    PGPBool(const QString& name, bool value = false, const QString& description = QString(), quintptr data = 0);

    void SetValue(const QVariant& value) override;
};

// 0 regular, 1 italic, 2 bold, 3 bold italic, named by styleNames.
class PGPFontStyle : public PGPDropDownList {
public:
    PGPFontStyle(const QString& name, const QString& description = QString(), quintptr data = 0);

    // The names the program sets from its texts at start-up.
    static QString styleNames[4];
};

}  // namespace vngMFC
