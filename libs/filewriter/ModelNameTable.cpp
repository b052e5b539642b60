/*
 * Maps a logger serial to a model name. GetModelCode pulls a model code out of the serial. A table
 * built on first use holds two names per model: the standard one and the same name with a trailing
 * P. One process-wide column index picks which of the two every lookup returns. GetChModelText
 * reads the variant byte from a record set's settings copy and tests the decibel signature before
 * the ordinary lookup through GetModelName and the table's Find. SetModelNameColumn builds the
 * table before it switches the column.
 */
#include "libs/filewriter/ModelNameTable.h"

#include "libs/filewriter/KmxChRecordSet.h"
#include "libs/filewriter/LeBytes.h"

#include <array>
#include <atomic>
#include <map>
#include <vector>

namespace vnfl {
namespace {

constexpr std::uint32_t kFirstVariant = 161;
constexpr std::uint32_t kLastVariant = 165;
constexpr std::uint8_t kDecibelVariantByte = 164;

// Codes with one name list of their own.
constexpr std::array<int, 39> kPlainCodes = {5,  7,  9,  10, 11, 12, 13, 14, 22, 23, 24, 26, 27,
                                             28, 29, 30, 31, 41, 43, 44, 56, 57, 58, 59, 64, 65,
                                             66, 78, 79, 80, 81, 92, 93, 94, 96, 98, 99, 257, 259};

using NameList = std::vector<QString>;  // standard name, alternative name

// Builds both names from one designation: "97A" gives "VR-97A" and "VR-97AP". NameAt indexes this
// pair with the global column.
NameList Names(const QString& designation)
{
    return {QStringLiteral("VR-") + designation, QStringLiteral("VR-") + designation + QLatin1Char('P')};
}

// The process's model names; built once, on first use.
class ModelNameTable {
public:
    ModelNameTable()
    {
        for (int code : kPlainCodes)
            m_byCode.emplace(code, Names(QString::number(code)));
        m_model77Sub5 = Names(QStringLiteral("77S"));
        m_model77 = Names(QStringLiteral("77"));
        for (std::uint32_t variant = kFirstVariant; variant <= kLastVariant; ++variant) {
            // Variants 161 to 165 map to letters A to E. For example, 163 gives 'C', so the names
            // VR-97C and VR-258C are stored at index 2.
            const QChar letter(u'A' + static_cast<char16_t>(variant - kFirstVariant));
            m_model97[variant - kFirstVariant] = Names(QStringLiteral("97") + letter);
            m_model258[variant - kFirstVariant] = Names(QStringLiteral("258") + letter);
        }
        m_decibel = Names(QStringLiteral("258DB"));
    }

    // The list of a serial; null when the table has none.
    const NameList* Find(std::uint32_t serial, std::uint32_t variant) const
    {
        const int code = GetModelCode(serial);
        if (code == 77)
            return (serial >> 12 & 0xF) == 5 ? &m_model77Sub5 : &m_model77;
        if (code == 97 || code == 258) {
            // Models 97 and 258 have names only per variant. A variant outside 161-165, including
            // the 0 that GetChModelText passes when the settings are short, yields no name.
            if (variant < kFirstVariant || variant > kLastVariant)
                return nullptr;
            return code == 97 ? &m_model97[variant - kFirstVariant] : &m_model258[variant - kFirstVariant];
        }
        const auto it = m_byCode.find(code);
        return it == m_byCode.end() ? nullptr : &it->second;
    }

    const NameList& Decibel() const { return m_decibel; }

private:
    std::map<int, NameList> m_byCode;
    NameList m_model77Sub5;  // bits 12-15 of the serial = 5
    NameList m_model77;
    std::array<NameList, 5> m_model97;   // by variant 161-165
    std::array<NameList, 5> m_model258;  // by variant 161-165
    NameList m_decibel;
};

// A failed build (memory) throws out of the initialisation, so the next use tries again.
const ModelNameTable& Table()
{
    static const ModelNameTable table;
    return table;
}

// 0 = standard names, 1 = alternative names.
std::atomic<std::uint32_t> g_column{0};

QString NameAt(const NameList& list)
{
    const std::uint32_t column = g_column.load(std::memory_order_relaxed);
    // An index beyond the list gives empty text instead of reading past the list.
    return column < list.size() ? list[column] : QString();
}

}  // namespace

int GetModelCode(std::uint32_t serial)
{
    // Example: serial 0x00C30000 has bit 16 set and bits 17-23 equal to 0x61, which is 97, so it
    // returns 258.
    const int code = static_cast<int>(serial >> 17 & 0x7F);
    if ((serial & 0x10000) == 0)
        return code;
    switch (code) {
    case 63:
        return 276;
    case 81:
        return 257;
    case 97:
        return 258;
    case 99:
        return 259;
    default:
        return code;
    }
}

QString GetModelName(std::uint32_t serial, std::uint32_t variant)
{
    const NameList* list = Table().Find(serial, variant);
    return list == nullptr ? QString() : NameAt(*list);
}

bool IsDecibelVariant(const KmxChRecordSet& set)
{
    const std::vector<std::uint8_t>& block = set.settings;
    // Only a full 64-byte settings copy qualifies. The serial at offset 36 must decode to model
    // 258, and the variant byte at offset 62 must be 164.
    if (block.size() != 64 || GetModelCode(LeU32(block, 36)) != 258 || block[62] != kDecibelVariantByte)
        return false;
    if ((block[27] & 0x0F) == 0)
        return false;
    const std::uint8_t check = block[28];
    // The check byte must carry its own complement, and its bit 3 must be set. Its low nibble must
    // equal the inverted high nibble. 0x78 passes: low nibble 8, inverted high nibble 8. 0x87
    // fails, because its low nibble 7 has bit 3 clear.
    return (check & 0x0F) == (~check >> 4 & 0x0F) && (check & 0x08) != 0;
}

QString GetChModelText(const KmxChRecordSet& set)
{
    const int code = GetModelCode(set.serial);
    // The variant matters only for models 97 and 258. Elsewhere 0 is passed, and Find never looks
    // at it for those codes.
    const std::uint32_t variant = (code == 97 || code == 258) && set.settings.size() > 62 ? set.settings[62] : 0;
    // The decibel test runs first because variant 164 of model 258 would otherwise get the
    // ordinary name VR-258D.
    if (IsDecibelVariant(set))
        return NameAt(Table().Decibel());
    return GetModelName(set.serial, variant);
}

void SetModelNameColumn(int code)
{
    // Forcing the build here means a build failure surfaces in this call rather than in a later
    // lookup.
    Table();
    // Any code other than 1, including negative values, selects column 0.
    g_column.store(code == 1 ? 1 : 0, std::memory_order_relaxed);
}

}  // namespace vnfl
