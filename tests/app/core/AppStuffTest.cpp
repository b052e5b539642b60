/*
 * Tests the application's shared helpers: running work on the UI thread from a worker, reading and
 * writing encoded settings files, the guard that turns aborts and exceptions into message boxes,
 * the message-box wrappers, recursive removal of profile keys, and the check that profile values
 * need installed application services. Every test runs on AppCoreFixture, whose message box
 * records each call in box.shown, so the tests check what was shown rather than any window.
 */
#include "AppCoreFixture.h"

#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/EncodedXmlFile.h"
#include "app/core/ProfileValue.h"
#include "core/base/SeriousError.h"
#include "core/filelib/Result.h"
#include "core/graph/edit/Cmd.h"
#include "support/QtPrinters.h"
#include "support/Waits.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <stdexcept>

namespace {

using appcoretest::AppCoreFixture;

class AppStuffTest : public AppCoreFixture {};

TEST_F(AppStuffTest, RunOnUiThreadFromAWorker)
{
    QThread* uiThread = QCoreApplication::instance()->thread();
    QThread* ranOn = nullptr;
    int local = 0;
    // RunOnUiThread has to hold the worker until the work has run: the lambda writes through
    // references into the test's stack, and local is checked as soon as RunOnWorker returns.
    ASSERT_TRUE(RunOnWorker([&] {
        RunOnUiThread([&] {
            ranOn = QThread::currentThread();
            local = 42;  // the sender's stack
        });
    }));
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_EQ(local, 42);

    // An exception comes back to the sender.
    std::string carried;
    ASSERT_TRUE(RunOnWorker([&] {
        try {
            // The exception thrown on the UI thread is rethrown by RunOnUiThread in the worker, so
            // this catch sees the same type and message.
            RunOnUiThread([] { throw std::runtime_error("on the ui thread"); });
        } catch (const std::runtime_error& error) {
            carried = error.what();
        }
    }));
    EXPECT_EQ(carried, "on the ui thread");

    // On the application's thread the work runs at once.
    ranOn = nullptr;
    // Called on the UI thread itself, the work runs directly, so a SeriousError also passes
    // straight out to the caller.
    RunOnUiThread([&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_THROW(RunOnUiThread([] { throw SeriousError("test", 1); }), SeriousError);
}

TEST_F(AppStuffTest, EncodedSettingsFiles)
{
    const QString path = dataDir.filePath(QStringLiteral("settings.gdv"));
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GDV version=\"1\">既定値</GDV>\n";
    ASSERT_EQ(WriteEncodedXmlFile(xml, path), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The written bytes no longer hold the XML declaration, so the file is not left readable as
    // plain XML.
    EXPECT_FALSE(file.readAll().contains("<?xml"));  // encoded, though it was plain XML
    file.close();
    QByteArray read;
    EXPECT_EQ(ReadEncodedXmlFile(path, read), 0);
    EXPECT_EQ(read, xml);

    // A plain XML file, even with leading whitespace before its declaration, is read back byte for
    // byte with result 0.
    const QString plain = dataDir.filePath(QStringLiteral("plain.gdv"));
    QFile plainFile(plain);
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.write("\r\n\t <?xml version=\"1.0\"?><GDV/>");
    plainFile.close();
    EXPECT_EQ(ReadEncodedXmlFile(plain, read), 0);
    EXPECT_EQ(read, QByteArray("\r\n\t <?xml version=\"1.0\"?><GDV/>"));

    const QString empty = dataDir.filePath(QStringLiteral("empty.gdv"));
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    // An empty file gives -16 and a missing one -1, so the two cases stay distinct for callers.
    EXPECT_EQ(ReadEncodedXmlFile(empty, read), -16);
    EXPECT_EQ(ReadEncodedXmlFile(dataDir.filePath(QStringLiteral("none.gdv")), read), -1);

    // The keys are given in exchanged order, so reading with the usual keys fails with -13 rather
    // than returning wrong bytes.
    EncodedXmlFile swapped;
    swapped.firstKey = "second test key";
    swapped.secondKey = "first test key";
    swapped.input = xml;
    ASSERT_EQ(swapped.Encode(), 0);
    ASSERT_EQ(swapped.Save(path), 0);
    EXPECT_EQ(ReadEncodedXmlFile(path, read), -13);

    // A failed write keeps the file that was there; nothing to encode is the encoder's -9.
    EXPECT_EQ(WriteEncodedXmlFile(xml, dataDir.filePath(QStringLiteral("no/such/folder.gdv"))), -1);
    EXPECT_EQ(WriteEncodedXmlFile(QByteArray(), path), -9);
    // Still -13: neither failed write replaced the file encoded with exchanged keys.
    EXPECT_EQ(ReadEncodedXmlFile(path, read), -13);
}

TEST_F(AppStuffTest, TheAbortEndsSilentlyInTheGuard)
{
    bool after = false;
    // ReportFailureAndAbort never returns into the lambda, so after stays false, and GuardEntry
    // ends the abort without adding an error box.
    GuardEntry([&] {
        ReportFailureAndAbort(500, 0, QStringLiteral("GDV/Macro/Overall/EnableMacro"));
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].kind, 0);  // the standard box, no error box after it
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("Varnel Graph"));
    // The text is the failure message with both codes in parentheses, then the detail on a second
    // line.
    EXPECT_EQ(box.shown[0].text, QStringLiteral("失敗しました。(500, 0)\nGDV/Macro/Overall/EnableMacro"));

    box.shown.clear();
    // Each throw becomes one error box: a std::exception shows its what() text, a Result shows
    // only its second code, 3313, in the damaged-file message, and an int shows the generic
    // failure with code 0; the lambda that returns normally shows nothing, hence three boxes for
    // four calls.
    GuardEntry([] { throw std::runtime_error("broken"); });
    GuardEntry([] { throw VnGraphFileLib::Result(55, 3313, "reader"); });
    GuardEntry([] { throw 7; });
    GuardEntry([] {});
    ASSERT_EQ(box.shown.size(), 3u);
    for (const auto& shown : box.shown) {
        EXPECT_EQ(shown.kind, IMessageBox::Error);
        EXPECT_EQ(shown.caption, QStringLiteral("Varnel Graph"));
    }
    EXPECT_EQ(box.shown[0].text, QStringLiteral("broken"));
    EXPECT_EQ(box.shown[1].text, QStringLiteral("ファイルが壊れています。(3313)"));
    EXPECT_EQ(box.shown[2].text, QStringLiteral("失敗しました。(0)"));
}

TEST_F(AppStuffTest, MessageBoxes)
{
    ShowMessage(QStringLiteral("題"), QStringLiteral("本文"), nullptr);
    // An empty caption falls back to the application's caption, as the second recorded box shows.
    ShowError(QString(), QStringLiteral("誤り"), nullptr);
    box.answer = false;
    EXPECT_FALSE(ShowConfirm(QString(), QStringLiteral("よろしいですか"), nullptr));
    box.answer = true;
    EXPECT_TRUE(ShowConfirm(QString(), QStringLiteral("よろしいですか"), nullptr));
    // ShowFailedCode formats both codes as the abort does, without a detail line.
    ShowFailedCode(3, -4);
    ASSERT_EQ(box.shown.size(), 5u);
    EXPECT_EQ(box.shown[0].kind, IMessageBox::Message);
    EXPECT_EQ(box.shown[0].caption, QStringLiteral("題"));
    EXPECT_EQ(box.shown[1].kind, IMessageBox::Error);
    EXPECT_EQ(box.shown[1].caption, QStringLiteral("Varnel Graph"));
    EXPECT_EQ(box.shown[2].kind, IMessageBox::Confirm);
    EXPECT_EQ(box.shown[4].text, QStringLiteral("失敗しました。(3, -4)"));

    // With no box installed, ShowConfirm answers false instead of asking.
    InstallMessageBox(nullptr);
    EXPECT_FALSE(ShowConfirm(QString(), QStringLiteral("?"), nullptr));
}

TEST_F(AppStuffTest, RegistryKeysRemovedWithWhatIsBelow)
{
    vngApp::WriteProfileInt(QStringLiteral("Settings\\Debug\\Inner"), QStringLiteral("A"), 1);
    vngApp::WriteProfileInt(QStringLiteral("Settings\\Debug"), QStringLiteral("B"), 2);
    vngApp::WriteProfileInt(QStringLiteral("Settings\\Kept"), QStringLiteral("C"), 3);
    // An empty subkey is refused with 1010, a missing one gives 2 and a removed one 0; deleting
    // Debug a second time below gives 2 again.
    EXPECT_EQ(DeleteRegistryKeyRecursive(QStringLiteral("Settings"), QString()), 1010);
    EXPECT_EQ(DeleteRegistryKeyRecursive(QStringLiteral("Settings"), QStringLiteral("Missing")), 2);
    EXPECT_EQ(DeleteRegistryKeyRecursive(QStringLiteral("Settings"), QStringLiteral("Debug")), 0);
    // Removal takes the nested Inner key as well as Debug's own values, while the sibling Kept
    // keeps its value.
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\Debug\\Inner"), QStringLiteral("A"), -1), -1);
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\Debug"), QStringLiteral("B"), -1), -1);
    EXPECT_EQ(vngApp::GetProfileInt(QStringLiteral("Settings\\Kept"), QStringLiteral("C"), -1), 3);
    EXPECT_EQ(DeleteRegistryKeyRecursive(QStringLiteral("Settings"), QStringLiteral("Debug")), 2);
    EXPECT_TRUE(box.shown.empty());
}

TEST_F(AppStuffTest, ProfileValuesNeedARunningApplication)
{
    // With the services removed, constructing a ProfileValue throws SeriousError at once, tagged
    // with its source name and line; ExecuteCmd fails the same way.
    InstallAppServices(nullptr);
    try {
        vngApp::ProfileValue<int> value(QStringLiteral("Settings"), QStringLiteral("X"), 0);
        ADD_FAILURE() << "made without an application";
    } catch (const SeriousError& error) {
        EXPECT_EQ(error.file, "vngApp/ProfileValue");
        EXPECT_EQ(error.line, 34);
    }
    EXPECT_THROW(ExecuteCmd(true, nullptr), SeriousError);
    // The fixture's services are put back before the test ends.
    InstallAppServices(&services);
}

}  // namespace
