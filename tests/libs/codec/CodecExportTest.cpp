#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// The library's dynamic symbol table holds the four codec functions and nothing else.
TEST(CodecLibrary, ExportsExactlyTheFourFunctions)
{
    const std::string command = std::string(VG_NM) + " -D --defined-only '" + VG_CODEC_LIBRARY + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name)
            names.insert(name);
    }
    ASSERT_EQ(::pclose(pipe), 0) << command;
    EXPECT_EQ(names, (std::set<std::string>{"VnCryptFunc_DeCode", "VnCryptFunc_DeCode_Memory", "VnCryptFunc_EnCode",
                                            "VnCryptFunc_EnCode_Memory"}));
}

}  // namespace
