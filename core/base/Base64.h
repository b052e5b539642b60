#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <string_view>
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

// Decodes one Base64 text that arrives in pieces split anywhere, by the rules of Base64Decode:
// white space and line breaks are skipped; the text is not Base64 when it holds a character
// outside the alphabet, a "=" before the end, more padding than the last group lacks, or a last
// group of a single character. Pieces are Latin-1 bytes or UTF-16 text.
class Base64Decoder
{
public:
    // Decodes the next piece: the three bytes of every group of four characters it completes are
    // appended to `out`. After a character that makes the text not Base64 the rest is not read.
    template <typename Allocator>
    void Add(std::string_view text, std::vector<unsigned char, Allocator>& out)
    {
        AddLatin1(text, SinkOf(out));
    }
    template <typename Allocator>
    void Add(QStringView text, std::vector<unsigned char, Allocator>& out)
    {
        AddUtf16(text, SinkOf(out));
    }
    // Ends the text: appends the bytes of a last group of two or three characters and answers
    // whether the whole text was Base64 (bytes appended before are then of no use). The decoder
    // is ready for a new text.
    template <typename Allocator>
    bool Finish(std::vector<unsigned char, Allocator>& out)
    {
        return FinishInto(SinkOf(out));
    }
    // Whether the text so far held anything but white space and line breaks.
    bool HasText() const { return hasText_; }

private:
    // Where the decoded bytes go, a run at a time: a byte vector of any allocator.
    struct Sink
    {
        void* out;
        void (*append)(void* out, const unsigned char* bytes, std::size_t n);
    };
    template <typename Allocator>
    static Sink SinkOf(std::vector<unsigned char, Allocator>& out)
    {
        return {&out, [](void* to, const unsigned char* bytes, std::size_t n) {
                    auto& vector = *static_cast<std::vector<unsigned char, Allocator>*>(to);
                    vector.insert(vector.end(), bytes, bytes + n);
                }};
    }

    void AddLatin1(std::string_view text, Sink out);
    void AddUtf16(QStringView text, Sink out);
    bool FinishInto(Sink out);
    template <typename Char>
    void AddText(const Char* text, std::size_t length, Sink out);

    std::uint32_t group_ = 0;  // sextets of the group being read
    int groupChars_ = 0;       // alphabet characters in it
    std::size_t padding_ = 0;  // "=" seen
    bool hasText_ = false;
    bool broken_ = false;      // not Base64
};
