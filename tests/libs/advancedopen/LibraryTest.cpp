/*
 * Checks the shared library from outside: its exported symbols, and a copy loaded with dlopen to
 * test the single window per process, the version text and a satellite of texts placed beside the
 * copy. The last test calls the window class directly, linked in, to check that creating the
 * window loads the keyword history from the host's file.
 */
#include "AdvOpenTestSupport.h"
#include "support/ExportedSymbols.h"
#include "support/Satellite.h"

#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <dlfcn.h>

namespace {

const QString Library = QStringLiteral(VG_ADVANCEDOPEN_LIBRARY);

TEST(AdvancedOpenLibrary, ExportsExactlyTheThreeFunctionsAndTheTestHook)
{
    // Symbols are listed by the nm tool named in VG_NM and compared in demangled form, so any new
    // export or changed signature fails here.
    EXPECT_EQ(ExportedSymbols(VG_NM, VG_ADVANCEDOPEN_LIBRARY),
              (std::set<std::string>{"VnGraphAdvancedOpenCreateWnd(QWidget*, VnGraphAdvancedOpenCallbacks*)",
                                     "VnGraphAdvancedOpenDeleteWnd(VnGraphAdvancedOpenWnd*)",
                                     "VnGraphAdvancedOpenGetVersion(char16_t*, int)",
                                     "VnGraphAdvancedOpenTestHookSetTrustedCaFile(QString const&)"}));
}

using CreateWnd = VnGraphAdvancedOpenWnd* (*)(QWidget*, VnGraphAdvancedOpenCallbacks*);
using DeleteWnd = void (*)(VnGraphAdvancedOpenWnd*);
using GetVersion = int (*)(char16_t*, int);

// A copy of the shared library in a test folder, loaded on its own, so that its process-wide
// window is its own and a satellite put beside it belongs to it. The copy stays loaded.
class AdvancedOpenLibraryCopy : public ::testing::Test {
protected:
    void Load()
    {
        path = dir.filePath(QFileInfo(Library).fileName());
        ASSERT_TRUE(QFile::copy(Library, path));
        // RTLD_LOCAL keeps the copy's symbols out of the global scope. The handle is never closed.
        void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        // Looked up by their mangled C++ names, which match the demangled exports checked above.
        create = reinterpret_cast<CreateWnd>(
            ::dlsym(handle, "_Z28VnGraphAdvancedOpenCreateWndP7QWidgetP28VnGraphAdvancedOpenCallbacks"));
        destroy = reinterpret_cast<DeleteWnd>(::dlsym(handle, "_Z28VnGraphAdvancedOpenDeleteWndP22VnGraphAdvancedOpenWnd"));
        version = reinterpret_cast<GetVersion>(::dlsym(handle, "_Z29VnGraphAdvancedOpenGetVersionPDsi"));
        ASSERT_TRUE(create && destroy && version);
    }

    QString Version(int length)
    {
        // One slot more than length, filled with '#', to show that nothing is written past the
        // given length.
        std::vector<char16_t> buffer(std::size_t(length) + 1, u'#');
        if (version(buffer.data(), length) != 0)
            return QStringLiteral("<-1>");
        EXPECT_EQ(buffer[std::size_t(length)], u'#');
        return QString::fromUtf16(buffer.data());
    }

    QTemporaryDir dir;
    QString path;
    CreateWnd create = nullptr;
    DeleteWnd destroy = nullptr;
    GetVersion version = nullptr;
    aotest::FakeHost host;
};

TEST_F(AdvancedOpenLibraryCopy, OneWindowPerProcess)
{
    Load();
    // With no host there is no window.
    EXPECT_EQ(create(nullptr, nullptr), nullptr);
    VnGraphAdvancedOpenWnd* first = create(nullptr, &host);
    ASSERT_NE(first, nullptr);
    aotest::FakeHost other;
    // A second create while the first window lives answers nullptr, whatever the host.
    EXPECT_EQ(create(nullptr, &other), nullptr);

    // A text without the mandatory keys applies to 0; a buffer too short for the text is left
    // alone, the length answered all the same.
    EXPECT_EQ(first->SetSettings(QStringLiteral("DlgWidth=1")), 0);
    char16_t buffer[8] = {u'x'};
    // GetSettings answers the length it needs, more than 8 here, and leaves the buffer untouched.
    EXPECT_GT(first->GetSettings(buffer, 8), 8);
    EXPECT_EQ(buffer[0], u'x');
    first->Show(0);
    first->Close();
    first->Redraw();

    // destroy accepts nullptr. After the first window is destroyed, a new one can be created with
    // another host.
    destroy(nullptr);
    destroy(first);
    VnGraphAdvancedOpenWnd* again = create(nullptr, &other);
    ASSERT_NE(again, nullptr);
    destroy(again);
    // None of these calls reached the host.
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(AdvancedOpenLibraryCopy, TheVersionTextFitsOrIsNotWritten)
{
    Load();
    const QString text = QStringLiteral("1.17.00 (JPN)");
    // For the 13 characters, a length of 13 leaves no room for the terminator and fails, while 14
    // is enough.
    EXPECT_EQ(Version(int(text.size())), QStringLiteral("<-1>"));
    EXPECT_EQ(Version(int(text.size()) + 1), text);
    // A null buffer answers -1.
    EXPECT_EQ(version(nullptr, 100), -1);
}

TEST_F(AdvancedOpenLibraryCopy, ASatelliteBesideTheLibraryReplacesItsTexts)
{
    path = dir.filePath(QFileInfo(Library).fileName());
    // The satellite is named after the copy's base name with .rdl and holds replacement strings.
    // It is built before Load, so it is already there when the copy loads.
    const QString satellite = BuildSatellite(dir, QFileInfo(path).completeBaseName() + QStringLiteral(".rdl"),
                                             {{QStringLiteral("strings.xml"),
                                               "<?xml version=\"1.0\"?><strings><string id=\"1000\">9.99 (ENG)</string>"
                                               "<string id=\"1017\">0</string></strings>"}});
    ASSERT_FALSE(satellite.isEmpty());
    Load();
    VnGraphAdvancedOpenWnd* wnd = create(nullptr, &host);
    ASSERT_NE(wnd, nullptr);
    // The version text now comes from the satellite's string.
    EXPECT_EQ(Version(20), QStringLiteral("9.99 (ENG)"));
    destroy(wnd);
}

TEST(AdvancedOpenWindow, CreatingTheWindowLoadsTheKeywordHistory)
{
    QTemporaryDir dir;
    aotest::FakeHost host;
    host.keywordsPath = dir.filePath(QStringLiteral("AdvancedOpen.keywords"));
    ASSERT_TRUE(aotest::WriteBytes(host.keywordsPath,
                                   "<?xml version=\"1.0\"?><history><keywords>from file</keywords></history>"));
    VnGraphAdvancedOpenWnd* wnd = vnadvopen::VnGraphAdvancedOpenWndImpl::CreateWnd(nullptr, &host);
    ASSERT_NE(wnd, nullptr);
    // Instance tracks the window from its creation until DeleteWnd.
    EXPECT_EQ(vnadvopen::VnGraphAdvancedOpenWndImpl::Instance(), wnd);
    EXPECT_EQ(vnadvopen::CbKeywords::History(), QStringList{"from file"});
    vnadvopen::VnGraphAdvancedOpenWndImpl::DeleteWnd(wnd);
    EXPECT_EQ(vnadvopen::VnGraphAdvancedOpenWndImpl::Instance(), nullptr);
}

}  // namespace
