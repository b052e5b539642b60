#pragma once

// The template file: the template tree in a little-endian binary file.
//
//   version  int16   0; any other value is refused
//   root     node    the root folder
// A node:
//   name length  uint16  bytes of the name (2 x UTF-16 code units), 0 for an empty name
//   name         bytes   UTF-16LE without terminator
//   kind         int32   -1 a template, its body follows; else a folder with that many children
//                        (0 or below other than -1: an empty folder)
//   body (templates)     interval int64 (ms); method, base, result time, invalid mode, correct
//                        offset, shift back, show in data list, delete source: int32 each
//   children (kind >= 1) that many nodes
// Bytes after the root node are not read. An empty tree is 00 00 | 00 00 | 00 00 00 00.
//
// Failures (VnGraphResult category / code):
//   20/100  the file cannot be written (opened, written, or renamed over the target)
//   21/101  writing the version fails
//   21/120, 21/140  a template's / a folder's name cannot be written (also: longer than 32767
//                   UTF-16 code units, which the 16-bit length cannot hold)
//   21/121  a template's kind; 21/123 its interval; 21/124 ... 131 its eight values in order
//   21/141  a folder's number of children
//   20/110  the file cannot be opened for reading
//   22/111  reading the version fails; 24/112 the version is not 0
//   22/160  reading a name fails; 22/161 reading a kind fails, or a folder lies deeper than
//           MaxFolderDepth levels below the root
//   22/162  reading an interval fails; 22/163 ... 170 the eight values in order
// A read fails at the end of the data too, so a cut file reports the field at which it ends.

#include "libs/thindata/FavoriteNode.h"
#include "libs/thindata/VnGraphResult.h"

#include <QString>

#include <cstdint>
#include <istream>
#include <ostream>

namespace vnthin::TemplateFile {

// Deepest nesting a file may have: nodes further below the root are refused (the reader recurses
// once per level).
inline constexpr int MaxFolderDepth = 256;

// Writes the file through a temporary file in the same folder that replaces `path` at the end,
// so a failure leaves any previous file as it was. Throws VnGraphResult.
void Write(const QString& path, const FavoriteNode& root);
// Empties `root` after the version check and reads the file into it. A node joins its folder only
// once it has been read whole, so after a failure `root` keeps what was complete. Throws
// VnGraphResult.
void Read(const QString& path, FavoriteNode& root);

// The stream forms of Write and Read.
void Write(std::ostream& os, const FavoriteNode& root);
void Read(std::istream& is, FavoriteNode& root);

void WriteNode(std::ostream& os, const FavoriteNode& node);
// The 16-bit byte count, then the bytes; a failure throws 21 with `code`.
void WriteName(std::ostream& os, const QString& name, std::int32_t code);
// `depth` is the node's level below the root (0 for the root).
void ReadNode(std::istream& is, FavoriteNode& node, int depth);
// The text up to the first zero code unit of the stored bytes.
void ReadName(std::istream& is, QString& name);

// Moves a file that could not be read out of the way: to path + "." + `seconds`, or when that
// exists to path + "." + seconds + "-" + n for the first free n; never replaces a file. Answers
// the new path, empty when the move failed.
QString RenameBrokenFile(const QString& path, std::int32_t seconds);

}  // namespace vnthin::TemplateFile
