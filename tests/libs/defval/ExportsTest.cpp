// The library's exports on a copy of the shared library loaded from a temporary folder (so that a
// satellite put beside it belongs to it), and the failure of a sub-page in this process.

#include "RecordingCallbacks.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/DlgDefValSetup.h"
#include "libs/defval/GDVTree.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "support/ExportedSymbols.h"
#include "support/Pictures.h"
#include "support/Satellite.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

namespace {

// Checks the defval shared library from outside the process's own link: the functions nm reports
// as exported, and how those entry points behave when a fresh copy of the library is opened with
// dlopen from a temporary folder. The DefValLibraryCopy fixture copies the built library in SetUp,
// but each test calls Load itself. That lets a test first write a satellite resource file beside
// the copy so the copy finds it. The last test links the library's classes directly and makes a
// create fail by loading resources that lack the sub-pages' dialog. Library holds the built
// library's path, given by the build as VG_DEFVAL_LIBRARY.
const QString Library = QStringLiteral(VG_DEFVAL_LIBRARY);

TEST(DefValLibrary, ExportsExactlyTheTenFunctions)
{
    // ExportedSymbols runs the nm tool named by VG_NM over the built library, not the copy. A
    // result that tests false stops the test before anything is filtered.
    const auto symbols = ExportedSymbols(VG_NM, VG_DEFVAL_LIBRARY);
    ASSERT_TRUE(symbols);
    std::set<std::string> functions;
    // Only symbols whose text holds an opening parenthesis are kept, so names without a parameter
    // list, such as data symbols, drop out. The set must then equal these ten signatures exactly,
    // with none missing and none extra.
    for (const std::string& symbol : *symbols)
        if (symbol.find('(') != std::string::npos)
            functions.insert(symbol);
    EXPECT_EQ(functions, (std::set<std::string>{
                             "VnGraphDefValCreateWnd(QWidget*, VnGraphDefValCallbacks*)",
                             "VnGraphDefValDeleteWnd(VnGraphDefValWnd*)",
                             "VnGraphDefValPreTranslateMessage(QObject*, QEvent*)",
                             "VnGraphDefValCreateWndPropertyGraphTitle(QWidget*, VnGraphDefValWndPropertyCallbacks*)",
                             "VnGraphDefValCreateWndPropertyLegend(QWidget*, VnGraphDefValWndPropertyCallbacks*)",
                             "VnGraphDefValCreateWndPropertyShapeLine(QWidget*, VnGraphDefValWndPropertyCallbacks*)",
                             "VnGraphDefValCreateWndPropertyShapeTextBox(QWidget*, VnGraphDefValWndPropertyCallbacks*)",
                             "VnGraphDefValCreateWndPropertyShapeBallon(QWidget*, VnGraphDefValWndPropertyCallbacks*)",
                             "VnGraphDefValCreateWndPropertyDataPopup(QWidget*, VnGraphDefValWndPropertyCallbacks*)",
                             "VnGraphDefValDeleteWndProperty(VnGraphDefValWndProperty*)"}));
}

using CreateWnd = VnGraphDefValWnd* (*)(QWidget*, VnGraphDefValCallbacks*);
using DeleteWnd = void (*)(VnGraphDefValWnd*);
using PreTranslate = int (*)(QObject*, QEvent*);
using CreateProperty = VnGraphDefValWndProperty* (*)(QWidget*, VnGraphDefValWndPropertyCallbacks*);
using DeleteProperty = void (*)(VnGraphDefValWndProperty*);

// A copy of the shared library in a test folder, loaded on its own. The copy stays loaded: Qt
// keeps pointers into its meta objects.
class DefValLibraryCopy : public ::testing::Test {
protected:
    // Runs before each test. The copy keeps the original's file name inside the temporary folder,
    // and QFile::copy fails rather than overwrite an existing file, which stops the test.
    void SetUp() override
    {
        path = dir.filePath(QFileInfo(Library).fileName());
        ASSERT_TRUE(QFile::copy(Library, path));
    }
    // Opens the copy with RTLD_NOW so an unresolved symbol fails at this point, and with
    // RTLD_LOCAL so its symbols do not serve libraries loaded later. The handle is never closed.
    // Each entry point is looked up by its mangled name, and the last assert demands all five.
    void Load()
    {
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        create = reinterpret_cast<CreateWnd>(::dlsym(handle, "_Z22VnGraphDefValCreateWndP7QWidgetP22VnGraphDefValCallbacks"));
        destroy = reinterpret_cast<DeleteWnd>(::dlsym(handle, "_Z22VnGraphDefValDeleteWndP16VnGraphDefValWnd"));
        preTranslate = reinterpret_cast<PreTranslate>(
            ::dlsym(handle, "_Z32VnGraphDefValPreTranslateMessageP7QObjectP6QEvent"));
        createTitle = reinterpret_cast<CreateProperty>(::dlsym(
            handle, "_Z40VnGraphDefValCreateWndPropertyGraphTitleP7QWidgetP33VnGraphDefValWndPropertyCallbacks"));
        destroyProperty = reinterpret_cast<DeleteProperty>(
            ::dlsym(handle, "_Z30VnGraphDefValDeleteWndPropertyP24VnGraphDefValWndProperty"));
        ASSERT_TRUE(create && destroy && preTranslate && createTitle && destroyProperty);
    }
    // Snapshot of the application's top-level widgets, taken before a create so NewDialog can tell
    // the newly made dialog apart from the ones already there.
    static std::set<QWidget*> Windows()
    {
        const auto all = QApplication::topLevelWidgets();
        return std::set<QWidget*>(all.begin(), all.end());
    }
    // Finds the dialog a create just made. With an owner, it returns the first QDialog among the
    // owner's direct children. Without an owner, or when the owner has none, it returns the first
    // top-level QDialog missing from `before`. It returns null when both searches fail.
    static QDialog* NewDialog(const std::set<QWidget*>& before, QWidget* owner)
    {
        for (QDialog* dialog : owner ? owner->findChildren<QDialog*>(Qt::FindDirectChildrenOnly) : QList<QDialog*>{})
            return dialog;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && !before.contains(dialog))
                return dialog;
        return nullptr;
    }

    // Removes itself and its contents when the fixture is destroyed; the copied library and any
    // satellite are written here.
    QTemporaryDir dir;
    QString path;
    CreateWnd create = nullptr;
    DeleteWnd destroy = nullptr;
    PreTranslate preTranslate = nullptr;
    CreateProperty createTitle = nullptr;
    DeleteProperty destroyProperty = nullptr;
    // Host callbacks passed to every options window these tests create.
    RecordingCallbacks host;
};

TEST_F(DefValLibraryCopy, OneOptionsWindowAtATimeAndOneThatOutlivesItsOwner)
{
    Load();
    QEvent event(QEvent::KeyPress);
    // Null inputs first: a key press with no target answers 0, create without callbacks gives no
    // window, and deleting null does nothing.
    EXPECT_EQ(preTranslate(nullptr, &event), 0);
    EXPECT_EQ(create(nullptr, nullptr), nullptr);
    destroy(nullptr);

    auto* owner = new QWidget;
    // The first create with an owner puts a hidden QDialog among the owner's children.
    VnGraphDefValWnd* first = create(owner, &host);
    ASSERT_TRUE(first);
    QPointer<QDialog> dialog = owner->findChild<QDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
    // A second create while the first object lives gives null, and the first dialog stays as the
    // owner's only one.
    EXPECT_EQ(create(owner, &host), nullptr);
    EXPECT_FALSE(dialog.isNull());
    EXPECT_EQ(owner->findChildren<QDialog*>().size(), 1);
    // SetXml answers 1 while the dialog exists. The same call answers 0 once the owner has taken
    // the dialog with it.
    EXPECT_EQ(first->SetXml("<GDV/>"), 1);
    EXPECT_EQ(preTranslate(owner, &event), 0);

    // The owner goes and takes the dialog: the object answers 0 and is deleted safely.
    delete owner;
    EXPECT_TRUE(dialog.isNull());
    // With its dialog gone, each setter and GetDialogState answers 0. Show is only called here.
    // The object itself must still go through destroy before another window can be made.
    EXPECT_EQ(first->SetDialogState(QStringLiteral("DlgWidth=600\nDlgHeight=400\n")), 0);
    EXPECT_EQ(first->GetDialogState(nullptr, 0), 0);
    EXPECT_EQ(first->SetDefaultXml("<GDV/>"), 0);
    EXPECT_EQ(first->SetXml("<GDV/>"), 0);
    first->Show();
    destroy(first);

    // Deleted: a new one can be made, over no owner too.
    const auto before = Windows();
    VnGraphDefValWnd* second = create(nullptr, &host);
    ASSERT_TRUE(second);
    // With no owner, NewDialog skips the child search and compares the top-level list against the
    // snapshot taken before the create.
    QPointer<QDialog> topLevel = NewDialog(before, nullptr);
    ASSERT_TRUE(topLevel);
    // The ownerless dialog is non-modal. Destroying the object deletes it, and the QPointer sees
    // that as null.
    EXPECT_EQ(topLevel->windowModality(), Qt::NonModal);
    destroy(second);
    EXPECT_TRUE(topLevel.isNull());

    // A property window needs its callbacks; deleting nothing does nothing.
    QWidget pane;
    EXPECT_EQ(createTitle(&pane, nullptr), nullptr);
    destroyProperty(nullptr);
}

TEST_F(DefValLibraryCopy, TheShapePropertyWindowsAreMadeAndDeleted)
{
    Load();
    // RTLD_NOLOAD opens nothing new: it hands back the copy Load already opened and raises its
    // reference count, which the dlclose at the end gives back.
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    // Minimal property callbacks. Only OnValuesChanged is overridden, and it ignores the values it
    // gets.
    struct Callbacks : VnGraphDefValWndPropertyCallbacks {
        void OnValuesChanged(const char*) override {}
    } callbacks;
    // Each shape's mangled create symbol, paired with the title its window must report.
    const std::pair<const char*, QString> shapes[] = {
        {"_Z39VnGraphDefValCreateWndPropertyShapeLineP7QWidgetP33VnGraphDefValWndPropertyCallbacks", "図形（直線）"},
        {"_Z42VnGraphDefValCreateWndPropertyShapeTextBoxP7QWidgetP33VnGraphDefValWndPropertyCallbacks",
         "図形（テキストボックス）"},
        {"_Z41VnGraphDefValCreateWndPropertyShapeBallonP7QWidgetP33VnGraphDefValWndPropertyCallbacks", "図形（吹き出し）"},
    };
    QWidget pane;
    for (const auto& [symbol, title] : shapes) {
        auto createShape = reinterpret_cast<CreateProperty>(::dlsym(handle, symbol));
        ASSERT_TRUE(createShape) << symbol;
        // Every shape creator refuses null callbacks before it is called with real ones.
        EXPECT_EQ(createShape(&pane, nullptr), nullptr) << symbol;
        VnGraphDefValWndProperty* window = createShape(&pane, &callbacks);
        ASSERT_TRUE(window) << symbol;
        // The window's widget is parented to pane, and destroyProperty must remove it. That way
        // pane has no child widgets after each round, and the next shape starts from an empty
        // pane.
        EXPECT_EQ(window->GetHwnd()->parentWidget(), &pane);
        EXPECT_EQ(window->GetTitle(), title);
        EXPECT_EQ(window->SetXml("<GDV/>"), 1);
        destroyProperty(window);
        EXPECT_TRUE(pane.findChildren<QWidget*>().isEmpty()) << symbol;
    }
    ::dlclose(handle);
}

TEST_F(DefValLibraryCopy, ASatelliteBesideTheLibraryReplacesItsResources)
{
    // A 96 by 15 solid blue strip, encoded as PNG in memory, becomes bitmap 1901 of the satellite.
    QImage strip(96, 15, QImage::Format_RGB32);
    strip.fill(QColor(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    strip.save(&buffer, "PNG");
    // The satellite path is the copy's path with everything after its last dot replaced by "rdl".
    // For example, "/tmp/x/libdefval.so" gives "/tmp/x/libdefval.rdl", beside the copy.
    const QString satellite = path.left(path.lastIndexOf(u'.')) + QStringLiteral(".rdl");
    const QString built = BuildSatellite(dir, QFileInfo(satellite).fileName(), {
        {"strings.xml", "<?xml version=\"1.0\"?><strings><string id=\"235\">State of the graph</string>"
                        "<string id=\"227\">Data pop-up</string><string id=\"203\">Font</string></strings>"},
        {"dialogs/101.xml", "<?xml version=\"1.0\"?><dialog caption=\"Options\"><control id=\"1\">OK!</control></dialog>"},
        {"dialogs/2201.xml", "<?xml version=\"1.0\"?><dialog caption=\"\"><control id=\"2524\">Preview</control></dialog>"},
        {"dialogs/103.xml", "<?xml version=\"1.0\"?><dialog caption=\"\"><control id=\"2500\">Add</control></dialog>"},
        {"bitmaps/1901.png", png},
    });
    // BuildSatellite returns the file it wrote, which must be exactly the name derived above. Load
    // comes only after the satellite is in place.
    ASSERT_EQ(built, satellite);
    Load();

    auto* owner = new QWidget;
    VnGraphDefValWnd* window = create(owner, &host);
    ASSERT_TRUE(window);
    auto* dialog = owner->findChild<QDialog*>();
    ASSERT_TRUE(dialog);
    // Dialog 101 of the satellite gives the caption and the text of control 1. Control 2, absent
    // from that dialog, gets empty text.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("1"))->text(), QStringLiteral("OK!"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("2"))->text(), QString());
    auto* tree = dialog->findChild<QTreeWidget*>();
    ASSERT_TRUE(tree);
    // Tree labels come from the satellite's strings by id. The second top-level item's string is
    // absent there, so its label is empty.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("State of the graph"));
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Data pop-up"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QString());  // a string the satellite lacks
    // The first item's icon, drawn at 16 by 15, is blue at its middle, so the satellite's strip
    // reached the tree.
    const QImage image = tree->topLevelItem(0)->icon(0).pixmap(16, 15).toImage();
    EXPECT_EQ(image.pixelColor(8, 7), QColor(0, 0, 255));
    // The window object is destroyed while the owner still holds its dialog, and the owner is
    // deleted after it.
    destroy(window);
    delete owner;
}

// The resources lack the sub-pages' dialog: no options window and nothing left behind; with them
// back the next create works.
TEST(DefValWindowObject, ASubPageThatCannotBeMadeFailsTheCreateAlone)
{
    QTemporaryDir dir;
    // A satellite holding only strings and dialog 101, so the sub-pages' dialogs cannot be built.
    const QString satellite = BuildSatellite(dir, QStringLiteral("NoSubPages.rdl"), {
        {"strings.xml", "<?xml version=\"1.0\"?><strings><string id=\"235\">x</string></strings>"},
        {"dialogs/101.xml", "<?xml version=\"1.0\"?><dialog caption=\"Options\"/>"},
    });
    ASSERT_FALSE(satellite.isEmpty());
    // InitOnce prepares the library's application object in this process. Its resource module then
    // loads the satellite directly, with no library copy involved.
    vndefval::InitOnce();
    ResourceModule& module = vndefval::TheApp().module;
    ASSERT_TRUE(module.Load(satellite));
    RecordingCallbacks host;
    QWidget owner;
    // The failed create records no current window in the application object and leaves no widget
    // under owner.
    EXPECT_EQ(vndefval::VnGraphDefValWndImpl::CreateWindow(&owner, &host), nullptr);
    EXPECT_EQ(vndefval::TheApp().window, nullptr);
    EXPECT_TRUE(owner.findChildren<QWidget*>().isEmpty());
    // After Unload the same create succeeds and is recorded as the current window until
    // DeleteWindow clears it.
    module.Unload();
    VnGraphDefValWnd* window = vndefval::VnGraphDefValWndImpl::CreateWindow(&owner, &host);
    ASSERT_TRUE(window);
    EXPECT_EQ(vndefval::TheApp().window, window);
    vndefval::VnGraphDefValWndImpl::DeleteWindow(window);
    EXPECT_EQ(vndefval::TheApp().window, nullptr);
}

}  // namespace
