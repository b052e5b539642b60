/*
 * Drop-down rows whose value is an int picked by its text: PGPDropDownList keeps (text, value)
 * pairs, shows the text of the current value and maps a chosen text back to its value, while
 * PGPBool and PGPFontStyle only fill in fixed pairs. The in-place edit is read-only, so the value
 * changes only through the option list.
 */
#include "kits/propgrid/PGPDropDownList.h"

#include "kits/propgrid/PGPBaseEdit.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

namespace vngMFC {

// These are keys until the program replaces them, and PGPFontStyle copies them when it is
// constructed.
QString PGPFontStyle::styleNames[4] = {QStringLiteral("m_name_standard"), QStringLiteral("m_name_italic"),
                                       QStringLiteral("m_name_bold"), QStringLiteral("m_name_italic_bold")};

PGPDropDownList::PGPDropDownList(const QString& name, const QString& description, quintptr data)
    : PGPBase(name, QVariant(0), description, data)
{
}

void PGPDropDownList::SetOptions(const Options& options)
{
    m_options = options;
    RemoveAllOptions();
    for (const auto& option : m_options)
        AddOption(option.first, false);
}

void PGPDropDownList::GetValueText(QString& text)
{
    // The first pair holding the value wins, and with no match the text is empty: value 2 among
    // True/False shows nothing.
    const int value = m_varValue.toInt();
    for (const auto& option : m_options)
        if (option.second == value) {
            text = option.first;
            return;
        }
    text.clear();
}

QLineEdit* PGPDropDownList::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    auto* edit = new PGPBaseEdit(this, m_pWndList->viewport());
    edit->setGeometry(rect.left + 2, rect.top, RectWidth(rect) - 2, RectHeight(rect) - 1);
    edit->setReadOnly(true);
    edit->setText(FormatProperty());
    defaultFormat = false;
    return edit;
}

// An unknown text leaves the value as it was and still returns true.
bool PGPDropDownList::TextToVar(const QString& text)
{
    for (const auto& option : m_options)
        if (option.first == text) {
            m_varValue = option.second;
            break;
        }
    return true;
}

PGPBool::PGPBool(const QString& name, bool value, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    SetOptions({{QStringLiteral("True"), 1}, {QStringLiteral("False"), 0}});
    // Current and original are set together, so a new row does not start out modified.
    m_varValue = m_varValueOrig = value ? 1 : 0;
}

void PGPBool::SetValue(const QVariant& value)
{
    // Any type other than Bool or Int, a string for example, gives 0 (False).
    int result = 0;
    if (value.typeId() == QMetaType::Bool)
        result = value.toBool() ? 1 : 0;  // a Boolean true is the value -1 of the system's variants
    else if (value.typeId() == QMetaType::Int)
        result = value.toInt() != 0 ? 1 : 0;
    PGPDropDownList::SetValue(result);
}

PGPFontStyle::PGPFontStyle(const QString& name, const QString& description, quintptr data)
    : PGPDropDownList(name, description, data)
{
    SetOptions({{styleNames[0], 0}, {styleNames[1], 1}, {styleNames[2], 2}, {styleNames[3], 3}});
}

}  // namespace vngMFC
