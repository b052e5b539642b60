/*
 * Checks how FormatDataTableValue turns a channel sample into table text and a kind code under a
 * DataTableViewSetting, and how alarm-mark settings and page-unit info are packed into profile
 * records. Each value test builds channels through the fixture's Channel helper on an initialized
 * model, runs a table of cases and checks both the text and the kind. The record test checks the
 * exact bytes, a round trip through DecodeAlarmMarkSetting, lenient reads and refused inputs.
 */
#include "AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/DataTableViewSetting.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChFixtures.h"
#include "core/graph/ChSampleRange.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

namespace {

using appcoretest::AppCoreFixture;

class DataTableViewSettingTest : public AppCoreFixture {
protected:
    DataTableViewSettingTest()
    {
        // WriteInstalledPrm runs before Initialize, so the model initializes against what it
        // wrote; a failed Initialize is only reported, since EXPECT does not stop the test.
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
    }

    // A voltage channel with one decimal place and the given limits.
    static std::shared_ptr<AppCh> Channel(double upper, double lower)
    {
        auto recorded = std::make_shared<VnGraphFileLib::GCh>(GChFixtures::Channel({GChFixtures::FixedBlock(0, 1000, {1.0})}));
        recorded->SetType(145);
        recorded->SetDecimals(1);
        // The limits set here decide the marks in ValueTexts: Channel(30, -10) marks 35 and -20
        // but not 30, while DBL_MAX and -DBL_MAX leave 1e6 unmarked.
        recorded->SetUpperLimit(upper);
        recorded->SetLowerLimit(lower);
        return AppCh::Create(recorded);
    }
};

TEST_F(DataTableViewSettingTest, ValueTexts)
{
    const auto limited = Channel(30.0, -10.0);
    const auto unlimited = Channel(DBL_MAX, -DBL_MAX);
    // Values from firstSpecial upward format as special (empty text, kind 1) even under a default
    // setting, while lastNumber, the next double below it, still formats as an ordinary number
    // through FormatChValue; the pair pins the boundary exactly.
    const double firstSpecial = 9.99999999995523e+299;
    const double lastNumber = std::nextafter(firstSpecial, 0.0);

    // marked puts the upper text after the value and the lower text before it; before differs only
    // in moving the upper text in front, so the first two cases show that position alone chooses
    // between textBefore and textAfter.
    DataTableViewSetting marked;
    marked.alarmMarking = 1;
    marked.upper.position = AlarmMarkSetting::kAfter;
    marked.upper.textBefore = QStringLiteral("^");
    marked.upper.textAfter = QStringLiteral("H");
    marked.lower.position = AlarmMarkSetting::kBefore;
    marked.lower.textBefore = QStringLiteral("L");
    DataTableViewSetting before = marked;
    before.upper.position = AlarmMarkSetting::kBefore;
    // Both invalid settings list the same special values, DBL_MAX with an empty text; only
    // invalidDataDisplay differs, so the GapMark cases show that it alone decides whether "Invalid
    // Data" appears.
    DataTableViewSetting invalidShown;
    invalidShown.invalidDataDisplay = 1;
    invalidShown.specialValues = {{DBL_MAX, QString()}, {vngGraph::GapMark, QStringLiteral("Invalid Data")}};
    DataTableViewSetting invalidHidden = invalidShown;
    invalidHidden.invalidDataDisplay = 0;

    // Kinds seen here: 0 plain, 1 special or invalid, 3 above the upper limit, 4 below the lower
    // limit. At the limit itself (30.0 against an upper limit of 30.0) nothing is marked, so the
    // comparison is strict.
    const struct {
        const char* name;
        const AppCh& channel;
        const DataTableViewSetting& setting;
        double value;
        QString text;
        int kind;
    } cases[] = {
        {"above the upper limit, text after", *limited, marked, 35.0, QStringLiteral("35.0H"), 3},
        {"above the upper limit, text before", *limited, before, 35.0, QStringLiteral("^35.0"), 3},
        {"below the lower limit", *limited, marked, -20.0, QStringLiteral("L-20.0"), 4},
        {"at the limit", *limited, marked, 30.0, QStringLiteral("30.0"), 0},
        {"marking off", *limited, DataTableViewSetting(), 35.0, QStringLiteral("35.0"), 0},
        {"no upper limit", *unlimited, marked, 1e6, QStringLiteral("1000000.0"), 0},
        {"invalid sample shown", *limited, invalidShown, vngGraph::GapMark, QStringLiteral("Invalid Data"), 1},
        {"invalid sample hidden", *limited, invalidHidden, vngGraph::GapMark, QString(), 1},
        {"fill value", *limited, invalidShown, DBL_MAX, QString(), 1},
        {"special value without a text", *limited, invalidShown, 1e300, QString(), 1},
        {"first special value", *limited, DataTableViewSetting(), firstSpecial, QString(), 1},
        {"last number", *limited, DataTableViewSetting(), lastNumber, FormatChValue(*limited, lastNumber), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // kind starts at -1 so a call that never writes it fails the check; the second call passes
        // nullptr to show the text does not depend on asking for the kind.
        int kind = -1;
        EXPECT_EQ(FormatDataTableValue(c.channel, c.setting, c.value, &kind), c.text);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(FormatDataTableValue(c.channel, c.setting, c.value, nullptr), c.text);
    }
}

TEST_F(DataTableViewSettingTest, ProfileRecords)
{
    AlarmMarkSetting setting;
    setting.position = AlarmMarkSetting::kAfter;
    setting.textBefore = QStringLiteral("▲");
    setting.textAfter = QStringLiteral("H");
    setting.textColorOn = 1;
    setting.textColor = 0x00112233;
    setting.backColor = 0x00ABCDEF;
    // The expected 22 bytes fix the whole record for this setting, so any change in field order,
    // width or text encoding shows as a mismatch.
    const QByteArray record = EncodeAlarmMarkSetting(setting);
    EXPECT_EQ(record, QByteArray("\x16\x01\x02\x02"
                                 "\xB2\x25\x00\x00"
                                 "H\x00\x00\x00"
                                 "\x01\x33\x22\x11\x00"
                                 "\x00\xEF\xCD\xAB\x00",
                                 22));
    AlarmMarkSetting read;
    EXPECT_EQ(DecodeAlarmMarkSetting(record, read), 0);
    EXPECT_EQ(read.position, setting.position);
    EXPECT_EQ(read.textBefore, setting.textBefore);
    EXPECT_EQ(read.textAfter, setting.textAfter);
    EXPECT_EQ(read.textColorOn, 1);
    EXPECT_EQ(read.textColor, setting.textColor);
    EXPECT_EQ(read.backColorOn, 0);
    EXPECT_EQ(read.backColor, setting.backColor);

    // The length byte holds the length modulo 256.
    setting.textBefore = QString(120, u'x');
    // With 120 characters the expected length is 18 + 2 * 121 = 260, which one byte stores as 260
    // % 256 = 4.
    EXPECT_EQ(std::uint8_t(EncodeAlarmMarkSetting(setting)[0]), (18 + 2 * 121) % 256);

    // edited copies the reference record and changes only the copy, so each case below starts from
    // the same valid bytes.
    const auto edited = [&record](const std::function<void(QByteArray&)>& edit) {
        QByteArray bytes = record;
        edit(bytes);
        return bytes;
    };
    // Odd positions and switches are read leniently.
    AlarmMarkSetting lenient;
    // Setting these bytes to 7 and 5 still decodes with 0: the unknown position falls back to
    // kNone and a switch of 5 reads as 1.
    EXPECT_EQ(DecodeAlarmMarkSetting(edited([](QByteArray& b) {
                                         b[3] = 7;
                                         b[12] = 5;
                                     }),
                                     lenient),
              0);
    EXPECT_EQ(lenient.position, AlarmMarkSetting::kNone);
    EXPECT_EQ(lenient.textColorOn, 1);
    // Texts of one-byte characters.
    AlarmMarkSetting ansi;
    // Decoding accepts this shorter 18-byte record too, giving "ab", an empty second text and the
    // background colour checked below.
    EXPECT_EQ(DecodeAlarmMarkSetting(QByteArray("\x10\x01\x01\x01"
                                                "ab\x00"
                                                "\x00"
                                                "\x00\x01\x02\x03\x00"
                                                "\x01\x04\x05\x06\x00",
                                                18),
                                     ansi),
              0);
    EXPECT_EQ(ansi.textBefore, QStringLiteral("ab"));
    EXPECT_EQ(ansi.textAfter, QString());
    EXPECT_EQ(ansi.backColor, 0x00060504u);

    // Refused records leave the setting as it was.
    const struct {
        const char* name;
        QByteArray bytes;
    } refused[] = {
        {"version 2", edited([](QByteArray& b) { b[1] = 2; })},
        {"character size 4", edited([](QByteArray& b) { b[2] = 4; })},
        {"cut in a text", record.left(6)},
        {"cut in the colours", record.left(record.size() - 1)},
        {"empty", QByteArray()},
    };
    // Each refusal returns -1 on a copy of read, showing that a failed decode changes neither the
    // texts nor the position, whether the record has another version or character size, is cut
    // short or is empty.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        AlarmMarkSetting kept = read;
        EXPECT_EQ(DecodeAlarmMarkSetting(r.bytes, kept), -1);
        EXPECT_EQ(kept.textBefore, read.textBefore);
        EXPECT_EQ(kept.position, read.position);
    }

    // The two calls fix the 11-byte record for a positive and a negative last argument, so a
    // change in its layout or in sign handling shows here.
    EXPECT_EQ(EncodePageUnitInfo(1, 100, 3600), QByteArray("\x0B\x01\x01\x64\x00\x00\x00\x10\x0E\x00\x00", 11));
    EXPECT_EQ(EncodePageUnitInfo(0, 1500, -2), QByteArray("\x0B\x01\x00\xDC\x05\x00\x00\xFE\xFF\xFF\xFF", 11));
}

}  // namespace
