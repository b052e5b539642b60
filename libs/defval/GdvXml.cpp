/*
 * Reads and writes the text-valued elements of the default-value document. Numbers, four-field
 * quads and item values become child elements holding text. The readers look up a named child and
 * leave their outputs or items untouched when it is missing, or when the reading helpers report
 * failure. WriteGdvText makes the zero-terminated byte text handed to the host; WriteGdvRoot makes
 * the versioned root and BuildPageXmlText the unversioned path form.
 */
#include "libs/defval/GdvXml.h"

#include "core/base/TextConv.h"
#include "core/base/XmlElement.h"
#include "core/io/XmlLiteHelper.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/CMFCPropertyGridColorProperty.h"

#include <QStringList>

namespace vndefval {

namespace {

void AddText(const QString& name, const QString& text, XmlElement& parent)
{
    parent.AddChild(std::make_unique<XmlElement>(name, text));
}

int NumberOf(const XmlElement& element)
{
    // A child that does not read as unsigned gives 0, so GdvSetItemInt and GdvSetItemColor still
    // set their item.
    int value = 0;
    GdvReadUInt(element, value);
    return value;
}

}  // namespace

std::unique_ptr<XmlElement> WriteGdvRoot()
{
    auto root = std::make_unique<XmlElement>(QStringLiteral("GDV"));
    root->attributes[QStringLiteral("version")] = QStringLiteral("3");
    return root;
}

void GdvAddInt(const QString& name, const char16_t* format, XmlElement& parent, int value)
{
    // A null format falls back to plain "%d".
    AddText(name, FormatText(format ? format : u"%d", value), parent);
}

void GdvAddQuad(const QString& name, int left, int top, int right, int bottom, XmlElement& parent)
{
    AddText(name, FormatText(u"%d,%d,%d,%d", left, top, right, bottom), parent);
}

void GdvAddItemText(const CMFCPropertyGridProperty& item, XmlElement& parent, const QString& name)
{
    AddText(name, item.GetValue().toString(), parent);
}

bool GdvReadUInt(const XmlElement& element, int& out)
{
    unsigned int value = 0;
    if (!element.GetValueUInt(value))
        return false;
    // out is written only when the read succeeded.
    out = int(value);
    return true;
}

bool GdvReadChildUInt(int& out, const XmlElement& parent, const QString& name)
{
    const XmlElement* child = parent.FindChild(name);
    return child && GdvReadUInt(*child, out);
}

bool GdvParseQuad(int& left, int& top, int& right, int& bottom, const XmlElement& element)
{
    // An empty text fails here, since splitting it would give a single field.
    if (element.text.isEmpty())
        return false;
    const QStringList fields = element.text.split(u',');
    // Example: "1,2,3,4" gives four fields; "1,2,3" or "1,2,3,4,5" fails with the outputs
    // unchanged.
    if (fields.size() != 4)
        return false;
    left = ParseCInt(fields[0]);
    top = ParseCInt(fields[1]);
    right = ParseCInt(fields[2]);
    bottom = ParseCInt(fields[3]);
    return true;
}

bool GdvReadChildQuad(int& left, int& top, int& right, int& bottom, const XmlElement& parent, const QString& name)
{
    const XmlElement* child = parent.FindChild(name);
    return child && GdvParseQuad(left, top, right, bottom, *child);
}

void GdvSetItemText(CMFCPropertyGridProperty& item, const XmlElement& parent, const QString& name)
{
    // A missing child leaves the item as it is.
    if (const XmlElement* child = parent.FindChild(name))
        item.SetValue(child->text);
}

void GdvSetItemInt(CMFCPropertyGridProperty& item, const XmlElement& parent, const QString& name)
{
    if (const XmlElement* child = parent.FindChild(name))
        item.SetValue(NumberOf(*child));
}

void GdvSetItemColor(CMFCPropertyGridColorProperty& item, const XmlElement& parent, const QString& name)
{
    if (const XmlElement* child = parent.FindChild(name))
        item.SetColor(COLORREF(NumberOf(*child)));  // SetColor compares with the committed colour
}

bool WriteGdvText(const XmlElement& root, QByteArray& text)
{
    QByteArray bytes;
    if (XmlLiteHelper::WriteToMemory(root, bytes) != 0)
        return false;
    // The trailing zero lets the host read constData() as a C string; on failure text keeps its
    // old contents.
    bytes.append('\0');
    text = bytes;
    return true;
}

std::unique_ptr<XmlElement> BuildPageXmlText(const QString& path, std::unique_ptr<XmlElement> group)
{
    QString trimmed = path;
    // Example: "/GDV/ShapeLine/" trims to "GDV/ShapeLine", giving GDV > ShapeLine with the group
    // under ShapeLine.
    while (trimmed.startsWith(u'/'))
        trimmed.remove(0, 1);
    while (trimmed.endsWith(u'/'))
        trimmed.chop(1);
    std::unique_ptr<XmlElement> root;
    XmlElement* last = nullptr;
    // Each part nests under the one before; a path that trims to nothing still yields one element
    // with an empty name.
    for (const QString& part : trimmed.split(u'/')) {
        auto element = std::make_unique<XmlElement>(part);
        if (!last) {
            root = std::move(element);
            last = root.get();
        } else {
            last = last->AddChild(std::move(element));
        }
    }
    // A null group leaves just the chain of path elements.
    if (group)
        last->AddChild(std::move(group));
    return root;
}

}  // namespace vndefval
