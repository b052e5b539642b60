#include "support/ExportedSymbols.h"

#include <gtest/gtest.h>

namespace {

// The library's dynamic symbol table holds the four codec functions and nothing else.
TEST(CodecLibrary, ExportsExactlyTheFourFunctions)
{
    EXPECT_EQ(ExportedSymbols(VG_NM, VG_CODEC_LIBRARY),
              (std::set<std::string>{"VnCryptFunc_DeCode", "VnCryptFunc_DeCode_Memory", "VnCryptFunc_EnCode",
                                     "VnCryptFunc_EnCode_Memory"}));
}

}  // namespace
