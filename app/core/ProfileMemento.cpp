/*
 * Moves a memento between the profile and memory. CompressXmlUtf8 turns it into XML, deflates it
 * through a Collector and writes the bytes as one binary value. ExpandXmlUtf8 reads the value
 * back, inflates it, parses the XML and loads a memento by the name of its root element. Collector
 * gathers every piece the zlib wrapper hands out into one byte array.
 */
#include "app/core/ProfileMemento.h"

#include "app/core/AppProfile.h"
#include "core/base/XmlElement.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"
#include "core/io/XmlLiteHelper.h"
#include "core/io/ZlibDeflate2.h"
#include "core/io/ZlibInflate2.h"

#include <QByteArray>

namespace {

// Collects the pieces the wrapper hands out.
template <class Wrapper>
class Collector : public Wrapper {
public:
    bool OnOutput(const unsigned char* data, std::size_t count) override
    {
        bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
        return true;
    }
    QByteArray bytes;
};

}  // namespace

void CompressXmlUtf8(const ProfileMementoValue& value)
{
    if (!value.memento)
        return;
    const std::unique_ptr<XmlElement> tree = value.memento->ToXmlElement();
    QByteArray xml;
    if (XmlLiteHelper::WriteToMemory(*tree, xml) != 0)
        return;
    Collector<ZlibDeflate2> compressor;
    // Init, Write and Finish short-circuit, so the first failing step stops the rest and the
    // profile write is skipped.
    if (!compressor.Init() || !compressor.Write(xml.constData(), static_cast<std::size_t>(xml.size()))
        || !compressor.Finish())
        return;
    vngApp::WriteProfileBinary(value.section, value.name, compressor.bytes);
}

void ExpandXmlUtf8(ProfileMementoValue& value)
{
    const QByteArray stored = vngApp::GetProfileBinary(value.section, value.name);
    if (stored.isEmpty())
        return;
    Collector<ZlibInflate2> expander;
    const bool expanded = expander.Init(ZlibInflate2::kDefaultPieceSize)
        && expander.Input(stored.constData(), static_cast<std::size_t>(stored.size()));
    // End runs whether or not expansion succeeded.
    expander.End();
    if (!expanded)
        return;

    // Everything from the first NUL byte on is dropped before parsing.
    const qsizetype zero = expander.bytes.indexOf('\0');
    const QByteArray document = zero < 0 ? expander.bytes : expander.bytes.left(zero);
    auto root = std::make_unique<XmlElement>();
    if (XmlLiteHelper::ReadFromMemory(document.constData(), static_cast<std::size_t>(document.size()), *root) != 0)
        return;
    // Outside content: a name that no memento kind reads, or an element its kind refuses, is no
    // memento.
    if (!vngGraph::MementoFactory::CreateEmpty(root->name))
        return;
    const QString name = root->name;
    // LoadChild takes a parent and a child name, so the root is wrapped under an empty parent
    // element.
    XmlElement parent;
    parent.AddChild(std::move(root));
    std::shared_ptr<Memento> loaded;
    try {
        Memento::LoadChild(loaded, parent, name);
    } catch (const MementoResult&) {
        return;
    }
    if (loaded)
        value.memento = std::move(loaded);
}
