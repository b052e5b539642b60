#pragma once

#include "core/filelib/FileN6SettingsTable.h"
#include "core/filelib/FileN6Variant.h"
#include "core/filelib/IBlock.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace VnGraphFileLib {

// The settings table of a 4-channel logger file and its data area: records of one sample of
// every enabled channel, in ascending channel order, oldest record first.
template <typename Variant>
class FileN6Block : public IBlock
{
public:
    // A zero settings table and no data bytes.
    FileN6Block();

    // The settings table, then the data bytes ({51, 9999, "VnGraphFileLib::Stuff::WriteBinary"}).
    void SaveImpl(std::ostream& os) override;
    // The settings table; then refuses a data-area size N (settings field) that is not a
    // multiple of the sample width {55, 9999, ""}; then exactly N bytes into the emptied data
    // store ({52, 9999, ""} when fewer arrive). The store grows only with the bytes that arrive.
    void LoadImpl(std::istream& is) override;

    const FileN6SettingsTable<Variant>& GetSettingsTable() const { return settings_; }
    const std::vector<std::uint8_t>& GetData() const { return data_; }

private:
    FileN6SettingsTable<Variant> settings_;
    std::vector<std::uint8_t> data_;
};

extern template class FileN6Block<FileN6mVariant>;
extern template class FileN6Block<FileN6kVariant>;

using FileN6mBlock = FileN6Block<FileN6mVariant>;
using FileN6kBlock = FileN6Block<FileN6kVariant>;

} // namespace VnGraphFileLib
