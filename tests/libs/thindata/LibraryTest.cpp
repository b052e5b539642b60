/*
 * Exercises the built thin-data shared library through its two exported entry points only. A
 * fixture copies the library into a temporary folder and loads the copy with dlopen. Each test
 * thus gets the create and delete functions of that copy and can place a resource satellite (.rdl,
 * built with rcc) beside it. Tests then create windows with FakeCallbacks and find the resulting
 * QDialog among the application's widgets. They check who owns and deletes it, and that labels,
 * menus and confirm messages take their texts from the satellite when one is present.
 */
#include "FakeCallbacks.h"
#include "support/ExportedSymbols.h"
#include "support/QtPrinters.h"
#include "support/UserInput.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <dlfcn.h>

namespace {

// Path to the library under test, from the VG_THINDATA_LIBRARY definition. Tests load only copies
// of it, never this file itself.
const QString Library = QStringLiteral(VG_THINDATA_LIBRARY);

// The library's dynamic symbol table (demangled) holds the two exports and nothing else.
TEST(ThinDataLibrary, ExportsExactlyTheTwoFunctions)
{
    // The comparison is by set equality, so an extra export or a changed signature fails the test.
    EXPECT_EQ(ExportedSymbols(VG_NM, VG_THINDATA_LIBRARY),
              (std::set<std::string>{"VnGraphThinDataCreateWnd(QWidget*, VnGraphThinDataCallbacks*)",
                                     "VnGraphThinDataDeleteWnd(VnGraphThinDataWnd*)"}));
}

using CreateWnd = VnGraphThinDataWnd* (*)(QWidget*, VnGraphThinDataCallbacks*);
using DeleteWnd = void (*)(VnGraphThinDataWnd*);

// A copy of the shared library in a test folder, loaded on its own, so that a satellite put beside
// it belongs to it. The copy stays loaded: Qt keeps pointers into its meta objects.
class ThinDataLibraryCopy : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, a copy of the library in it and the two functions
    // of that copy. RTLD_LOCAL keeps the copy's symbols out of the global namespace. RTLD_NOW
    // resolves everything at load, so a missing symbol fails here rather than mid-test.
    void SetUp() override
    {
        path = dir.filePath(QFileInfo(Library).fileName());
        ASSERT_TRUE(QFile::copy(Library, path));
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        // Both functions are looked up by their mangled names, which match the two signatures
        // checked in ExportsExactlyTheTwoFunctions.
        create = reinterpret_cast<CreateWnd>(
            ::dlsym(handle, "_Z24VnGraphThinDataCreateWndP7QWidgetP24VnGraphThinDataCallbacks"));
        destroy = reinterpret_cast<DeleteWnd>(::dlsym(handle, "_Z24VnGraphThinDataDeleteWndP18VnGraphThinDataWnd"));
        ASSERT_TRUE(create);
        ASSERT_TRUE(destroy);
        // The window's template file path points into the same temporary folder.
        callbacks.path = dir.filePath(QStringLiteral("ThinData.favorite"));
    }

    // The dialog that the last create made: the newest top-level dialog, or the parent's.
    static QDialog* NewestDialog(const std::set<QWidget*>& before)
    {
        // Takes the first QDialog missing from the snapshot `before`. Tests take the snapshot
        // right before create so that the new dialog is the one found. Returns null when no new
        // dialog exists.
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && !before.contains(dialog))
                return dialog;
        return nullptr;
    }

    // A snapshot of every live widget, compared by pointer in NewestDialog.
    static std::set<QWidget*> Widgets()
    {
        const auto all = QApplication::allWidgets();
        return std::set<QWidget*>(all.begin(), all.end());
    }

    // Builds the satellite beside the copy from `files` (path in the resource tree -> content).
    void PutSatellite(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        // Files go under satellite_res and are listed in a generated .qrc whose alias is the given
        // resource path, so the satellite's tree matches `files` whatever the folder on disk.
        const QString folder = dir.filePath(QStringLiteral("satellite_res"));
        QByteArray qrc = "<RCC><qresource prefix=\"/\">\n";
        for (const auto& [name, content] : files) {
            const QString file = folder + QLatin1Char('/') + name;
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
            qrc += "<file alias=\"" + name.toUtf8() + "\">" + file.toUtf8() + "</file>\n";
        }
        qrc += "</qresource></RCC>\n";
        const QString qrcPath = dir.filePath(QStringLiteral("satellite.qrc"));
        QFile qrcFile(qrcPath);
        ASSERT_TRUE(qrcFile.open(QIODevice::WriteOnly));
        qrcFile.write(qrc);
        qrcFile.close();
        // The satellite is named after the copy with its last extension replaced: a copy ending in
        // .so gives the same stem ending in .rdl. rcc --binary writes that file, and a non-zero
        // exit stops the test.
        const QString satellite = path.left(path.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".rdl");
        ASSERT_EQ(QProcess::execute(QStringLiteral(VG_RCC), {"--binary", "-o", satellite, qrcPath}), 0);
    }

    QTemporaryDir dir;
    QString path;
    CreateWnd create = nullptr;
    DeleteWnd destroy = nullptr;
    FakeCallbacks callbacks;
};

// Without callbacks, create must refuse with or without a parent and leave the parent childless.
// destroy must accept null.
TEST_F(ThinDataLibraryCopy, NullCallbacksGiveNull)
{
    EXPECT_EQ(create(nullptr, nullptr), nullptr);
    QWidget parent;
    EXPECT_EQ(create(&parent, nullptr), nullptr);
    EXPECT_TRUE(parent.children().isEmpty());
    destroy(nullptr);
}

TEST_F(ThinDataLibraryCopy, DeletingDestroysATopLevelDialogOnly)
{
    // A dialog made with no parent is a top-level window that destroy removes. The QPointer turns
    // null once the dialog is deleted.
    auto before = Widgets();
    VnGraphThinDataWnd* wnd = create(nullptr, &callbacks);
    ASSERT_TRUE(wnd);
    QPointer<QDialog> topLevel = NewestDialog(before);
    ASSERT_TRUE(topLevel);
    EXPECT_TRUE(topLevel->isWindow());
    EXPECT_EQ(topLevel->parentWidget(), nullptr);
    destroy(wnd);
    EXPECT_TRUE(topLevel.isNull());

    // With a parent the dialog belongs to the parent: destroy leaves it alive, and deleting the
    // parent deletes it.
    auto* parent = new QWidget;
    wnd = create(parent, &callbacks);
    ASSERT_TRUE(wnd);
    QPointer<QDialog> owned = parent->findChild<QDialog*>();
    ASSERT_TRUE(owned);
    EXPECT_TRUE(owned->isWindow());
    destroy(wnd);
    EXPECT_FALSE(owned.isNull());
    delete parent;
    EXPECT_TRUE(owned.isNull());

    // A parent that goes first leaves a window object that is still safe to use and delete.
    parent = new QWidget;
    wnd = create(parent, &callbacks);
    ASSERT_TRUE(wnd);
    delete parent;
    wnd->Show();
    wnd->Refresh();
    EXPECT_EQ(wnd->GetTitle(), QStringLiteral("データ抽出"));
    destroy(wnd);
    // The callbacks counted no enumerations during any of the three creations.
    EXPECT_EQ(callbacks.enumerations, 0);
}

TEST_F(ThinDataLibraryCopy, ASatelliteBesideTheLibraryReplacesItsResources)
{
    // Before any satellite exists, the built-in title is expected.
    VnGraphThinDataWnd* builtIn = create(nullptr, &callbacks);
    ASSERT_TRUE(builtIn);
    EXPECT_EQ(builtIn->GetTitle(), QStringLiteral("データ抽出"));
    destroy(builtIn);

    // The satellite provides only the string, menu and dialog ids used below. It is built after
    // the first create, so the next create must pick it up by itself.
    PutSatellite({
        {"strings.xml",
         "<?xml version=\"1.0\"?><strings>"
         "<string id=\"2000\">Samples</string><string id=\"2003\">Delete template</string>"
         "<string id=\"2004\">Delete '%s'?</string><string id=\"2006\">%d sec</string>"
         "<string id=\"2015\">Data extraction</string><string id=\"2021\">Hourly (temperature)</string>"
         "</strings>"},
        {"menus.xml",
         "<?xml version=\"1.0\"?><menus><menu id=\"101\"><popup text=\"TcFavorite\">"
         "<item id=\"40001\" text=\"Add folder\"/><separator/><item id=\"40007\" text=\"Delete\"/>"
         "</popup></menu></menus>"},
        {"dialogs/302.xml",
         "<?xml version=\"1.0\"?><dialog caption=\"x\"><control name=\"labelChannel\">Channel</control>"
         "<control id=\"514\">Round times</control><control id=\"523\">Run</control>"
         "<control id=\"2\">Close</control></dialog>"},
        {"dialogs/303.xml",
         "<?xml version=\"1.0\"?><dialog caption=\"Edit template\"><control id=\"1\">OK!</control>"
         "<control id=\"2\">Cancel!</control></dialog>"},
    });

    // A single 1000 ms channel makes 1 s the first offered interval, which the satellite's '%d
    // sec' string formats as '1 sec'.
    callbacks.channels = {{QStringLiteral("No.1 A"), 1000}};
    auto before = Widgets();
    VnGraphThinDataWnd* wnd = create(nullptr, &callbacks);
    ASSERT_TRUE(wnd);
    QDialog* dialog = NewestDialog(before);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(wnd->GetTitle(), QStringLiteral("Data extraction"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Data extraction"));

    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    // Texts from the satellite's dialog 302 must appear on labels or buttons, and the built-in run
    // text must be gone.
    for (const char* text : {"Channel", "Round times", "Run", "Close"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(texts.contains(QStringLiteral("実行")));

    wnd->Show();
    QCoreApplication::processEvents();
    const auto combos = dialog->findChildren<QComboBox*>();
    // Two combo boxes are expected. The second is the interval box, whose first item shows the
    // satellite's format.
    ASSERT_EQ(combos.size(), 2);
    EXPECT_EQ(combos[1]->itemText(0), QStringLiteral("1 sec"));

    auto* tree = dialog->findChild<QTreeWidget*>();
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* samples = tree->topLevelItem(0);
    EXPECT_EQ(samples->text(0), QStringLiteral("Samples"));
    // The tree holds one top-level 'Samples' folder with 19 sample templates, the first named by
    // string 2021.
    ASSERT_EQ(samples->childCount(), 19);
    QTreeWidgetItem* first = samples->child(0);
    EXPECT_EQ(first->text(0), QStringLiteral("Hourly (temperature)"));

    // The menu of the tree, shown for real, read and closed as soon as it shows.
    QStringList menuTexts;
    // The context menu shows as a popup, so a timer polling every 10 ms reads its actions and
    // closes it. The separator shows up as an empty text.
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&menuTexts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            menuTexts << action->text();
        menu->close();
    });
    reader.start(10);
    const QPoint at = tree->visualItemRect(first).center();
    testsupport::ClickAt(*tree->viewport(), at, Qt::RightButton);
    // kDeadlineMs bounds the wait, so a menu that never opens fails the test instead of hanging
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&menuTexts] { return !menuTexts.isEmpty(); }, kDeadlineMs));
    reader.stop();
    EXPECT_EQ(menuTexts, (QStringList{"Add folder", "", "Delete"}));

    // The delete question.
    tree->setCurrentItem(first);
    // Delete on the focused current item asks through the confirm callback. The answer is set
    // before the key press. The caption and the '%s' text must both come from the satellite
    // strings.
    callbacks.confirmAnswer = 0;
    ASSERT_TRUE(testsupport::FocusOn(*tree));
    testsupport::PressKey(Qt::Key_Delete);
    QCoreApplication::processEvents();
    ASSERT_EQ(callbacks.confirms.size(), 1u);
    EXPECT_EQ(callbacks.confirms[0].caption, QStringLiteral("Delete template"));
    EXPECT_EQ(callbacks.confirms[0].text, QStringLiteral("Delete 'Hourly (temperature)'?"));

    // The template edit dialog.
    QString editCaption;
    QStringList editButtons;
    // A zero-interval timer fires from whichever event loop is running, including a modal one. It
    // records the active modal widget's title and button texts, then closes it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        editCaption = modal->windowTitle();
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            editButtons << button->text();
        modal->close();
    });
    watch.start(0);
    testsupport::DoubleClickAt(*tree->viewport(), at);
    QCoreApplication::processEvents();
    EXPECT_EQ(editCaption, QStringLiteral("Edit template"));
    EXPECT_TRUE(editButtons.contains(QStringLiteral("OK!")));
    EXPECT_TRUE(editButtons.contains(QStringLiteral("Cancel!")));
    destroy(wnd);
}

}  // namespace
