#pragma once

#include "core/filelib/FileKmxCh.h"
#include "core/filelib/IFile.h"

#include <QString>

#include <istream>
#include <memory>
#include <ostream>
#include <vector>

struct XmlElement;

namespace VnGraphFileLib {

namespace kmx {
class SampleTexts;
}

// The reader of the XML recorded-data file (.kmx): a root `file` with a `base` element for the
// base unit and one `ch` element per channel, whose samples are Base64 text (KmxSchema.h gives
// the elements and their refusals). A reader is loaded once; it cannot write.
class FileKmx : public IFile
{
public:
    FileKmx() = default;

    // Throws std::logic_error "not impremented".
    void SaveImpl(std::ostream& os) override;
    // Reads the stream as XML, in pieces, and builds one channel per `ch` element, in document
    // order.
    // Throws Result {52, 8060, ""} for an empty stream, {52, 8061, ""} for bytes that are not
    // well-formed XML or declare a document type, {53, 8066, ""} for a root other than `file`,
    // and the refusals of the element readers. After a throw the reader holds nothing.
    void LoadImpl(std::istream& is) override;

    // New generic copies of the channels, in document order; empty when the file held no `ch`
    // or carried a `sample` attribute.
    std::vector<std::shared_ptr<ICh>> GetChannels() override;
    // The same whose blocks take the sample bytes over: the reader's channels keep none.
    std::vector<std::shared_ptr<ICh>> TakeChannels() override;

    // The root's attribute texts; empty when not read.
    const QString& GetFormat() const { return format_; }
    const QString& GetVersion() const { return version_; }
    const QString& GetSample() const { return sample_; }
    const QString& GetName() const { return name_; }
    // The channels themselves.
    const std::vector<std::shared_ptr<FileKmxCh>>& GetKmxChannels() const { return channels_; }

private:
    // Reads the root element into the texts and the channel list, replacing them only when
    // every element was accepted; the sample bytes come from `samples`.
    void BuildChannels(const XmlElement& root, kmx::SampleTexts& samples);

    QString format_;
    QString version_;
    QString sample_;
    QString name_;
    std::vector<std::shared_ptr<FileKmxCh>> channels_;
};

} // namespace VnGraphFileLib
