/*
 * Tests the model-name table. It covers how a serial yields a model code, that each table entry
 * has distinct standard and alternative names, which lookups give no name, and how a settings
 * block picks a variant or the decibel list. SetModelNameColumn changes state shared by every
 * lookup, so the fixture puts column 0 back after each test.
 */
#include "FakeDevices.h"

#include "libs/filewriter/KmxChRecordSet.h"
#include "libs/filewriter/ModelNameTable.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using namespace vnfl;
using vnfl_test::Bytes;

// Leaves the standard column selected for the other tests.
class ModelNames : public ::testing::Test {
protected:
    void TearDown() override { SetModelNameColumn(0); }
};

std::uint32_t Serial(std::uint32_t code, bool bit16, std::uint32_t low = 0)
{
    // Puts the model code at bit 17 and up, the flag at bit 16 and `low` in the bottom 16 bits.
    // For example, Serial(97, true) is 0xC20000 | 0x10000 = 0xC30000.
    return code << 17 | (bit16 ? 0x10000u : 0u) | low;
}

TEST_F(ModelNames, ModelCodeFromSerial)
{
    struct Case {
        std::uint32_t serial;
        int code;
    };
    // Bit 16 turns codes 97, 63, 81 and 99 into 258, 276, 257 and 259 but leaves 5 alone. Bits 24
    // and up are ignored, so only bits 17 to 23 carry the code.
    const Case cases[] = {
        {Serial(97, false), 97},   {Serial(97, true), 258},   {Serial(63, true), 276}, {Serial(63, false), 63},
        {Serial(81, true), 257},   {Serial(99, true), 259},   {Serial(5, true), 5},    {Serial(127, false, 0xFFFF), 127},
        {Serial(9, false, 0xFFFF) | 0xFF000000u, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetModelCode(c.serial), c.code) << std::hex << c.serial;
}

TEST_F(ModelNames, EveryTableEntryHasDistinctStandardAndAlternativeNames)
{
    const int plain[] = {5,  7,  9,  10, 11, 12, 13, 14, 22, 23, 24, 26, 27, 28, 29, 30, 31, 41, 43, 44,
                         56, 57, 58, 59, 64, 65, 66, 78, 79, 80, 81, 92, 93, 94, 96, 98, 99, 257, 259};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;  // serial, variant
    for (int code : plain)
        entries.emplace_back(vnfl_test::SerialOf(code), 0);
    entries.emplace_back(Serial(77, false, 0x5000), 0);
    entries.emplace_back(Serial(77, false, 0x4000), 0);
    for (std::uint32_t variant = 161; variant <= 165; ++variant) {
        entries.emplace_back(Serial(97, false), variant);
        entries.emplace_back(Serial(97, true), variant);
    }
    // 39 plain codes, two model-77 serials told apart by their low bits, and five variants for
    // each of 97 and 258 make 51.
    ASSERT_EQ(entries.size(), 51u);  // the decibel list is the 52nd

    QSet<QString> standard;
    QSet<QString> alternative;
    for (const auto& [serial, variant] : entries) {
        SetModelNameColumn(0);
        const QString first = GetModelName(serial, variant);
        SetModelNameColumn(1);
        const QString second = GetModelName(serial, variant);
        EXPECT_FALSE(first.isEmpty()) << std::hex << serial << " " << std::dec << variant;
        EXPECT_FALSE(second.isEmpty());
        EXPECT_NE(first, second);
        standard.insert(first);
        alternative.insert(second);
    }
    // Sets of size 51 prove that no two entries share a standard name or an alternative name.
    EXPECT_EQ(standard.size(), 51);
    EXPECT_EQ(alternative.size(), 51);
}

TEST_F(ModelNames, LookupsWithoutAnEntryGiveEmptyText)
{
    // 276 has no list, code 1 is absent, model 97 needs a variant, and 258 knows only variants 161
    // to 165. Model 77 reads the serial's low bits: 0x5000 gives a different name from 0x4000, and
    // 0xF000 gets the same name as 0x4000.
    EXPECT_TRUE(GetModelName(Serial(63, true), 0).isEmpty());     // 276 has no list
    EXPECT_TRUE(GetModelName(Serial(1, false), 0).isEmpty());
    EXPECT_TRUE(GetModelName(Serial(97, false), 0).isEmpty());    // variant needed
    EXPECT_TRUE(GetModelName(Serial(97, true), 166).isEmpty());
    EXPECT_TRUE(GetModelName(Serial(97, true), 160).isEmpty());
    EXPECT_FALSE(GetModelName(Serial(97, true), 161).isEmpty());
    EXPECT_NE(GetModelName(Serial(77, false, 0x5000), 0), GetModelName(Serial(77, false, 0x4000), 0));
    EXPECT_EQ(GetModelName(Serial(77, false, 0x4000), 0), GetModelName(Serial(77, false, 0xF000), 0));
    EXPECT_NE(GetModelName(Serial(97, false), 162), GetModelName(Serial(97, true), 162));
}

TEST_F(ModelNames, OnlyOneSelectsTheAlternativeColumn)
{
    const std::uint32_t serial = vnfl_test::SerialOf(9);
    const QString standard = GetModelName(serial, 0);
    SetModelNameColumn(1);
    const QString alternative = GetModelName(serial, 0);
    EXPECT_NE(alternative, standard);
    // Only 1 selects the alternative column; 0, 2 and -1 all give the standard one.
    for (int code : {0, 2, -1}) {
        SetModelNameColumn(code);
        EXPECT_EQ(GetModelName(serial, 0), standard) << code;
    }
}

// A 64-byte block of model 258 with the variant byte 164 and the two check bytes.
KmxChRecordSet PulseSet(std::uint8_t byte27, std::uint8_t byte28)
{
    // Serial(97, true, ...) makes model 258. The block copies the serial at offset 36 and holds
    // the variant at 62.
    KmxChRecordSet set;
    set.serial = Serial(97, true, 0x0101);
    set.model_code = 258;
    set.settings = Bytes(64, 0);
    vnfl_test::PutU32(set.settings, 36, set.serial);
    set.settings[62] = 164;
    set.settings[27] = byte27;
    set.settings[28] = byte28;
    return set;
}

TEST_F(ModelNames, DecibelVariant)
{
    // As the cases' comments show, byte 28's two nibbles must complement each other with bit 3
    // set, which 0x1E passes. Byte 27 passes with 0x01 or 0xF8 but not with 0x10, whose low bits
    // are zero.
    EXPECT_FALSE(IsDecibelVariant(PulseSet(0x01, 0x8F)));  // complement of 8 is 7, not 15
    EXPECT_FALSE(IsDecibelVariant(PulseSet(0x01, 0x87)));  // bit 3 clear
    EXPECT_TRUE(IsDecibelVariant(PulseSet(0x01, 0x1E)));
    EXPECT_TRUE(IsDecibelVariant(PulseSet(0xF8, 0x1E)));
    EXPECT_FALSE(IsDecibelVariant(PulseSet(0x10, 0x1E)));  // low bits of byte 27 all zero

    // The check also needs variant byte 164 (163 fails) and the block serial of model 258 rather
    // than 97. Blocks of 65 and 40 bytes fail, and so does a default set.
    KmxChRecordSet variant163 = PulseSet(0x01, 0x1E);
    variant163.settings[62] = 163;
    EXPECT_FALSE(IsDecibelVariant(variant163));
    KmxChRecordSet model97 = PulseSet(0x01, 0x1E);
    vnfl_test::PutU32(model97.settings, 36, Serial(97, false));
    EXPECT_FALSE(IsDecibelVariant(model97));
    KmxChRecordSet longBlock = PulseSet(0x01, 0x1E);
    longBlock.settings.push_back(0);
    EXPECT_FALSE(IsDecibelVariant(longBlock));
    KmxChRecordSet shortBlock = PulseSet(0x01, 0x1E);
    shortBlock.settings.resize(40);
    EXPECT_FALSE(IsDecibelVariant(shortBlock));
    EXPECT_FALSE(IsDecibelVariant(KmxChRecordSet{}));
}

TEST_F(ModelNames, ChannelModelTextUsesTheVariantByteAndTheDecibelList)
{
    const KmxChRecordSet decibel = PulseSet(0x01, 0x1E);
    // The decibel set takes its name from a separate decibel list, not from the entry for variant
    // 164, and that list also follows the column.
    const QString decibelName = GetChModelText(decibel);
    EXPECT_FALSE(decibelName.isEmpty());
    EXPECT_NE(decibelName, GetModelName(decibel.serial, 164));  // its own list, not the variant's
    SetModelNameColumn(1);
    EXPECT_NE(GetChModelText(decibel), decibelName);
    SetModelNameColumn(0);

    // A non-decibel 258 block uses its variant byte, here 162, for the lookup.
    KmxChRecordSet pulse = PulseSet(0x01, 0x87);
    pulse.settings[62] = 162;
    EXPECT_EQ(GetChModelText(pulse), GetModelName(pulse.serial, 162));
    EXPECT_FALSE(GetChModelText(pulse).isEmpty());
    // `base` looks the same serial up without a variant: no name.
    EXPECT_TRUE(GetModelName(pulse.serial, 0).isEmpty());

    // Without a block there is no variant byte, so model 97 gets no name. Model 13 ignores even a
    // filled block and looks up variant 0.
    KmxChRecordSet noBlock;
    noBlock.serial = Serial(97, false);
    EXPECT_TRUE(GetChModelText(noBlock).isEmpty());
    KmxChRecordSet other;
    other.serial = vnfl_test::SerialOf(13);
    other.settings = Bytes(64, 0xA1);  // a variant byte is only read for 97 and 258
    EXPECT_EQ(GetChModelText(other), GetModelName(other.serial, 0));
}

}  // namespace
