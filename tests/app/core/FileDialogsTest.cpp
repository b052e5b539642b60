/*
 * Tests the application's file dialogs. It covers the extension rules for typed save names, the
 * fallback of the remembered folder, opening several files, the overwrite confirmation loop, the
 * CSV tab filter, that a dialog opens none of the files it lists, and the list of load failures.
 * RunWithModal runs Show while a callback drives the modal dialog that appears, through its name
 * edit and accept or reject. Messages go to the fixture's box, whose answer a test sets in
 * advance. Chosen folders are read back from the profile under the Settings section.
 */
#include "AppCoreFixture.h"

#include "app/core/DlgLoadFilesError.h"
#include "app/core/FileOpenUI.h"
#include "app/core/ProfileValue.h"
#include "kits/listctrl/PUListCtrl.h"
#include "support/Deadline.h"
#include "support/FileOpenWatch.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using appcoretest::AppCoreFixture;
using testsupport::RunWithModal;
using testsupport::RunWithModals;

// Saves a picture of the widget as it is drawn now, under the given file name.
void Keep(QWidget& widget, const QString& name)
{
    KeepPictureForReview(widget.grab().toImage(), name);
}

// Fills the dialog's file name edit; the ASSERT makes this helper return at once when the edit is
// missing, and the test then fails.
void Type(QFileDialog& dialog, const QString& text)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

// The dialog's own checks of the typed names run (QFileDialog's accept is reached through QDialog).
void Accept(QDialog& dialog)
{
    dialog.accept();
}

// The protected folder rule of the dialogs.
class FolderProbe : public FileOpenUI {
public:
    // Stands in for a file dialog whose Show does nothing, so only the folder choice made by
    // PrepareFolder is exercised, with the remembered folder kept under Settings/OpenFileDir.
    FolderProbe() : FileOpenUI(QStringLiteral("Settings"), QStringLiteral("OpenFileDir")) {}
    int Show(FileUIResult&) override { return 0; }
    using FileOpenUI::PrepareFolder;
};

class FileDialogsTest : public AppCoreFixture {
protected:
    // "(none)" is returned when the entry was never written, so an unwritten entry differs from an
    // empty one.
    QString Remembered(const QString& entry) const
    {
        return vngApp::ProfileValue<QString>(QStringLiteral("Settings"), entry, QStringLiteral("(none)")).Read();
    }

    // Opening for writing creates the file empty.
    void Touch(const QString& path) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir files;
};

TEST_F(FileDialogsTest, ExtensionRules)
{
    const struct {
        QString (*rule)(const QString&);
        const char* typed;
        const char* path;
    } cases[] = {
        {FileUISaveCSV::ApplyExtension, "/d/report", "/d/report.csv"},
        {FileUISaveCSV::ApplyExtension, "/d/report.txt", "/d/report.txt"},
        {FileUISaveCSV::ApplyExtension, "/d.old/report", "/d.old/report.csv"},
        {FileUISaveCSV::ApplyExtension, "/d/report.", "/d/report."},
        {FileUISaveFile::ApplyExtension, "/d/graph", "/d/graph.kmf"},
        {FileUISaveFile::ApplyExtension, "/d/graph.KMF", "/d/graph.KMF"},
        {FileUISaveFile::ApplyExtension, "/d/graph.dat", "/d/graph.dat.kmf"},
        {FileUISaveFile::ApplyExtension, "/d/kmf", "/d/kmf.kmf"},
    };
    // For CSV, .csv is added only when the last path part has no dot; a dot in a folder name does
    // not count and a trailing dot is kept. For graphs, .kmf is added unless the name already ends
    // in .kmf in any case, so graph.dat becomes graph.dat.kmf and a file named kmf becomes
    // kmf.kmf.
    for (const auto& c : cases)
        EXPECT_EQ(c.rule(QString::fromUtf8(c.typed)), QString::fromUtf8(c.path)) << c.typed;
}

TEST_F(FileDialogsTest, RememberedFolderFallsBackToAnExistingOne)
{
    // kept/sub exists, so kept is a real folder to fall back to.
    QDir(files.path()).mkpath(QStringLiteral("kept/sub"));
    const QString kept = files.filePath(QStringLiteral("kept"));
    const struct {
        const char* name;
        QString remembered;
        QString opened;
    } cases[] = {
        {"existing", kept, kept},
        {"deleted, parent exists", kept + QStringLiteral("/gone"), kept},
        {"deleted two levels down", kept + QStringLiteral("/gone/deeper"), kept},
        {"nothing exists", QStringLiteral("nowhere/at/all"), dataDir.path()},
        {"nothing remembered", QString(), dataDir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearProfile();
        // A null QString marks the case where nothing is written, so ClearProfile leaves the entry
        // absent; a missing remembered folder climbs to its nearest existing parent, and with none
        // the data folder is used.
        if (!c.remembered.isNull())
            vngApp::ProfileValue<QString>(QStringLiteral("Settings"), QStringLiteral("OpenFileDir"), QString())
                .Write(c.remembered);
        FolderProbe probe;
        EXPECT_EQ(probe.PrepareFolder(), c.opened);
        // PrepareFolder also stores its choice in folder.
        EXPECT_EQ(probe.folder, c.opened);
    }
    // A folder set by the caller comes before the remembered one.
    FolderProbe probe;
    // A folder set by the caller is used as it is.
    probe.folder = kept + QStringLiteral("/sub");
    EXPECT_EQ(probe.PrepareFolder(), kept + QStringLiteral("/sub"));
}

TEST_F(FileDialogsTest, OpenThreeFilesAndRememberTheirFolder)
{
    const QString folder = files.filePath(QStringLiteral("data"));
    QDir().mkpath(folder);
    for (const char* name : {"a.kmx", "b.kmp", "c.kmf"})
        Touch(QDir(folder).filePath(QString::fromLatin1(name)));

    QStringList filters;
    QString opened;
    FileUILoadFile ui;
    ui.folder = folder;
    FileUIResult result;
    // A path already in the result stays first; the chosen files are appended after it.
    result.paths.push_back(QStringLiteral("/earlier"));
    int chosen = -1;
    RunWithModal<QFileDialog>([&] { chosen = ui.Show(result); }, [&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        opened = dialog.directory().absolutePath();
        // Three quoted names choose three files at once; Show returns how many were chosen.
        Type(dialog, QStringLiteral("\"a.kmx\" \"b.kmp\" \"c.kmf\""));
        Keep(dialog, QStringLiteral("open-dialog.png"));
        Accept(dialog);
    });
    ASSERT_EQ(chosen, 3);
    EXPECT_EQ(opened, folder);
    EXPECT_EQ(result.paths, (std::vector<QString>{QStringLiteral("/earlier"), folder + QStringLiteral("/a.kmx"),
                                                  folder + QStringLiteral("/b.kmp"), folder + QStringLiteral("/c.kmf")}));
    EXPECT_EQ(Remembered(QStringLiteral("OpenFileDir")), folder);

    // 15 filters: the first combines every data pattern, the last matches all files.
    ASSERT_EQ(filters.size(), 15);
    EXPECT_EQ(filters.first(),
              QStringLiteral("データファイル全般 (*.kmf *.kmx *.kmp *.qbn *.cm8 *.cmq *.qbs *.ylm *.qh4 *.sh4 *.n6m "
                             "*.n6k *.kmb)"));
    EXPECT_EQ(filters[1], QStringLiteral("グラフファイル(*.kmf) (*.kmf)"));
    EXPECT_EQ(filters.last(), QStringLiteral("すべてのファイル (*)"));

    // Cancel: nothing chosen, nothing remembered.
    ClearProfile();
    // Cancelling returns 0, adds no path and writes no remembered folder.
    FileUIResult none;
    RunWithModal<QFileDialog>([&] { EXPECT_EQ(FileUILoadFile().Show(none), 0); },
                              [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(none.paths.empty());
    EXPECT_EQ(Remembered(QStringLiteral("OpenFileDir")), QStringLiteral("(none)"));
}

TEST_F(FileDialogsTest, DecliningTheOverwriteShowsTheDialogAgain)
{
    const QString existing = files.filePath(QStringLiteral("graph.kmf"));
    Touch(existing);
    QString offered;
    // The first overwrite confirmation is declined, which shows the dialog again.
    box.answer = false;
    FileUISaveFile ui;
    ui.folder = files.path();
    FileUIResult result;
    int chosen = -1;
    RunWithModals<QFileDialog>([&] { chosen = ui.Show(result); },
                               {
                                   [&](QFileDialog& dialog) {
                                       // The name is typed without an extension; .kmf is applied
                                       // before the existence check, so graph.kmf is found and
                                       // confirmation is asked.
                                       Type(dialog, QStringLiteral("graph"));
                                       Accept(dialog);
                                   },
                                   [&](QFileDialog& dialog) {
                                       // The dialog shown again offers the name with the extension
                                       // applied.
                                       offered = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                                       Keep(dialog, QStringLiteral("save-dialog.png"));
                                       // The second confirmation is answered yes, so Show returns
                                       // the existing path.
                                       box.answer = true;
                                       Accept(dialog);
                                   },
                               });
    ASSERT_EQ(chosen, 1);
    EXPECT_EQ(offered, QStringLiteral("graph.kmf"));
    EXPECT_EQ(result.paths, std::vector<QString>{existing});
    // Both confirmations carry the same caption and text: the full path followed by the overwrite
    // question.
    ASSERT_EQ(box.shown.size(), 2u);
    for (const auto& shown : box.shown) {
        EXPECT_EQ(shown.kind, IMessageBox::Confirm);
        EXPECT_EQ(shown.caption, QStringLiteral("Varnel Graph"));
        EXPECT_EQ(shown.text, existing + QStringLiteral(" は既に存在します。\n上書きしますか？"));
    }
    // The save dialog remembers its folder under SaveFileDir.
    EXPECT_EQ(Remembered(QStringLiteral("SaveFileDir")), files.path());
}

TEST_F(FileDialogsTest, TheTabFilterChoosesTheSeparator)
{
    FileUISaveCSV ui;
    ui.folder = files.path();
    FileUIResult result;
    int chosen = -1;
    RunWithModal<QFileDialog>([&] { chosen = ui.Show(result); }, [](QFileDialog& dialog) {
        ASSERT_EQ(dialog.nameFilters().size(), 2);
        // The second filter is the tab one; the result's separator becomes 1 and .csv is still
        // applied to the typed name.
        dialog.selectNameFilter(dialog.nameFilters()[1]);
        Type(dialog, QStringLiteral("report"));
        Accept(dialog);
    });
    ASSERT_EQ(chosen, 1);
    EXPECT_EQ(result.paths, std::vector<QString>{files.filePath(QStringLiteral("report.csv"))});
    // No file of that name exists, so no confirmation is shown; the folder is remembered under
    // SaveCsvFileDir.
    EXPECT_EQ(result.separator, 1);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(Remembered(QStringLiteral("SaveCsvFileDir")), files.path());
}

// Each file dialog lists its folder without opening a file there to find its type (a read of
// /proc/kmsg blocks for good): neither the file it shows nor those its filter hides. The files
// hold text, which only a reader of their contents would know.
TEST_F(FileDialogsTest, TheDialogsOpenNoFileTheyList)
{
    // The canonical path is used so the paths given to the watches and to the dialog's model are
    // spelled the same way.
    const QDir folder(QDir(files.path()).canonicalPath());
    const QStringList names{QStringLiteral("north.kmx"), QStringLiteral("north.kmf"), QStringLiteral("north.csv"),
                            QStringLiteral("plain")};
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        // Every file holds text, whatever its extension says.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Time,North hall\n") > 0);
    }
    // The ui is captured by value and the lambda is mutable so Show can change its own copy; the
    // folder is captured by reference.
    const auto show = [&folder](auto ui) {
        return [&folder, ui]() mutable {
            ui.folder = folder.path();
            FileUIResult result;
            EXPECT_EQ(ui.Show(result), 0);
        };
    };
    const struct {
        const char* name;
        std::function<void()> show;
        QString shown;
    } dialogs[] = {
        {"open", show(FileUILoadFile()), QStringLiteral("north.kmx")},
        {"save", show(FileUISaveFile()), QStringLiteral("north.kmf")},
        {"CSV", show(FileUISaveCSV()), QStringLiteral("north.csv")},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        std::vector<std::unique_ptr<FileOpenWatch>> watches;
        for (const QString& name : names) {
            watches.push_back(std::make_unique<FileOpenWatch>(folder.filePath(name)));
            ASSERT_TRUE(watches.back()->Watching());
        }
        // The dialog is rejected only after its model has indexed the expected file within
        // kDeadlineMs, so the folder was listed before the watches are checked.
        EXPECT_TRUE(RunWithModal<QFileDialog>(dialog.show, [&](QFileDialog& shown) {
            auto* model = shown.findChild<QFileSystemModel*>();
            ASSERT_TRUE(model);
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->index(folder.filePath(dialog.shown)).isValid(); },
                                        kDeadlineMs));
            shown.reject();
        }));
        // None of the four files was opened while the dialog listed them.
        for (std::size_t i = 0; i < watches.size(); ++i)
            EXPECT_FALSE(watches[i]->Opened()) << names[int(i)].toStdString();
    }
}

TEST_F(FileDialogsTest, LoadErrorListShowsEachFailure)
{
    // Two of five files failed.
    const std::vector<FileLoadResult> failures = {
        {QStringLiteral("/data/logger/broken.kmx"), {55, 8037, "x"}},
        {QStringLiteral("/data/graphs/newer.kmf"), {54, 5112, "FileKmfFileHeader::LoadImpl"}},
    };
    // Collects what the modal dialog shows while it is open, because the callback runs before
    // ShowModal returns.
    QStringList rows;
    std::vector<int> widths;
    QString caption;
    QString message;
    DlgLoadFilesError dialog;
    // The dialog is built outside the callback so its list can still be read after it closes.
    RunWithModal<DlgLoadFilesError>([&] { dialog.ShowModal(failures); }, [&](DlgLoadFilesError& shown) {
        PUListCtrl& list = shown.GetList();
        for (int c = 0; c < list.GetColumnCount(); ++c)
            widths.push_back(list.GetColumnWidth(c));
        for (int r = 0; r < list.GetItemCount(); ++r)
            rows.append(list.GetItemText(r, 0) + u'|' + list.GetItemText(r, 1) + u'|' + list.GetItemText(r, 2));
        caption = shown.windowTitle();
        message = shown.findChild<QLabel*>()->text();
        Keep(shown, QStringLiteral("load-errors.png"));
        shown.reject();
    });
    EXPECT_EQ(caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(message, QStringLiteral("読み込みに失敗したファイルがあります。"));
    EXPECT_EQ(widths, (std::vector<int>{100, 200, 200}));
    QString heading;
    dialog.GetList().GetColumnText(2, heading);
    EXPECT_EQ(heading, QStringLiteral("メッセージ"));
    // Each row splits the path into folder and file name, and the message ends with the result's
    // tag in parentheses, such as 8037 for broken.kmx.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("/data/logger|broken.kmx|ファイルが壊れています。(8037)"),
                                 QStringLiteral("/data/graphs|newer.kmf|このファイルは新しいVarnel Graphで保存したファイルです。"
                                                "このファイルを読み込むためにVarnel Graphをバージョンアップして下さい。(5112)")}));
}

}  // namespace
