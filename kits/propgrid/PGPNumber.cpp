/*
 * Integer rows: PGPNumber turns incoming variants into an int, opens a digit edit and turns
 * committed text into a value no lower than its minimum. PGPFontSize adds the common sizes as
 * options and clamps to 1 to 120.
 */
#include "kits/propgrid/PGPNumber.h"

#include "kits/propgrid/PGPBaseEdit.h"
#include "core/base/TextConv.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <algorithm>
#include <climits>

namespace vngMFC {

PGPNumber::PGPNumber(const QString& name, int value, const QString& description, quintptr data)
    : PGPBase(name, QVariant(value), description, data)
{
    m_nMinValue = INT_MIN;
    m_nMaxValue = INT_MAX;
}

void PGPNumber::SetValue(const QVariant& value)
{
    // Narrow types keep only their unsigned low bits, so a short of -1 becomes 65535 and a char of
    // -1 becomes 255; other types pass on unchanged.
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
        PGPBase::SetValue(int(std::uint16_t(value.toUInt())));
        return;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        PGPBase::SetValue(int(std::uint8_t(value.toUInt())));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
        PGPBase::SetValue(int(std::uint32_t(value.toLongLong())));
        return;
    default:
        PGPBase::SetValue(value);
        return;
    }
}

QLineEdit* PGPNumber::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    auto* edit = new PGPNumberEdit(this, m_pWndList->viewport());
    edit->setGeometry(rect.left + 2, rect.top, RectWidth(rect) - 2, RectHeight(rect) - 1);
    // A disabled or read-only row still opens the edit, but the edit does not accept typing.
    edit->setReadOnly(!m_bEnabled || readOnly);
    defaultFormat = true;
    return edit;
}

bool PGPNumber::TextToVar(const QString& text)
{
    if (text.isEmpty())
        return false;
    // Only the minimum is applied here: with a minimum of 1, "0" commits 1.
    m_varValue = std::max(ParseCInt(text), m_nMinValue);
    return true;
}

PGPFontSize::PGPFontSize(const QString& name, const QString& description, quintptr data)
    : PGPNumber(name, 12, description, data)
{
    for (int size : {8, 9, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 44, 48, 54, 60, 66, 72, 80, 88, 96})
        AddOption(FormatText(u"%d", size));
    m_nMinValue = 1;
    m_nMaxValue = 120;
}

bool PGPFontSize::TextToVar(const QString& text)
{
    if (text.isEmpty())
        return true;
    // For example, "200" commits 120 and "0" commits 1, while an empty text returns true and
    // leaves the value untouched.
    m_varValue = std::clamp(ParseCInt(text), 1, 120);
    return true;
}

}  // namespace vngMFC
