/*
 * Holds a file's bytes and runs them through the VnCryptFunc memory codec in either direction.
 * Load fills input, Encode or Decode turn input into output with the two keys, and Save writes
 * output. IsPlainXml checks whether input already begins as XML text. The methods return 0 on
 * success and a negative code otherwise.
 */
#include "app/core/EncodedXmlFile.h"

#include "VnCryptFunc.h"
#include "core/io/SaveFile.h"

#include <QFile>

#include <climits>

namespace {

// The codec's room beyond the data when encoding.
constexpr qsizetype kEncodeSlack = 256;

}  // namespace

int EncodedXmlFile::Load(const QString& path, QString* reason)
{
    QFile file(path);
    // On an open or read failure, input keeps its old bytes and reason, if given, receives the
    // file's error text.
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError) {
            input = std::move(bytes);
            return 0;
        }
    }
    if (reason)
        *reason = file.errorString();
    return -1;
}

int EncodedXmlFile::Save(const QString& path) const
{
    return SaveFileBytes(path, output) ? 0 : -1;
}

int EncodedXmlFile::Encode()
{
    if (input.isEmpty())
        return -9;
    // The codec counts in int.
    if (input.size() > INT_MAX - kEncodeSlack)
        return -1;
    output = QByteArray(input.size() + kEncodeSlack, '\0');
    const int result = VnCryptFunc_EnCode_Memory(
        reinterpret_cast<const unsigned char*>(input.constData()), static_cast<int>(input.size()),
        reinterpret_cast<unsigned char*>(output.data()), static_cast<int>(output.size()), firstKey.constData(),
        secondKey.constData());
    if (result <= 0)
        return result;
    // The codec returns the count it wrote: 1000 input bytes get a 1256-byte buffer, and a result
    // of 1040 truncates output to 1040.
    output.truncate(result);
    return 0;
}

int EncodedXmlFile::Decode()
{
    if (input.isEmpty())
        return -999;
    if (input.size() > INT_MAX)
        return -1;
    output = QByteArray(input.size(), '\0');
    const int result = VnCryptFunc_DeCode_Memory(
        reinterpret_cast<const unsigned char*>(input.constData()), static_cast<int>(input.size()),
        reinterpret_cast<unsigned char*>(output.data()), static_cast<int>(output.size()), firstKey.constData(),
        secondKey.constData());
    if (result < 0)
        return result;
    output.truncate(result);
    return 0;
}

bool EncodedXmlFile::IsPlainXml() const
{
    qsizetype i = 0;
    // Leading spaces, tabs, CR and LF are skipped: CR, LF, a space and then "<?xml " matches at
    // offset 3, while empty input or any other first byte gives false.
    while (i < input.size() && (input[i] == ' ' || input[i] == '\t' || input[i] == '\r' || input[i] == '\n'))
        ++i;
    return input.size() - i >= 6 && input.sliced(i, 6) == "<?xml ";
}
