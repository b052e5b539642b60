#pragma once

#include "core/io/XmlReadHelper.h"
#include "platform/draw/GdiTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class Cmd;
struct XmlElement;

// Reading default-value texts (UTF-8 XML, root "GDV", one element per object kind with the groups
// "Overall", "View" and "Font", one element per key whose text is the value). A reader registers
// one handler per key path ("GDV/GraphTitle/Overall/Visible") or group path
// ("GDV/GraphTitle/Overall"); a handler looks at its element when the element ends (a group's after
// those of its keys) and appends edit commands for the target object to the reader's list. Nothing
// changes the target until the caller runs the list: at once without undo (samples, new shapes,
// stored documents) or as one undoable step (property windows). Elements on paths without a
// handler are passed over, so a text of another kind gives no command.
//
// Numbers are read as XmlElement::GetValueUInt reads them (C rules, base from the prefix, 32 bits:
// "-1" is 0xFFFFFFFF, which an int holds as -1; "010" is 8; "12abc" is 12) and handed on as ints.
// User-interface thread only.
namespace vngGraph {

using GdvCmdList = std::vector<std::shared_ptr<Cmd>>;

// A reader of one object kind, made on the caller's stack for one read: the path table with the
// kind's handlers, the target (empty until a read starts) and the commands made, in the order the
// handlers ran. Handlers refer to the builder, which therefore never moves.
template <class Target>
struct GdvCmdBuilder {
    GdvCmdBuilder() = default;
    GdvCmdBuilder(const GdvCmdBuilder&) = delete;
    GdvCmdBuilder& operator=(const GdvCmdBuilder&) = delete;

    vngApp::XmlReadHelper reader;
    std::shared_ptr<Target> target;
    GdvCmdList commands;
};

// Reads the text (up to its first 0 byte) with the reader's handlers. A text that is not
// well-formed XML (a null or empty one too) is reported through ReportFailureAndAbort with the
// reader's code (100) and 0, which abandons the operation; exceptions of the handlers pass through.
void ReadGdvText(vngApp::XmlReadHelper& reader, const QByteArray& text);

// The commands that the builder's handlers make of the text for the target, none run yet. With an
// empty target the list is empty and the text is not read. A failing read drops the commands made
// before the failure.
template <class Target>
GdvCmdList ReadGdvCmds(GdvCmdBuilder<Target>& builder, const QByteArray& text,
                       const std::shared_ptr<Target>& target)
{
    builder.commands.clear();
    builder.target = target;
    if (target) {
        try {
            ReadGdvText(builder.reader, text);
        } catch (...) {
            builder.commands.clear();
            throw;
        }
    }
    return builder.commands;
}

// The element's text as a number; an empty text counts as 0.
int ReadGdvNumber(const XmlElement& element);

// Alignment bytes (a text alignment, a balloon's line position) hold one vertical flag (0x01 top,
// 0x02 middle, 0x04 bottom) and one horizontal flag (0x10 left, 0x20 centre, 0x40 right).
// Written: the first vertical flag set (0 when none) plus the first horizontal flag set (0 when
// none); 0x33 is written 17, 0x07 1. Read: from the value's low byte the same, top and left
// standing in for a missing flag; 0 reads as 0x11, 0x66 as 0x22, 0x131 as 0x11.
int WriteGdvAlignment(BYTE alignment);
BYTE ReadGdvAlignment(int value);

} // namespace vngGraph

// 1 with the number of the first child element `name`; 0, `value` unchanged, when there is no such
// child or its text is empty.
int GetGdvChildUInt(const XmlElement& element, const QString& name, int& value);

// Four comma-separated decimal ints ("%d,%d,%d,%d"), each read as the C library's _wtoi reads it
// (leading blanks skipped, a sign allowed, reading stops at the first non-digit, no digits give
// 0): 1 with the four numbers; 0, the ints unchanged, when the text is empty or has not exactly
// four parts.
int ParseIntQuad(const XmlElement& element, int& first, int& second, int& third, int& fourth);
