/*
 * Checks that the built library exports exactly a fixed set of functions. ExportedSymbols reads
 * the demangled dynamic symbol table of VG_VNFL_LIBRARY using the tool named by VG_NM, and the
 * result is compared with the expected signatures.
 */
#include "support/ExportedSymbols.h"

#include <gtest/gtest.h>

namespace {

// The library's dynamic symbol table (demangled) holds the eleven exports and nothing else.
TEST(VnFlLibrary, ExportsExactlyTheElevenFunctions)
{
    // The KS4hxUSB writer appears twice as two overloads, one taking a path and encoding and one
    // taking a VnOStream. Both count among the eleven, so each full signature must be listed.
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
    // Set equality fails on a missing export, an extra export, or a changed parameter list alike.
    EXPECT_EQ(ExportedSymbols(VG_NM, VG_VNFL_LIBRARY), expected);
}

}  // namespace
