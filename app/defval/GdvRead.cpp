/*
 * Runs a reader's handlers over default-value text and converts key texts into numbers, alignment
 * bytes and padding quads.
 */
#include "app/defval/GdvRead.h"

#include "app/core/AppStuff.h"
#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/io/StringUtils.h"

#include <QStringList>

namespace vngGraph {

void ReadGdvText(vngApp::XmlReadHelper& reader, const QByteArray& text)
{
    // The tree is only scratch for the reader; what the handlers append is the result.
    XmlElement tree;
    const std::size_t length = qstrnlen(text.constData(), size_t(text.size()));
    if (const int code = reader.Read(text.constData(), length, tree); code != 0)
        ReportFailureAndAbort(code, 0);
}

int ReadGdvNumber(const XmlElement& element)
{
    unsigned int value = 0;
    element.GetValueUInt(value);
    return int(value);
}

namespace {

// The first of the flags lowest, lowest * 2, lowest * 4 that the bits hold; 0 when none.
unsigned int FirstFlag(unsigned int bits, unsigned int lowest)
{
    // Exactly three flags are tested. For bits 0x46 and lowest 0x10 it tests 0x10 and 0x20, then
    // returns 0x40.
    for (unsigned int flag = lowest; flag <= lowest * 4; flag <<= 1) {
        if ((bits & flag) != 0)
            return flag;
    }
    return 0;
}

} // namespace

int WriteGdvAlignment(BYTE alignment)
{
    // 0x46 is written 0x02 + 0x40 = 66.
    return int(FirstFlag(alignment, 0x01) + FirstFlag(alignment, 0x10));
}

BYTE ReadGdvAlignment(int value)
{
    const unsigned int bits = unsigned(value) & 0xFF;
    const unsigned int vertical = FirstFlag(bits, 0x01);
    const unsigned int horizontal = FirstFlag(bits, 0x10);
    // 0x104 keeps the low byte 0x04, which has no horizontal flag, so it reads as 0x04 + 0x10 =
    // 0x14.
    return BYTE((vertical != 0 ? vertical : 0x01) + (horizontal != 0 ? horizontal : 0x10));
}

} // namespace vngGraph

int GetGdvChildUInt(const XmlElement& element, const QString& name, int& value)
{
    const XmlElement* child = element.FindChild(name);
    unsigned int number = 0;
    if (child == nullptr || !child->GetValueUInt(number))
        return 0;
    value = int(number);
    return 1;
}

int ParseIntQuad(const XmlElement& element, int& first, int& second, int& third, int& fourth)
{
    if (element.text.isEmpty())
        return 0;
    const QStringList parts = SplitString(element.text, u",");
    // A count other than four, such as "1,2,3,4,5", returns 0 before any int is touched.
    if (parts.size() != 4)
        return 0;
    first = ParseCInt(parts[0]);
    second = ParseCInt(parts[1]);
    third = ParseCInt(parts[2]);
    fourth = ParseCInt(parts[3]);
    return 1;
}
