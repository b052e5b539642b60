#pragma once

#include <QString>

class QIODevice;

// Output of the writer's stream forms. The caller owns the object and its device.
class VnOStream {
public:
    virtual ~VnOStream() = default;

    // The device that receives the document (a QBuffer for memory streams): open for writing,
    // written at its current position. Null = no stream.
    virtual QIODevice* GetStream() = 0;
    // Encoding name for the XML declaration: "utf-8", "utf-16" or "shift_jis" (also "windows-31j"
    // or "cp932"), any letter case.
    virtual QString GetEncoding() = 0;
    // File name or path of the document; the root's `name` attribute is the part after the last
    // '\' or '/'.
    virtual QString GetFileName() = 0;
    // The root's `author` attribute; empty = none.
    virtual QString GetAuthor() = 0;
};
