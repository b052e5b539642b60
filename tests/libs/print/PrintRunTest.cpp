/*
 * Runs whole print jobs from the print window into a PDF file, answering the print-range dialog
 * and reading the file back for its page count and title. Each test starts from a shown window
 * whose fake page has three pages and whose output file was set through the page's printer-setup
 * hook. The tests cover collation, page lists, cancelling in the range or progress window, a page
 * that throws, files that cannot be made or are cut short, a missing device, and a PDF output with
 * no file name. Each case checks what the page was asked, whether the progress window is gone, and
 * what file remains.
 */
#include "libs/print/DlgPrint.h"
#include "libs/print/DlgPrintAbort.h"
#include "libs/print/DlgPrintStart.h"
#include "libs/print/VnPrintWndImpl.h"
#include "libs/print/WndPreview.h"
#include "PrintTestSupport.h"
#include "support/FileOpenWatch.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDialogs.h"
#include "support/Pictures.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace vnPrint;
using testsupport::RunWithModal;

// A print window over a host window, printing to a PDF file of a temporary folder (set through the
// page's printer-setup hook, as a host can).
class PrintRun : public ::testing::Test {
protected:
    // The page is set before the output is chosen, because UsePdf goes through the page's hook.
    // Show comes last, so each test starts from a visible window.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        host.resize(800, 600);
        host.show();
        window = VnPrintWndImpl::Create(&host);
        ASSERT_TRUE(window);
        dialog = window->GetDialog();
        window->SetPage(&page);
        UsePdf(pdf);
        window->Show();
    }

    // Sends the printer-setup command while the hook answers 0, so the settings take names that
    // are empty apart from the output file. The hook then goes back to -1 and the call log is
    // cleared, so tests count only their own calls.
    void UsePdf(const QString& output)
    {
        page.printerSetupResult = 0;
        page.printerSetupNames = DEVNAMES{QString(), QString(), output};
        dialog->OnCommand(DlgPrint::ID_PRINTER_SETUP);
        page.printerSetupResult = -1;
        page.calls.clear();
    }

    // Runs `print`, answering the print-range dialog it opens: copies, collation, a page list
    // (null: all pages).
    static void Answer(const std::function<void()>& print, int copies, bool collate, const char* pages = nullptr)
    {
        // The page-list choice is clicked before its text is set. Copies and collation are set,
        // and Print is clicked, whatever the range.
        RunWithModal<DlgPrintStart>(print, [=](DlgPrintStart& start) {
            if (pages) {
                ASSERT_TRUE(testsupport::ClickOn(*start.GetPageListButton()));
                start.GetPages()->setText(QString::fromLatin1(pages));
            }
            start.GetCopies()->setValue(copies);
            start.GetCollate()->setChecked(collate);
            ASSERT_TRUE(testsupport::ClickOn(*start.GetPrintButton()));
        });
    }

    // The word boundary keeps /Type /Pages out of the count. A file that cannot be read or does
    // not start as a PDF gives -1. Latin-1 keeps each byte as one character, so binary streams do
    // not disturb the search.
    static int PdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith("%PDF-"))
            return -1;
        return int(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
    }

    // The spooled document's name: the PDF's title (UTF-16BE after a byte-order mark).
    static QString PdfTitle(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = file.readAll();
        // The 10 bytes skipped are the 8 of "/Title (" and the 2 of the mark. The text runs to the
        // first ")\n" after it. Each byte pair makes one big-endian character, and an odd last
        // byte is dropped.
        const qsizetype start = bytes.indexOf("/Title (\xFE\xFF");
        const qsizetype end = bytes.indexOf(")\n", start);
        if (start < 0 || end < 0)
            return QString();
        const QByteArray text = bytes.mid(start + 10, end - start - 10);
        QString title;
        for (qsizetype i = 0; i + 1 < text.size(); i += 2)
            title += QChar(char16_t((uchar(text[i]) << 8) | uchar(text[i + 1])));
        return title;
    }

    // Gives null once the job has removed the progress window, which the tests use to check that
    // none is left.
    static DlgPrintAbort* AbortDialog()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* abort = qobject_cast<DlgPrintAbort*>(w))
                return abort;
        return nullptr;
    }

    QTemporaryDir folder;
    // Declared after folder, so the temporary folder exists when its path is taken.
    QString pdf = folder.filePath(QStringLiteral("out.pdf"));
    QMainWindow host;
    FakePage page;
    // Declared after host and page, so the window is destroyed before the page it calls and the
    // window it covers.
    std::unique_ptr<VnPrintWndImpl> window;
    DlgPrint* dialog = nullptr;
};

TEST_F(PrintRun, CollatedCopiesPrintTheListThreeTimes)
{
    // A title outside Latin-1 shows that the PDF title is stored as UTF-16.
    page.title = QStringLiteral("グラフ");
    QString progress;
    QString document;
    // Runs on each printed page during the job, so progress and document end up holding what the
    // progress window showed on the last page drawn, page 3.
    page.onPrintDraw = [&](int) {
        DlgPrintAbort* abort = AbortDialog();
        ASSERT_NE(abort, nullptr);
        EXPECT_TRUE(abort->isVisible());
        progress = abort->GetText(DlgPrintAbort::IDC_PROGRESS)->text();
        document = abort->GetText(DlgPrintAbort::IDC_DOCUMENT)->text();
        KeepPictureForReview(abort->grab().toImage(), QStringLiteral("print-abort-dialog.png"));
    };
    // A finished job gives 0. Collated, three copies print pages 0 to 2 three times over.
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 0); }, 3, true);
    EXPECT_EQ(page.printed, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(PdfPages(pdf), 9);
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("グラフ"));
    EXPECT_EQ(progress, QStringLiteral("印刷中：ページ 3"));
    EXPECT_EQ(document, QStringLiteral("グラフ"));
    // Measured by the range dialog, then the job: each Prepare is ended, the title starts as
    // "no title".
    EXPECT_EQ(page.Count("Prepare 0"), 2);
    EXPECT_EQ(page.Count("EndDraw 0"), 2);
    EXPECT_EQ(page.printTitles, (std::vector<QString>{QStringLiteral("no title"), QStringLiteral("no title")}));
    // The progress window is gone once Print returns.
    EXPECT_EQ(AbortDialog(), nullptr);
    // The copies stay with the settings; the PDF output does not collate, so its DEVMODE keeps 1.
    EXPECT_EQ(dialog->GetSettings().GetCopies(), 3);
    EXPECT_EQ(dialog->GetSettings().GetDevMode().dmCopies, 1);
}

TEST_F(PrintRun, UncollatedCopiesAndAPageList)
{
    // The list "3,1" is 1-based and printed in page order. Uncollated, each page prints twice in a
    // row: 0, 0, 2, 2.
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 0); }, 2, false, "3,1");
    EXPECT_EQ(page.printed, (std::vector<int>{0, 0, 2, 2}));
    EXPECT_EQ(PdfPages(pdf), 4);
}

TEST_F(PrintRun, TheRangeDialogCancelled)
{
    // Rejecting the range dialog makes Print return 1 before any page is drawn or any file made.
    RunWithModal<DlgPrintStart>([&] { EXPECT_EQ(dialog->GetSettings().Print(), 1); },
                                [](DlgPrintStart& start) { start.reject(); });
    EXPECT_TRUE(page.printed.empty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintRun, CancelInTheAbortDialogEndsTheJob)
{
    // Cancel is clicked while the first page is drawn, and the progress window hides at once.
    page.onPrintDraw = [](int) {
        DlgPrintAbort* abort = AbortDialog();
        ASSERT_NE(abort, nullptr);
        ASSERT_TRUE(testsupport::ClickOn(*abort->findChild<QPushButton*>(QStringLiteral("cancel"))));
        EXPECT_FALSE(abort->isVisible());
    };
    // A cancelled job gives 2, stops after page 0 and leaves no file.
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 2); }, 1, false);
    EXPECT_EQ(page.printed, (std::vector<int>{0}));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(AbortDialog(), nullptr);
    // Both Prepare calls, the range dialog's and the job's, are still ended even though the job
    // was cut short.
    EXPECT_EQ(page.Count("EndDraw 0"), 2);
    // The window is usable again: nothing modal over it, and it moves between pages.
    EXPECT_TRUE(dialog->isEnabled());
    // The print window is itself window-modal, so it may be the active modal widget.
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == dialog);
    dialog->OnCommand(DlgPrint::ID_NEXT_PAGE);
    EXPECT_EQ(dialog->GetPreview()->GetInfo().GetCurrentPage(), 1);
}

TEST_F(PrintRun, APageThatFailsEndsTheJobQuietly)
{
    // Page 1 throws from Draw. The exception does not escape Print, which returns 2 after drawing
    // pages 0 and 1.
    page.onPrintDraw = [](int page) {
        if (page == 1)
            throw std::runtime_error("the page failed");
    };
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 2); }, 1, false);
    EXPECT_EQ(page.printed, (std::vector<int>{0, 1}));
    EXPECT_FALSE(QFile::exists(pdf));  // a document never finished is discarded
    EXPECT_EQ(AbortDialog(), nullptr);
}

// A PDF whose file cannot be made is reported with the file's path and the system's reason; nothing
// is printed and no file appears.
TEST_F(PrintRun, APdfInAMissingFolderIsReported)
{
    // The path runs through a folder that does not exist, so the file cannot be created.
    const QString target = folder.filePath(QStringLiteral("missing/report.pdf"));
    UsePdf(target);
    MessageCatcher messages(QStringLiteral("print-pdf-write-failed.png"));
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 2); }, 1, false);
    ASSERT_EQ(messages.texts.size(), 1);
    const QStringList lines = messages.texts[0].split(u'\n');
    // The third line, the system's reason, is only checked to be non-empty.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("ファイルの書き込みに失敗しました。"));
    EXPECT_EQ(lines[1], target);
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_EQ(messages.owners, QList<QWidget*>{dialog});
    EXPECT_TRUE(page.printed.empty());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(AbortDialog(), nullptr);
}

// However a job over an existing file ends early, the file stays as it was and nothing is left
// beside it; only a file that could not be written is reported.
TEST_F(PrintRun, AJobThatEndsEarlyKeepsTheExistingFile)
{
    const QString report = folder.filePath(QStringLiteral("report.pdf"));
    const QByteArray old("%PDF-1.4 the report the user had printed before");
    struct Case {
        const char* name;
        std::function<void(int)> onPage;
        rlim_t fileSizeLimit;  // 0: none
        bool reported;
    };
    // The third case draws with no hook while a FileSizeLimit of 512 is held. It is the only case
    // whose failure is a write.
    const Case cases[] = {
        {"cancelled in the progress window",
         [](int) {
             // Cancels on the first page drawn.
             ASSERT_TRUE(testsupport::ClickOn(*AbortDialog()->findChild<QPushButton*>(QStringLiteral("cancel"))));
         },
         0, false},
        {"a page that fails", [](int page) {
             if (page == 1)
                 throw std::runtime_error("the page failed");
         }, 0, false},
        {"the disk fills", nullptr, 512, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(report);
        // The old content is written afresh for each case, so every case starts over the same
        // existing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        // UsePdf also clears the call log for this case.
        UsePdf(report);
        page.onPrintDraw = c.onPage;
        MessageCatcher messages;
        {
            // The limit, when asked for, lives only through the job. The braces end it before the
            // file is read back.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit)
                limit.emplace(c.fileSizeLimit);
            Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 2); }, 1, false);
        }
        // Only the write failure is reported, and its message holds the path on a line of its own.
        EXPECT_EQ(messages.texts.size(), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(messages.texts[0].contains(u'\n' + report + u'\n')) << messages.texts[0].toStdString();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        file.close();
        // Hidden files are listed too, so any leftover file beside the report would show here.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
    }
    // A job that ends well replaces it.
    page.onPrintDraw = nullptr;
    // With no hook, the same job over the same file finishes and replaces it with the three pages.
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 0); }, 1, false);
    EXPECT_EQ(PdfPages(report), 3);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.pdf")});
}

TEST_F(PrintRun, NoDeviceEndsAtOnce)
{
    // No printer answers to this name, so Print returns 2 without drawing or showing the progress
    // window.
    DEVNAMES gone;
    gone.device = QStringLiteral("no such queue");
    dialog->GetSettings().GetDevNames() = gone;
    Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 2); }, 1, false);
    EXPECT_TRUE(page.printed.empty());
    EXPECT_EQ(AbortDialog(), nullptr);
}

TEST_F(PrintRun, PdfWithoutAFileAsksForOne)
{
    // With an empty output name, Print opens a file dialog after the range dialog. So the file
    // dialog's handler wraps the whole run, range dialog included.
    UsePdf(QString());
    const QString chosen = folder.filePath(QStringLiteral("chosen.pdf"));
    const auto print = [&](int result, const std::function<void(QFileDialog&)>& name) {
        RunWithModal<QFileDialog>([&] { Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), result); }, 1, false); },
                                  name);
    };
    // The chosen file is selected and the dialog accepted, so the job finishes into that file.
    print(0, [chosen](QFileDialog& files) {
        files.selectFile(chosen);
        QMetaObject::invokeMethod(&files, "accept");
    });
    EXPECT_EQ(PdfPages(chosen), 3);

    // Refusing to name a file fails the start.
    page.printed.clear();
    // Rejecting the file dialog makes Print return 2 before any page is drawn.
    print(2, [](QFileDialog& files) { QMetaObject::invokeMethod(&files, "reject"); });
    EXPECT_TRUE(page.printed.empty());
}

// The PDF output's file dialog starts at the document's name in its folder, and opens neither that
// file nor another it lists there to find their types; both hold text.
TEST_F(PrintRun, ThePdfFileDialogOpensNoFileItStartsAt)
{
    UsePdf(QString());
    // The canonical path compares equal with the folder the dialog reports.
    const QString place = QDir(folder.path()).canonicalPath();
    // A title holding a full path makes the dialog start in that folder, at the title plus ".pdf".
    page.title = QDir(place).filePath(QStringLiteral("plain"));
    const QString start = page.title + QStringLiteral(".pdf");
    const QString beside = QDir(place).filePath(QStringLiteral("notes"));
    for (const QString& path : {start, beside}) {
        QFile file(path);
        // Both files hold text, so a dialog that opened them to find their type would be caught by
        // the watches.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("Time,North hall\n") > 0);
    }
    FileOpenWatch startWatch(start);
    FileOpenWatch besideWatch(beside);
    // Watching is confirmed first; without it, an unopened file would prove nothing.
    ASSERT_TRUE(startWatch.Watching() && besideWatch.Watching());
    QString listed;
    QStringList named;
    EXPECT_TRUE(RunWithModal<QFileDialog>(
        [&] { Answer([&] { EXPECT_EQ(dialog->GetSettings().Print(), 2); }, 1, false); },
        [&](QFileDialog& files) {
            listed = files.directory().path();
            named = files.selectedFiles();
            auto* model = files.findChild<QFileSystemModel*>();
            ASSERT_TRUE(model);
            // The listing takes in every file of the folder, the filter shows the PDF alone.
            EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(place)) == 1; }, kDeadlineMs));
            // Rejecting the file dialog ends the start, so Print gives 2.
            files.reject();
        }));
    EXPECT_EQ(listed, place);
    EXPECT_EQ(named, QStringList{start});
    EXPECT_FALSE(startWatch.Opened());
    EXPECT_FALSE(besideWatch.Opened());
}

TEST_F(PrintRun, PrintCommandRunsTheWindowsOwnRun)
{
    // With the Print hook at -1, the print command runs the window's own job, which keeps the
    // default title.
    Answer([&] { dialog->OnCommand(DlgPrint::ID_PRINT); }, 1, false);
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("no title"));
}

}  // namespace
