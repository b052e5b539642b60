#pragma once

#include "core/base/TextConv.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Small functions on texts and file paths. Paths are taken apart at '/' and '\' (and after a
// leading drive colon, "C:"), so that paths of either system form can be read; paths of this
// system are made with '/'. None keeps state.

// The pieces of the text between the delimiter's first character, empty pieces kept ("a,b,,c"
// gives four, "a," gives "a" and "", "," two empty pieces); an empty text gives no piece. An
// empty delimiter gives the text as one piece.
QStringList SplitString(const QString& text, QStringView delimiter);
inline QStringList SplitToCStrings(QStringView delimiter, const QString& text)
{
    return SplitString(text, delimiter);
}

// "%d".
QString IntToWString(int value);

// Whether the whole text is a decimal number: an optional sign, one or more digits, optionally "."
// and one or more digits (refused after an integer part of two or more digits that begins with
// "0": "0.5" yes, "00.5" and "01.5" no, "012" yes), optionally "e" or "E", an optional sign and
// one or more digits. Empty texts, blanks, ".5", "1." and separators are refused.
bool IsNumericText(QStringView text);
// The number of a text IsNumericText accepts, read as a C-locale decimal, when it is finite (a
// text such as 1e999 lies beyond the double range and gives none).
std::optional<double> ReadFiniteNumber(QStringView text);
// The leading decimal number as the C library's _wtoi reads it (0 when there is none).
inline int WStringToInt(QStringView text)
{
    return ParseCInt(text);
}

// The file name without folder and without extension; empty for an empty path.
QString GetFileTitle(QStringView path);
// The extension without its dot: the file name's part after its last dot; empty when the file
// name has no dot (a dot in a folder name does not count) or ends in one.
QString GetFileExtension(QStringView path);
inline QString GetFileExtensionCStr(QStringView path)
{
    return GetFileExtension(path);
}
// Title + "." + extension, or the title alone when the extension is empty (so a name ending in a
// dot loses it).
QString GetFileNameFromPath(QStringView path);
inline QString GetFileNameFromPathCStr(QStringView path)
{
    return GetFileNameFromPath(path);
}
// Everything before the separator that precedes the file name; empty when the path is a file name
// alone, when that separator is the path's first character, or for an empty path.
QString GetFolderOfPath(QStringView path);
inline QString GetFolderOfPathCStr(QStringView path)
{
    return GetFolderOfPath(path);
}

// The full path of the running program file; empty when it cannot be found.
QString GetModuleFilePath();
// GetFolderOfPath of GetModuleFilePath; empty on failure.
QString GetModuleFolder();

// Makes the folder and its missing parents. True when the folder exists afterwards; false for an
// empty path or when a folder cannot be made.
bool CreateFolderRecursive(const QString& path);

// Appends the path itself when it is not a folder (whether or not it exists); for a folder, every
// file below it, depth first, in the order the file system lists them, hidden files included. A
// folder that is already being walked (a link back to it) is not entered again.
void ListFilesRecursive(QStringList& files, const QString& path);

namespace my::str {

// Reads one record of fields separated by `separator` from `text` at `pos` into `fields` (emptied
// first) and moves `pos` past the record. A field is either quoted (blanks and tabs before the
// opening double quote are skipped; a doubled double quote inside stands for one; the end of the
// text or a line feed inside the quotes makes it an unquoted field instead) or unquoted (up to the
// separator, a line break or the end; a backslash and the character after it are both taken
// literally). After a field, CR LF or LF ends the record, the end of the text ends it, and the
// separator leads to the next field; a separator just before the end adds no empty last field, and
// `pos` at the end gives no field. Anything else after a field (or a backslash before a line
// feed) is an error: `pos` goes back to the record's start and the answer is false, the fields
// read so far staying in `fields`.
bool ParseCSV2(const QString& text, qsizetype& pos, QStringList& fields, QChar separator);

}  // namespace my::str
