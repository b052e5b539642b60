#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// The library's dynamic symbol table (demangled) holds the eleven exports and nothing else.
TEST(VnFlLibrary, ExportsExactlyTheElevenFunctions)
{
    const std::string command = std::string(VG_NM) + " -D --defined-only -C '" + VG_VNFL_LIBRARY + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[2048];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // "<address> <type> <name>": the demangled name may hold spaces.
        const std::size_t first = text.find(' ');
        const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second != std::string::npos)
            names.insert(text.substr(second + 1));
    }
    ASSERT_EQ(::pclose(pipe), 0) << command;
    const std::set<std::string> expected = {
        "VnFlCreateKmxRecordedData(QString const&, IVnFlTime const*, IVnFlBase const*, IVnFlRemote const*, QString const&)",
        "VnFlCreateKmxRecordedData2RemoteUnits(QString const&, IVnFlTime const*, IVnFlBase const*, IVnFlRemote const*, "
        "IVnFlRemote const*, QString const&)",
        "VnFlCreateKmxRecordedDataMKS846USB(QString const&, IVnFlTime const*, IVnFlRemoteMKS846USB const*, QString const&)",
        "VnFlCreateKmxRecordedDataMKS849USB(QString const&, IVnFlTime const*, IVnFlRemoteMKS849USB const*, QString const&)",
        "VnFlCreateKmxRecordedDataKS400N(QString const&, IVnFlTime const*, IVnFlKS400N const*, QString const&)",
        "VnFlCreateKmxRecordedDataKS4hxUSB(QString const&, IVnFlTime const*, IVnFlKS4hxUSB const*, QString const&)",
        "VnFlCreateKmxRecordedDataKS6(VnOStream*, IVnFlTime const*, IVnFlKS6 const*)",
        "VnFlCreateKmxRecordedDataKS4Lm(VnOStream*, IVnFlTime const*, IVnFlKS4Lm const*)",
        "VnFlCreateKmxRecordedDataKS4hxUSB(VnOStream*, IVnFlTime const*, IVnFlKS4hxUSB const*)",
        "VnFlCalcLastDataUnixtime(unsigned int, IVnFlKS4hxUSB const*, unsigned int*)",
        "VnFlSetOEM(int)",
    };
    EXPECT_EQ(names, expected);
}

}  // namespace
