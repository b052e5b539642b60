// Target "file_writer": the file writer's exports over device images (the input form is
// DeviceForm.h's). A document written is read back through the readers (OpenFile for the path
// forms, OpenStream for the stream forms) and every channel of it is walked (WalkChannel, its
// position as the variant).
//
// Allowed answers: the writers' 0; 30 and 30000 (a model the export does not write); 1020 to
// 1024, 1040 to 1044, 1050 to 1073 and 1100 to 1102 (a text XML cannot carry); 10000 to 19999
// (device data rejected). VnFlCalcLastDataUnixtime's 0, 12 (no settings), 13 (settings of another
// size) and 30. A refused export writes nothing; a written document must open (Result 0); then
// WalkChannel's answers.

#include "fuzz/ChannelWalk.h"
#include "fuzz/DeviceForm.h"
#include "fuzz/FuzzSupport.h"

#include "VnFl.h"
#include "core/filelib/FileKind.h"
#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vgFuzz {
namespace {

using namespace VnGraphFileLib;

bool IsWriterAnswer(int result)
{
    const auto within = [result](int low, int high) { return result >= low && result <= high; };
    return result == 0 || result == 30 || result == 30000 || within(1020, 1024) || within(1040, 1044)
        || within(1050, 1073) || within(1100, 1102) || within(10000, 19999);
}

std::string Text(const Result& r)
{
    return "{" + std::to_string(r.code) + ", " + std::to_string(r.tag) + ", \"" + r.where + "\"}";
}

} // namespace

void FileWriter(Input input)
{
    InputReader reader(input);
    const Export which = Export(reader.U8() % int(Export::Count));
    const std::uint8_t options = reader.U8();
    const QString encoding = QString::fromLatin1(Encodings[(options & 0x7F) % Encodings.size()]);
    Devices d;
    FieldReader fields{reader};
    DeviceFields(fields, which, d);

    static const QTemporaryDir folder;
    if (!folder.isValid())
        Fault("no temporary folder");
    const QString path = folder.filePath(QStringLiteral("logger.kmx"));
    QFile::remove(path);
    vnfl_test::FakeOStream stream;
    stream.encoding = encoding;
    stream.fileName = d.fileName;
    stream.author = d.author;

    VnFlSetOEM((options & 0x80) != 0 ? 1 : 0);
    int result = 0;
    bool toFile = true;
    switch (which) {
    case Export::Remote:
        result = VnFlCreateKmxRecordedData(path, &d.time, &d.base, &d.remote, encoding);
        break;
    case Export::TwoRemoteUnits:
        result = VnFlCreateKmxRecordedData2RemoteUnits(path, &d.time, &d.base, &d.remote, &d.second,
                                                       encoding);
        break;
    case Export::Mks846:
        result = VnFlCreateKmxRecordedDataMKS846USB(path, &d.time, &d.mks846, encoding);
        break;
    case Export::Mks849:
        result = VnFlCreateKmxRecordedDataMKS849USB(path, &d.time, &d.mks849, encoding);
        break;
    case Export::Ks400n:
        result = VnFlCreateKmxRecordedDataKS400N(path, &d.time, &d.ks400n, encoding);
        break;
    case Export::Ks4hxFile:
        result = VnFlCreateKmxRecordedDataKS4hxUSB(path, &d.time, &d.ks4hx, encoding);
        break;
    case Export::Ks6Stream:
        result = VnFlCreateKmxRecordedDataKS6(&stream, &d.time, &d.ks6);
        toFile = false;
        break;
    case Export::Ks4LmStream:
        result = VnFlCreateKmxRecordedDataKS4Lm(&stream, &d.time, &d.ks4lm);
        toFile = false;
        break;
    case Export::Ks4hxStream:
        result = VnFlCreateKmxRecordedDataKS4hxUSB(&stream, &d.time, &d.ks4hx);
        toFile = false;
        break;
    case Export::LastDataUnixtime:
    case Export::Count: {
        unsigned int last = 0;
        result = VnFlCalcLastDataUnixtime(d.referenceTime, &d.ks4hx, &last);
        if (result != 0 && result != 12 && result != 13 && result != 30)
            Fault("VnFlCalcLastDataUnixtime answered " + std::to_string(result));
        return;
    }
    }

    if (!IsWriterAnswer(result))
        Fault("the writer answered " + std::to_string(result));
    if (result != 0) {
        if (toFile ? QFile::exists(path) : !stream.Written().isEmpty())
            Fault("a refused export wrote a document (" + std::to_string(result) + ")");
        return;
    }

    std::vector<std::shared_ptr<ICh>> channels;
    Result opened;
    if (toFile) {
        opened = OpenFile(path, channels);
    } else {
        const QByteArray written = stream.Written();
        std::istringstream is(written.toStdString(), std::ios::binary);
        opened = OpenStream(FileKindKmx, is, channels);
    }
    if (opened.code != 0)
        Fault("a document the writer reported written does not open: " + Text(opened));
    for (std::size_t i = 0; i < channels.size(); ++i)
        WalkChannel(*channels[i], int(i));
}

} // namespace vgFuzz
