/*
 * Checks that a ResourceModule named TestModule serves strings, menus, dialogs, toolbars, icons,
 * bitmaps and cursors from its built-in resources until a satellite file is loaded. Once one is
 * loaded, the satellite answers for every kind of resource, and Unload brings back the built-in
 * answers. A satellite that is missing or broken makes Load return false and leaves the built-in
 * resources in use. The tests also cover the rules that turn a program or library path into its
 * satellite path, show that each instance keeps its own satellite, and run lookups from many
 * threads at once.
 */
#include "platform/res/ResourceModule.h"
#include "support/QtPrinters.h"
#include "support/Satellite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The satellite file's path comes from the build through VG_TEST_SATELLITE; later tests copy this
// file and cut it in half.
const QString Satellite = QStringLiteral(VG_TEST_SATELLITE);

// A minimal valid strings part that defines only id 1, so a satellite built from it fails only
// because of the part added next to it.
const QByteArray GoodStrings = "<?xml version=\"1.0\"?><strings><string id=\"1\">made</string></strings>";

TEST(ResourceModule, BuiltInLookups)
{
    ResourceModule module(QStringLiteral("TestModule"));
    // Without a Load call, every lookup below is answered from the built-in resources.
    EXPECT_FALSE(module.HasSatellite());
    EXPECT_EQ(module.LoadString(1), QStringLiteral("組み込み"));
    EXPECT_EQ(module.LoadString(4), QStringLiteral("二行\n目"));
    // An unknown id gives an empty string, not an error.
    EXPECT_TRUE(module.LoadString(999).isEmpty());

    // Menu 10 is a tree: popup "A" holds command 100, a separator, and a nested popup whose first
    // item is 101.
    const auto menu = module.LoadMenu(10);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    const MenuItemResource& a = menu->items[0];
    EXPECT_EQ(a.kind, MenuItemResource::Popup);
    EXPECT_EQ(a.text, QStringLiteral("A"));
    ASSERT_EQ(a.items.size(), 3u);
    EXPECT_EQ(a.items[0].kind, MenuItemResource::Command);
    EXPECT_EQ(a.items[0].id, 100u);
    EXPECT_EQ(a.items[0].text, QStringLiteral("first"));
    EXPECT_EQ(a.items[1].kind, MenuItemResource::Separator);
    EXPECT_EQ(a.items[2].kind, MenuItemResource::Popup);
    EXPECT_EQ(a.items[2].items.at(0).id, 101u);
    EXPECT_FALSE(module.LoadMenu(12));

    const auto dialog = module.LoadDialog(518);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, QStringLiteral("組み込みの題"));
    // ControlText finds a control either by its numeric id or by its name, and an id the dialog
    // lacks gives an empty string.
    EXPECT_EQ(dialog->ControlText(286), QStringLiteral("OK"));
    EXPECT_EQ(dialog->ControlText(QStringLiteral("note")), QStringLiteral("ours"));
    EXPECT_TRUE(dialog->ControlText(287).isEmpty());
    EXPECT_FALSE(module.LoadDialog(519));

    const auto toolBar = module.LoadToolBar(20);
    ASSERT_TRUE(toolBar);
    EXPECT_EQ(toolBar->buttonWidth, 16);
    EXPECT_EQ(toolBar->buttonHeight, 15);
    // The item list keeps the given order, including the 0 entry between the two ids.
    EXPECT_EQ(toolBar->items, (std::vector<unsigned int>{40001, 0, 40002}));
    EXPECT_FALSE(module.LoadToolBar(21));

    // Id 7 is an icon and id 8 is a bitmap, so loading 7 as a bitmap gives a null image.
    EXPECT_EQ(module.LoadIconImage(7).size(), QSize(4, 4));
    EXPECT_FALSE(module.LoadIcon(7).isNull());
    EXPECT_EQ(module.LoadBitmap(8).size(), QSize(3, 2));
    EXPECT_TRUE(module.LoadBitmap(7).isNull());
    ASSERT_TRUE(module.HasCursor(9));
    // HasCursor tells whether cursor 9 exists; for an id without a cursor, LoadCursor returns the
    // arrow shape rather than failing.
    EXPECT_EQ(module.LoadCursor(9).hotSpot(), QPoint(3, 4));
    EXPECT_FALSE(module.HasCursor(8));
    EXPECT_EQ(module.LoadCursor(8).shape(), Qt::ArrowCursor);
}

TEST(ResourceModule, SatelliteReplacesEveryKind)
{
    ResourceModule module(QStringLiteral("TestModule"));
    // Load returns true only when the satellite is read successfully, and HasSatellite then
    // reports it.
    ASSERT_TRUE(module.Load(Satellite));
    EXPECT_TRUE(module.HasSatellite());
    EXPECT_EQ(module.LoadString(1), QStringLiteral("satellite"));
    // Ids the satellite lacks are missing, however the built-in resources have them.
    EXPECT_TRUE(module.LoadString(3).isEmpty());
    EXPECT_TRUE(module.LoadString(4).isEmpty());
    // The satellite's menu 10 has one top-level item whose first child is 300, and the satellite
    // has no menu 11, so the built-in menu 11 stays hidden.
    const auto menu = module.LoadMenu(10);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 1u);
    EXPECT_EQ(menu->items[0].items.at(0).id, 300u);
    EXPECT_FALSE(module.LoadMenu(11));
    const auto dialog = module.LoadDialog(518);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption, QStringLiteral("Satellite caption"));
    EXPECT_EQ(dialog->ControlText(286), QStringLiteral("Okay"));
    EXPECT_TRUE(dialog->ControlText(QStringLiteral("note")).isEmpty());
    // The satellite has no toolbar 20, and the built-in one is not used in its place.
    EXPECT_FALSE(module.LoadToolBar(20));
    EXPECT_EQ(module.LoadIconImage(7).size(), QSize(5, 5));
    EXPECT_EQ(module.LoadBitmap(8).size(), QSize(6, 6));
    EXPECT_EQ(module.LoadCursor(9).hotSpot(), QPoint(1, 2));

    // Unload drops the satellite, and the built-in strings, including id 3, are answered again.
    module.Unload();
    EXPECT_FALSE(module.HasSatellite());
    EXPECT_EQ(module.LoadString(1), QStringLiteral("組み込み"));
    EXPECT_EQ(module.LoadString(3), QStringLiteral("only built in"));
}

TEST(ResourceModule, BrokenSatellitesCountAsAbsent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString garbage = dir.filePath(QStringLiteral("garbage.rdl"));
    WriteTestFile(garbage, "not a resource file at all");
    QFile original(Satellite);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    const QString truncated = dir.filePath(QStringLiteral("truncated.rdl"));
    WriteTestFile(truncated, bytes.left(bytes.size() / 2));

    // An unclosed menus part, so the XML ends before its elements do.
    const QByteArray broken = "<menus><menu id=\"10\"><popup text=\"A\">";
    // Each path here must fail to load: a missing file, bytes that are not a resource file, half
    // of a valid satellite, one without strings.xml, malformed menus, a non-numeric id, a dialog
    // control with no id, a toolbar button with no attributes, a zero-width toolbar, and a
    // document type with an entity.
    const QString cases[] = {
        dir.filePath(QStringLiteral("missing.rdl")),
        garbage,
        truncated,
        BuildSatellite(dir, QStringLiteral("nostrings.rdl"), {{QStringLiteral("menus.xml"), "<menus/>"}}),
        BuildSatellite(dir, QStringLiteral("badmenus.rdl"),
                       {{QStringLiteral("strings.xml"), GoodStrings}, {QStringLiteral("menus.xml"), broken}}),
        BuildSatellite(dir, QStringLiteral("badid.rdl"),
                       {{QStringLiteral("strings.xml"), "<strings><string id=\"x1\">a</string></strings>"}}),
        BuildSatellite(dir, QStringLiteral("baddialog.rdl"),
                       {{QStringLiteral("strings.xml"), GoodStrings},
                        {QStringLiteral("dialogs/518.xml"), "<dialog><control>no id</control></dialog>"}}),
        BuildSatellite(dir, QStringLiteral("badtoolbar.rdl"),
                       {{QStringLiteral("strings.xml"), GoodStrings},
                        {QStringLiteral("toolbars.xml"),
                         "<toolbars><toolbar id=\"5\" width=\"16\" height=\"15\"><button/></toolbar></toolbars>"}}),
        BuildSatellite(dir, QStringLiteral("nosize.rdl"),
                       {{QStringLiteral("strings.xml"), GoodStrings},
                        {QStringLiteral("toolbars.xml"), "<toolbars><toolbar id=\"5\" width=\"0\" height=\"15\"/></toolbars>"}}),
        BuildSatellite(dir, QStringLiteral("dtd.rdl"),
                       {{QStringLiteral("strings.xml"),
                         "<!DOCTYPE strings [<!ENTITY x \"y\">]><strings><string id=\"1\">&x;</string></strings>"}}),
    };
    // For each path, a fresh module must fail Load, report no satellite and still give built-in
    // string 1 and menu 11, so a failed load leaves nothing half applied.
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        ResourceModule module(QStringLiteral("TestModule"));
        EXPECT_FALSE(module.Load(path));
        EXPECT_FALSE(module.HasSatellite());
        EXPECT_EQ(module.LoadString(1), QStringLiteral("組み込み"));
        ASSERT_TRUE(module.LoadMenu(11));
    }

    // A satellite that was made right is used: a test of the builder above.
    ResourceModule module(QStringLiteral("TestModule"));
    // This satellite holds only strings.xml, so menu 10 is absent; that shows the builder's output
    // loads and that missing parts are not filled from the built-in resources.
    EXPECT_TRUE(module.Load(BuildSatellite(dir, QStringLiteral("good.rdl"), {{QStringLiteral("strings.xml"), GoodStrings}})));
    EXPECT_EQ(module.LoadString(1), QStringLiteral("made"));
    EXPECT_FALSE(module.LoadMenu(10));
}

TEST(ResourceModule, SatellitePathRules)
{
    // ProgramSatellitePath swaps only the file's last suffix for ".dll", or adds ".dll" when there
    // is none: "prog.bin" becomes "prog.dll", and the dot in "v.g" is left alone.
    EXPECT_EQ(ResourceModule::ProgramSatellitePath(QStringLiteral("/opt/vg/VarnelGraph")),
              QStringLiteral("/opt/vg/VarnelGraph.dll"));
    EXPECT_EQ(ResourceModule::ProgramSatellitePath(QStringLiteral("/opt/v.g/prog.bin")),
              QStringLiteral("/opt/v.g/prog.dll"));
    // LibrarySatellitePath swaps only the last suffix for ".rdl": "libVnPrint.so.1" becomes
    // "libVnPrint.so.rdl", and "lib" with no suffix becomes "lib.rdl".
    EXPECT_EQ(ResourceModule::LibrarySatellitePath(QStringLiteral("/usr/lib/libVnPrint.so")),
              QStringLiteral("/usr/lib/libVnPrint.rdl"));
    EXPECT_EQ(ResourceModule::LibrarySatellitePath(QStringLiteral("/usr/lib/libVnPrint.so.1")),
              QStringLiteral("/usr/lib/libVnPrint.so.rdl"));
    EXPECT_EQ(ResourceModule::LibrarySatellitePath(QStringLiteral("/opt/v.g/lib")),
              QStringLiteral("/opt/v.g/lib.rdl"));

    // The library holding an address is found by the loader.
    const QString qtCore = ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&qVersion));
    // ModulePathOf maps a function's address to the loaded file that holds it; qVersion lives in
    // the Qt Core shared library.
    EXPECT_TRUE(qtCore.contains(QStringLiteral("libQt6Core.so"))) << qtCore.toStdString();
    // A function linked into the test program maps to the executable's absolute path.
    EXPECT_EQ(ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&BuildSatellite)),
              QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath());

    // Both rules find a satellite put beside the file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same satellite is copied under the name each rule produces.
    ASSERT_TRUE(QFile::copy(Satellite, dir.filePath(QStringLiteral("VarnelGraph.dll"))));
    ASSERT_TRUE(QFile::copy(Satellite, dir.filePath(QStringLiteral("libVnPrint.rdl"))));
    for (const QString& path : {ResourceModule::ProgramSatellitePath(dir.filePath(QStringLiteral("VarnelGraph"))),
                                ResourceModule::LibrarySatellitePath(dir.filePath(QStringLiteral("libVnPrint.so")))}) {
        ResourceModule module(QStringLiteral("TestModule"));
        EXPECT_TRUE(module.Load(path)) << path.toStdString();
        EXPECT_EQ(module.LoadString(1), QStringLiteral("satellite"));
    }
}

TEST(ResourceModule, TwoModulesWithOneSatelliteFileStayApart)
{
    ResourceModule first(QStringLiteral("TestModule"));
    ResourceModule second(QStringLiteral("TestModule"));
    // Loading in the first module leaves the second on its built-in resources, and after the
    // second loads the same file, unloading the first does not affect it.
    ASSERT_TRUE(first.Load(Satellite));
    EXPECT_EQ(second.LoadString(1), QStringLiteral("組み込み"));
    ASSERT_TRUE(second.Load(Satellite));
    first.Unload();
    EXPECT_EQ(second.LoadString(1), QStringLiteral("satellite"));
    EXPECT_EQ(second.LoadIconImage(7).size(), QSize(5, 5));
}

}  // namespace

namespace {

TEST(ResourceModule, LookupsFromManyThreads)
{
    ResourceModule module(QStringLiteral("TestModule"));
    ASSERT_TRUE(module.Load(Satellite));
    // Eight threads each make 200 rounds of string, menu and icon lookups on one loaded module,
    // and any wrong answer is counted atomically.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                if (module.LoadString(1) != QStringLiteral("satellite") || !module.LoadMenu(10)
                    || module.LoadIconImage(7).isNull())
                    ++wrong;
            }
        });
    // All threads are joined before the count is read, so every round has finished.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
