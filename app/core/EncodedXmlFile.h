#pragma once

#include <QByteArray>
#include <QString>

// One settings file as raw bytes while it is read or written. Its users set the two key strings
// of the settings-file codec before they encode or decode. Reading: Load, IsPlainXml (plain bytes
// are used as they are), else Decode and take the output. Writing: fill the input, Encode, Save.
// Nothing is thrown or shown; failures are the negative results below.
class EncodedXmlFile {
public:
    QByteArray firstKey;   // narrow key strings of the codec
    QByteArray secondKey;
    QByteArray input;      // what was loaded, or what is to be encoded
    QByteArray output;     // what was decoded, or what is to be saved

    // Replaces the input with the whole file: 0, or -1 when it cannot be opened or read (input
    // unchanged; the system's reason in `reason`).
    int Load(const QString& path, QString* reason = nullptr);
    // Writes the output as the whole file, through a temporary file renamed over it (a failure
    // leaves an existing file as it was): 0, or -1.
    int Save(const QString& path) const;
    // Encodes the input into the output (its length + 36 bytes): 0; -9 for an empty input;
    // otherwise the codec's failure (-1, -2), the output then at its provisional length.
    int Encode();
    // Decodes the input into the output: 0 (an encoded block without data leaves the output
    // empty); -999 for an empty input; otherwise the codec's failure (-1 to -4), the output then
    // the input's length of zero bytes.
    int Decode();
    // Whether the input, after leading spaces, tabs, CRs and LFs, begins with "<?xml " (with the
    // space; a byte-order mark is not skipped).
    bool IsPlainXml() const;
};
