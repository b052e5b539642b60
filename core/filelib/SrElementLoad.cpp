/*
 * Accepts the first XML element with its own name, notes whether its text was empty, and lets the
 * subclass keep either the text or its integer reading.
 */
#include "core/filelib/SrElementLoad.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"

namespace VnGraphFileLib {

bool SrElementLoadOnce::TryLoad(const XmlElement& element)
{
    if (loaded_ || element.name != name_)
        return false;
    empty_ = element.text.isEmpty();
    Load(element);
    // This is set only after Load returns, so a Load that throws leaves the reader able to accept
    // a later element.
    loaded_ = true;
    return true;
}

void SrElementLoadStr::Load(const XmlElement& element)
{
    value = element.text;
}

void SrElementLoadInt::Load(const XmlElement& element)
{
    value = ParseCInt(element.text);
}

} // namespace VnGraphFileLib
