#pragma once

// The container of the window's two service state files (Log Hub and cloud storage):
//   offset 0, 4 bytes: t, the low 32 bits of the writing time in seconds since 1970, little-endian
//   offset 4:          the payload as one gzip member, except that its first four bytes, read as
//                      a little-endian word, hold that word plus t (modulo 2^32)
// so a file is at least 8 bytes long and does not show the gzip magic at offset 4.

#include <QString>

#include <vector>

namespace vnadvopen {

// Results of WriteStateFile.
inline constexpr int StateFileCannotOpen = -1;     // the file (its temporary file) cannot be created
inline constexpr int StateFileEmptyPayload = -2;   // nothing to write; the old file stays
inline constexpr int StateFileNoCompression = -3;  // the compression produced nothing; the old file stays
inline constexpr int StateFileWriteFailed = -4;    // writing or replacing failed; the old file stays

// Writes the payload through a temporary file in the same folder, renamed over `path` at the
// end; 0 or one of the codes above.
int WriteStateFile(const std::vector<char>& payload, const QString& path);

// Reads the payload of a state file: 0; -1 the file cannot be opened; -2 it is empty; -3 nothing
// could be expanded (also a file too short to hold the two words). A damaged member yields what
// was expanded before the damage.
int ReadStateFile(std::vector<char>& payload, const QString& path);

}  // namespace vnadvopen
