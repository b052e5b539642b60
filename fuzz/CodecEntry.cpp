// Target "codec": the settings-file codec's decoders. The input holds the two key strings (each a
// length byte and that many bytes, cut at a NUL as C strings are) and then an encoded block, which
// is decoded from memory and, written to a file, by the file decoder.
//
// Allowed answers: the memory decoder's data size (count - 36), -3 (a stored key part differs) and
// -4 (the sum differs, or a block shorter than 36 bytes); the file decoder's 0, -3, -4 and -5 (the
// stamp does not match the file's time), an output file only for 0 and -5. Data decoded from
// memory must encode and decode again to itself.

#include "fuzz/FuzzSupport.h"

#include "VnCryptFunc.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace vgFuzz {
namespace {

constexpr int kOverhead = 36;

std::string Key(InputReader& reader)
{
    // The program passes keys of at most 63 bytes.
    const Input bytes = reader.Bytes(reader.U8() % 64);
    return std::string(bytes.begin(), bytes.end());
}

void DecodeMemory(const std::vector<unsigned char>& block, const std::string& first,
                  const std::string& second)
{
    const int count = int(block.size());
    std::vector<unsigned char> data(std::size_t(std::max(count - kOverhead, 1)));
    const int result = VnCryptFunc_DeCode_Memory(block.data(), count, data.data(), int(data.size()),
                                                 first.c_str(), second.c_str());
    if (result == -3 || result == -4)
        return;
    if (result != count - kOverhead)
        Fault("VnCryptFunc_DeCode_Memory answered " + std::to_string(result));
    data.resize(std::size_t(result));

    std::vector<unsigned char> encoded(data.size() + kOverhead);
    if (VnCryptFunc_EnCode_Memory(data.data(), result, encoded.data(), int(encoded.size()),
                                  first.c_str(), second.c_str())
        != int(encoded.size()))
        Fault("decoded data does not encode again");
    std::vector<unsigned char> again(std::max<std::size_t>(data.size(), 1));
    const int againResult = VnCryptFunc_DeCode_Memory(encoded.data(), int(encoded.size()),
                                                      again.data(), int(again.size()),
                                                      first.c_str(), second.c_str());
    again.resize(data.size());
    if (againResult != result || again != data)
        Fault("re-encoded data does not decode to itself");
}

void DecodeFile(const std::vector<unsigned char>& block, const std::string& first,
                const std::string& second)
{
    static const QTemporaryDir folder;
    if (!folder.isValid())
        Fault("no temporary folder");
    const QString input = folder.filePath(QStringLiteral("encoded"));
    const QString output = folder.filePath(QStringLiteral("decoded"));
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(block.data()), qint64(block.size())) != qint64(block.size()))
        Fault("the encoded file cannot be written");
    file.close();
    QFile::remove(output);

    const int result = VnCryptFunc_DeCode(QFile::encodeName(input).constData(),
                                          QFile::encodeName(output).constData(), first.c_str(),
                                          second.c_str());
    if (result != 0 && result != -3 && result != -4 && result != -5)
        Fault("VnCryptFunc_DeCode answered " + std::to_string(result));
    if (QFile::exists(output) != (result == 0 || result == -5))
        Fault("VnCryptFunc_DeCode answered " + std::to_string(result) + " but the output file "
              + (QFile::exists(output) ? "exists" : "is missing"));
}

} // namespace

void Codec(Input input)
{
    InputReader reader(input);
    const std::string first = Key(reader);
    const std::string second = Key(reader);
    const Input rest = reader.Rest();
    const std::vector<unsigned char> block(rest.begin(), rest.end());
    DecodeMemory(block, first, second);
    DecodeFile(block, first, second);
}

} // namespace vgFuzz
