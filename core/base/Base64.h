#pragma once

#include <QChar>
#include <QString>

#include <vector>

// Base64 with the standard alphabet and "=" padding. The encoded form carries CR LF after every
// 64 characters and after the last line.

// Encodes `size` bytes into `dest` (capacity `destSize` characters, including the terminating
// NUL that is written). Returns the characters written without the NUL; 0 and nothing written
// when the destination is too small or the input is invalid.
int Base64Encode(const unsigned char* data, int size, QChar* dest, int destSize);

// Decodes `length` characters (white space and line breaks ignored) into `dest` (capacity
// `destSize` bytes). Returns the byte count; 0 and nothing written when the destination is too
// small or the text is not Base64.
int Base64Decode(const QChar* text, int length, unsigned char* dest, int destSize);

// The encoded form of `bytes`; empty for an empty vector.
QString Base64EncodeToString(const std::vector<unsigned char>& bytes);
