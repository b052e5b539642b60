#pragma once

// Settings-file codec: encodes a byte block, or a whole file, with two key strings, and decodes it
// again. An encoded block has no header: it is the data followed by the first 16 bytes of each key
// string (zero-padded), a time stamp (file forms only) and a 32-bit byte sum, all scrambled with a
// key schedule derived from the two key strings. Decoding proves that the block was made with the
// same keys and is undamaged.
//
// Key strings are zero-terminated narrow strings of at most 63 bytes; only their first 16 bytes are
// stored, so a key of 17 or more bytes never decodes (-3). A null key is taken as an empty one.
// The functions keep no state and throw nothing; any thread may call them at any time.

// The library is built with hidden visibility; these four functions are all it exports.
#define VNCRYPTFUNC_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Encodes count bytes of src into dst, which needs count + 36 bytes.
// Result: count + 36 (bytes written); -1 working memory cannot be allocated, or count is negative,
// or src is null with a non-zero count; -2 capacity is smaller than count + 36 (dst untouched).
VNCRYPTFUNC_API int VnCryptFunc_EnCode_Memory(const unsigned char* src, int count, unsigned char* dst,
                                              int capacity, const char* firstKey, const char* secondKey);

// Decodes an encoded block of count bytes into dst, which needs count - 36 bytes.
// Result: count - 36 (data bytes written); -1 working memory cannot be allocated; -3 a stored key
// part differs from the given key; -4 the byte sum differs, or count is below 36 (or src is null);
// -2 capacity is smaller than count - 36. On every failure dst is left untouched.
VNCRYPTFUNC_API int VnCryptFunc_DeCode_Memory(const unsigned char* src, int count, unsigned char* dst,
                                              int capacity, const char* firstKey, const char* secondKey);

// Encodes the file at inputPath into the file at outputPath (created or replaced), stamped with
// the current local date and time. Paths are byte strings.
// Result: 0 done; -1 the input cannot be opened or read (or held in memory); -2 the output cannot
// be created or written. The output is written to a temporary file in its folder and renamed over
// the target, so a failed call leaves any previous output file as it was.
VNCRYPTFUNC_API int VnCryptFunc_EnCode(const char* inputPath, const char* outputPath, const char* firstKey,
                                       const char* secondKey);

// Decodes the file at inputPath into the file at outputPath (created or replaced, as above).
// Result: 0 done; -1 the input cannot be opened or read; -3 a stored key part differs; -4 the byte
// sum differs, or the input is shorter than 50 bytes; -2 the output cannot be created or written;
// -5 the output was written, but the input's last-write time and the stamp inside it differ by more
// than 60 seconds (or the stamp is not a valid date and time). Results -1 to -4 write no output.
VNCRYPTFUNC_API int VnCryptFunc_DeCode(const char* inputPath, const char* outputPath, const char* firstKey,
                                       const char* secondKey);

#ifdef __cplusplus
}
#endif
