#include "VnPrint.h"
#include "libs/print/PrintResources.h"
#include "support/QtPrinters.h"
#include "support/Satellite.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

TEST(VnPrintLibrary, ExportsExactlyTheThreeFunctions)
{
    const std::string command = std::string(VG_NM) + " -D --defined-only -C '" + VG_VNPRINT_LIBRARY + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[2048];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        const std::size_t first = text.find(' ');
        const std::size_t second = first == std::string::npos ? first : text.find(' ', first + 1);
        if (second != std::string::npos)
            names.insert(text.substr(second + 1));
    }
    ASSERT_EQ(::pclose(pipe), 0) << command;
    const std::set<std::string> expected = {
        "VnPrintCreatePrintWnd(QWidget*)",
        "VnPrintDeletePrintWnd(VnPrintWnd*)",
        "VnPrintGetVersion(char16_t*, int)",
    };
    EXPECT_EQ(names, expected);
}

TEST(VnPrintLibrary, VersionFitsOrLeavesTheBufferAlone)
{
    char16_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(VnPrintGetVersion(buffer, 10), -1);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(VnPrintGetVersion(buffer, 11), 0);
    EXPECT_EQ(QString::fromUtf16(buffer), QStringLiteral("1.12 (JPN)"));
    EXPECT_EQ(buffer[11], u'#');
    EXPECT_EQ(VnPrintGetVersion(nullptr, 11), -1);
}

TEST(VnPrintLibrary, CreateAndDelete)
{
    QWidget host;
    VnPrintWnd* window = VnPrintCreatePrintWnd(&host);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetPage(), nullptr);
    EXPECT_EQ(window->GetPreviewMode(), 1);
    VnPrintDeletePrintWnd(window);
    VnPrintDeletePrintWnd(nullptr);

    VnPrintWnd* ownerless = VnPrintCreatePrintWnd(nullptr);
    ASSERT_NE(ownerless, nullptr);
    ownerless->Show();
    VnPrintDeletePrintWnd(ownerless);
}

TEST(VnPrintLibrary, SatelliteBesideTheLibraryIsTriedUntilItLoads)
{
    using namespace vnPrint;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString library = dir.filePath(QStringLiteral("libVnPrint.so"));
    LoadSatelliteBeside(library);
    EXPECT_FALSE(PrintResources().HasSatellite());
    EXPECT_EQ(LoadPrintString(101), QStringLiteral("1.12 (JPN)"));

    ASSERT_FALSE(BuildSatellite(dir, QStringLiteral("libVnPrint.rdl"),
                                {{QStringLiteral("strings.xml"),
                                  "<strings><string id=\"101\">9.99 (TST)</string></strings>"}})
                     .isEmpty());
    LoadSatelliteBeside(library);
    EXPECT_TRUE(PrintResources().HasSatellite());
    EXPECT_EQ(LoadPrintString(101), QStringLiteral("9.99 (TST)"));
    EXPECT_TRUE(LoadPrintString(104).isEmpty());  // the satellite's texts only

    // Once loaded, later windows keep it.
    LoadSatelliteBeside(dir.filePath(QStringLiteral("other.so")));
    EXPECT_EQ(LoadPrintString(101), QStringLiteral("9.99 (TST)"));
    PrintResources().Unload();
}

}  // namespace
