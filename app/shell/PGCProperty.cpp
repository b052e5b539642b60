/*
 * Gives each property-pane grid a one-time window set-up, plus the row writers behind FillRow and
 * FillColorRow. A common value is set as the row's value, while a difference puts the row into
 * valueState 2, the mixed state. Both paths accept the value without a modified mark.
 */
#include "app/shell/PGCProperty.h"

#include "kits/propgrid/PGPBase.h"
#include "kits/propgrid/PGPColor.h"

PGCProperty::PGCProperty(QWidget* parent) : vngMFC::PGCBase(parent)
{
}

bool PGCProperty::MakeWindow(QWidget* parent)
{
    // A second call changes nothing and returns false, so callers add rows only once.
    if (m_made)
        return false;
    m_made = true;
    setParent(parent);
    setGeometry(0, 0, 1, 1);
    EnableHeaderCtrl(false, QStringLiteral("Property"), QStringLiteral("Value"));
    EnableDescriptionArea(false);
    SetVSDotNetLook();
    show();
    return true;
}

vngMFC::PGPColor* PGCProperty::WithoutAutomaticColor(vngMFC::PGPColor* row)
{
    // CLR_NONE is given with an empty label, and the label text is then cleared as well.
    row->EnableAutomaticButton(QString(), CLR_NONE, false);
    row->automaticLabel.clear();
    return row;
}

void PGCProperty::SetCommon(vngMFC::PGPBase& row, const QVariant& value)
{
    row.SetValue(value);
    row.AcceptValue(false);
}

void PGCProperty::SetMixed(vngMFC::PGPBase& row)
{
    row.valueState = 2;
    row.AcceptValue(false);
}

void PGCProperty::SetCommonColor(vngMFC::PGPColor& row, COLORREF color)
{
    row.SetColor(color);
    row.AcceptValue(false);
}

void PGCProperty::SetMixedColor(vngMFC::PGPColor& row)
{
    row.valueState = 2;
    row.AcceptValue(false);
}
