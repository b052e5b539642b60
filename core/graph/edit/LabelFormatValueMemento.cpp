/*
 * Writes and reads a number label format's decimal places as the "decimal_places" value of element
 * "LabelFormatValue", and as a factory makes a fresh LabelFormatValue.
 */
#include "core/graph/edit/LabelFormatValueMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/LabelFormatValue.h"

namespace vngGraph {

LabelFormatValueMemento::LabelFormatValueMemento()
{
    // This is the only entry, so the base Upgrade is kept and loading refuses any other name or
    // version.
    AddVersionName(QStringLiteral("LabelFormatValue"), 0);
}

LabelFormatValueMemento::~LabelFormatValueMemento() = default;

void LabelFormatValueMemento::Save(XmlElement& element) const
{
    MementoVal<int>::Save(QStringLiteral("decimal_places"), element, decimalPlaces, "%d");
}

void LabelFormatValueMemento::Load(const XmlElement& element)
{
    MementoVal<int>::Load(decimalPlaces, element, QStringLiteral("decimal_places"));
}

std::shared_ptr<LabelFormat> LabelFormatValueMemento::Create() const
{
    return std::make_shared<LabelFormatValue>();
}

} // namespace vngGraph
