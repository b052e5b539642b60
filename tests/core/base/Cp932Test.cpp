#include "core/base/Cp932.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace {

// Pieces split anywhere decode to what the whole text decodes to; a lead byte that ends a piece
// waits for the next one.
TEST(Cp932, DecodePieceCarriesSplitCharacters)
{
    // あ温度 ｱ, ASCII with DEL and the control codes ICU's table moves, NEC row 13.
    const QByteArray text("\x82\xa0\x89\xb7\x93\x78 \xb1 A\\~\x7f\x1a\x1c\x87\x40");
    const QString expected = vg::cp932::Decode(text.constData(), std::size_t(text.size()));
    ASSERT_EQ(expected, QString::fromUtf8("\u3042\u6e29\u5ea6 \uff71 A\\~\x7f\x1a\x1c\u2460"));
    for (qsizetype split = 0; split <= text.size(); ++split) {
        QString out;
        const vg::cp932::DecodedPiece first = vg::cp932::DecodePiece(text.constData(), std::size_t(split), out);
        EXPECT_FALSE(first.invalid);
        EXPECT_GE(first.used + 1, std::size_t(split));
        const QByteArray rest = text.mid(qsizetype(first.used));
        const vg::cp932::DecodedPiece second = vg::cp932::DecodePiece(rest.constData(), std::size_t(rest.size()), out);
        EXPECT_FALSE(second.invalid);
        EXPECT_EQ(second.used, std::size_t(rest.size()));
        EXPECT_EQ(out, expected) << split;
    }
}

TEST(Cp932, DecodePieceStopsBeforeInvalidBytes)
{
    const struct {
        QByteArray bytes;
        std::size_t used;
        bool invalid;
        const char* text;
    } cases[] = {
        {"ab\x80z", 2, true, "ab"},           // no character
        {"a\xa0", 1, true, "a"},
        {"a\xfd\xfe", 1, true, "a"},
        {"a\x82\x20", 1, true, "a"},          // a lead byte without its trail byte
        {"a\x85\x40", 1, true, "a"},          // not assigned
        {"a\x82", 1, false, "a"},             // the trail byte may follow
        {"", 0, false, ""},
    };
    for (const auto& c : cases) {
        QString out;
        const vg::cp932::DecodedPiece piece = vg::cp932::DecodePiece(c.bytes.constData(), std::size_t(c.bytes.size()), out);
        EXPECT_EQ(piece.used, c.used) << c.bytes.toHex().constData();
        EXPECT_EQ(piece.invalid, c.invalid) << c.bytes.toHex().constData();
        EXPECT_EQ(out, QString::fromLatin1(c.text));
    }
}

}  // namespace
