/*
 * Checks the VnPrint library from outside: the exact set of functions it exports, how
 * VnPrintGetVersion fills a caller's buffer, creating and deleting print windows with and without
 * an owner, and how a satellite file beside the library replaces its built-in texts. Satellite
 * state is held by PrintResources across calls, so the satellite test unloads it at the end.
 */
#include "VnPrint.h"
#include "libs/print/PrintResources.h"
#include "support/ExportedSymbols.h"
#include "support/QtPrinters.h"
#include "support/Satellite.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(VnPrintLibrary, ExportsExactlyTheThreeFunctions)
{
    // Symbols are compared by their full signatures, so a changed parameter type fails the test as
    // well as a missing or extra function.
    EXPECT_EQ(ExportedSymbols(VG_NM, VG_VNPRINT_LIBRARY),
              (std::set<std::string>{"VnPrintCreatePrintWnd(QWidget*)", "VnPrintDeletePrintWnd(VnPrintWnd*)",
                                     "VnPrintGetVersion(char16_t*, int)"}));
}

TEST(VnPrintLibrary, VersionFitsOrLeavesTheBufferAlone)
{
    // The '#' fill shows which characters the function wrote, and that it wrote nothing past its
    // limit.
    char16_t buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // "1.12 (JPN)" has 10 characters and needs 11 with its terminator, so a size of 10 fails with
    // −1 and leaves even buffer[0] untouched.
    EXPECT_EQ(VnPrintGetVersion(buffer, 10), -1);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(VnPrintGetVersion(buffer, 11), 0);
    EXPECT_EQ(QString::fromUtf16(buffer), QStringLiteral("1.12 (JPN)"));
    // Only the text and its terminator are written: buffer[11] keeps its '#'.
    EXPECT_EQ(buffer[11], u'#');
    EXPECT_EQ(VnPrintGetVersion(nullptr, 11), -1);
}

TEST(VnPrintLibrary, CreateAndDelete)
{
    QWidget host;
    VnPrintWnd* window = VnPrintCreatePrintWnd(&host);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(window->GetPage(), nullptr);
    // A new window starts in preview mode 1 and already has a page.
    EXPECT_EQ(window->GetPreviewMode(), 1);
    VnPrintDeletePrintWnd(window);
    VnPrintDeletePrintWnd(nullptr);

    // A window without an owner must also be created, shown and deleted.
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
    // With no satellite beside the library, loading fails and the built-in text for 101 is used.
    LoadSatelliteBeside(library);
    EXPECT_FALSE(PrintResources().HasSatellite());
    EXPECT_EQ(LoadPrintString(101), QStringLiteral("1.12 (JPN)"));

    // BuildSatellite writes libVnPrint.rdl into the same directory, holding only text 101. An
    // empty result would mean no satellite was written.
    ASSERT_FALSE(BuildSatellite(dir, QStringLiteral("libVnPrint.rdl"),
                                {{QStringLiteral("strings.xml"),
                                  "<strings><string id=\"101\">9.99 (TST)</string></strings>"}})
                     .isEmpty());
    LoadSatelliteBeside(library);
    EXPECT_TRUE(PrintResources().HasSatellite());
    EXPECT_EQ(LoadPrintString(101), QStringLiteral("9.99 (TST)"));
    // Once a satellite is loaded, texts come from it alone: 104 is missing there, so it comes back
    // empty and not built in.
    EXPECT_TRUE(LoadPrintString(104).isEmpty());  // the satellite's texts only

    // Once loaded, later windows keep it.
    LoadSatelliteBeside(dir.filePath(QStringLiteral("other.so")));
    EXPECT_EQ(LoadPrintString(101), QStringLiteral("9.99 (TST)"));
    // Unloading here keeps the satellite from reaching later tests in the same process.
    PrintResources().Unload();
}

}  // namespace
