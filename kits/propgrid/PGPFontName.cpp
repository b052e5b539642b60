/*
 * Fills the list with the installed families, skipping names that start with '@' or have 32 or
 * more characters; the first kept family becomes both the current and the original value, and with
 * none the value stays an empty string.
 */
#include "kits/propgrid/PGPFontName.h"

#include <QFontDatabase>

namespace vngMFC {

PGPFontName::PGPFontName(const QString& name, const QString& description, quintptr data)
    : PGPBase(name, QVariant(QString()), description, data)
{
    AllowEdit(false);
    for (const QString& family : QFontDatabase::families()) {
        if (family.startsWith(QLatin1Char('@')) || family.size() >= 32)
            continue;
        AddOption(family, true);
    }
    if (GetOptionCount() > 0)
        m_varValue = m_varValueOrig = GetOption(0);
}

}  // namespace vngMFC
