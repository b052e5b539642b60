// The application's default values against a fake default-value library: the two documents read
// from a temporary program folder and data folder, the window's opening and its remembered size,
// the samples and their drawing (in the library's own options window as well, also of documents
// with extreme numbers), and the accepted document written to User.gdv and applied.

#include "GdvFixture.h"

#include "VnGraphDefVal.h"
#include "app/core/AppDefValCh.h"
#include "app/core/ProfileValue.h"
#include "app/defval/AppDefVal.h"
#include "app/defval/GdvDocument.h"
#include "app/defval/GdvShapeBallon.h"
#include "app/defval/GdvShapeLine.h"
#include "app/defval/GdvShapeTextBox.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/UtcClock.h"
#include "core/graph/edit/ShapeLineCmds.h"
#include "core/graph/edit/ShapeTextBoxCmds.h"
#include "libs/defval/DlgDefValSetup.h"
#include "libs/defval/DlgPGCPreview.h"
#include "libs/defval/GDVTree.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "platform/draw/CDC.h"
#include "support/FileSizeLimit.h"
#include "support/PermissionsHold.h"
#include "support/Pictures.h"
#include "tests/core/graph/GraphScene.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTreeWidgetItemIterator>
#include <QWidget>

namespace {

// What the fake library was asked, and how it answers.
struct FakeLibrary {
    bool real = false;  // the library's own window instead of the fake one
    bool refuseCreate = false;
    int defaultXmlResult = 1;
    QString state = QStringLiteral("DlgWidth=640\nDlgHeight=480\n");
    QStringList calls;
    QWidget* parent = nullptr;
    VnGraphDefValCallbacks* callbacks = nullptr;
    VnGraphDefValWnd* window = nullptr;
};

FakeLibrary& Library()
{
    static FakeLibrary library;
    return library;
}

class FakeWindow : public VnGraphDefValWnd {
public:
    ~FakeWindow() override { Library().calls << QStringLiteral("destroyed"); }

    int SetDialogState(const QString& state) override
    {
        Library().calls << QStringLiteral("SetDialogState ") + state;
        return 1;
    }
    int GetDialogState(char16_t* buffer, int capacity) override
    {
        const QString& state = Library().state;
        const int count = int(state.size()) + 1;
        if (buffer != nullptr && capacity >= count)
            std::copy(state.utf16(), state.utf16() + count, buffer);
        return count;
    }
    int SetDefaultXml(const char* text) override
    {
        Library().calls << QStringLiteral("SetDefaultXml ") + QString::fromUtf8(text).left(19);
        return Library().defaultXmlResult;
    }
    int SetXml(const char*) override { return 1; }
    void Show() override {}
};

} // namespace

VnGraphDefValWnd* VnGraphDefValCreateWnd(QWidget* parent, VnGraphDefValCallbacks* callbacks)
{
    FakeLibrary& library = Library();
    if (library.real)
        return vndefval::VnGraphDefValWndImpl::CreateWindow(parent, callbacks);
    library.calls << QStringLiteral("Create");
    if (library.refuseCreate || library.window != nullptr || callbacks == nullptr)
        return nullptr;
    library.parent = parent;
    library.callbacks = callbacks;
    library.window = new FakeWindow;
    return library.window;
}

void VnGraphDefValDeleteWnd(VnGraphDefValWnd* window)
{
    if (Library().real)
        return vndefval::VnGraphDefValWndImpl::DeleteWindow(window);
    if (window == Library().window)
        Library().window = nullptr;
    delete window;
}

namespace defvaltest {
namespace {

using namespace vngGraph;

constexpr QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr std::int64_t kFixedNow = 1709251200;  // 2024-03-01 00:00:00 UTC

std::int64_t FixedNow()
{
    return kFixedNow;
}

QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// The smallest rectangle holding every pixel that is not the background, moved by offset.
QRect PaintedBounds(const QImage& image, QRgb background, const QPoint& offset = QPoint())
{
    QRect painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                painted |= QRect(x, y, 1, 1);
    return painted.translated(offset);
}

class AppDefValTest : public GdvFixture {
protected:
    AppDefValTest()
    {
        Library() = FakeLibrary();
        services.graph = graph;
        services.applyStyles = ApplyGdvDocument;
        model->dateInfo.timeZoneBias = -540;
        m_previousClock = UtcClock::SetSource(&FixedNow);
        WriteFile(installPath, installation);
    }
    ~AppDefValTest() override { UtcClock::SetSource(m_previousClock); }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Whether a file without read permission is refused to this process (root passes over
    // permissions unless a PermissionsHold is in force).
    bool UnreadableFilesAreRefused() const
    {
        const QString probe = programDir.filePath(QStringLiteral("probe"));
        WriteFile(probe, "probe");
        QFile::setPermissions(probe, QFile::WriteOwner);
        QFile file(probe);
        const bool refused = !file.open(QIODevice::ReadOnly);
        file.close();
        QFile::remove(probe);
        return refused;
    }

    // The system's reason for refusing to read the file, on a line of its own; empty when it reads.
    static QString RefusalLine(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString() : u'\n' + file.errorString();
    }

    // Starts with `bytes` as User.gdv under `permissions`: the document is left out, the file moved
    // aside and reported once (the result, the path, the system's refusal when it could not be
    // read, and the new name). Whether the window's OK then writes a new one or (without a change)
    // nothing, the next start finds no message and only what was written.
    void ExpectKeptOnceAndTheNextStartClean(const QByteArray& bytes, QFile::Permissions permissions, int result)
    {
        services.installationDefaults = installation;
        services.userDefaults = user;  // what the main frame hands on after the OK
        QDir data(dataDir.path());
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(changed ? "OK with a change" : "no change");
            for (const QString& name : data.entryList(QDir::Files))
                data.remove(name);
            box.shown.clear();
            WriteFile(userPath, bytes);
            QFile::setPermissions(userPath, permissions);
            QString kept;
            {
                const QString reason = RefusalLine(userPath);
                AppDefVal defVal;
                defVal.Initialize(nullptr);
                EXPECT_TRUE(defVal.GetUserDocument().isEmpty());
                EXPECT_EQ(defVal.GetInstallDocument(), installation);
                const QStringList files = data.entryList(QDir::Files);
                ASSERT_EQ(files.size(), 1);
                kept = files[0];
                ASSERT_TRUE(kept.startsWith(QStringLiteral("User.gdv.")));
                QFile::setPermissions(data.filePath(kept), kReadWrite);
                EXPECT_EQ(ReadFile(data.filePath(kept)), bytes);
                ASSERT_EQ(box.shown.size(), 1u);
                EXPECT_EQ(box.shown[0].text,
                          QStringLiteral("ファイルの読み込みが失敗しました。(%1)\n").arg(result) + userPath + reason
                              + QStringLiteral("\n読み込めなかったファイルを '%1' として保存しました。").arg(data.filePath(kept)));
                if (changed) {
                    ASSERT_EQ(defVal.ApplyDocument(user.constData()), 1);
                }
            }
            box.shown.clear();
            AppDefVal next;
            next.Initialize(nullptr);
            EXPECT_TRUE(box.shown.empty());
            EXPECT_EQ(next.GetUserDocument(), changed ? user : QByteArray());
            EXPECT_EQ(data.entryList(QDir::Files, QDir::Name),
                      (changed ? QStringList{QStringLiteral("User.gdv"), kept} : QStringList{kept}));
        }
    }

    // An initialised object whose window is open.
    std::unique_ptr<AppDefVal> Opened()
    {
        auto defVal = std::make_unique<AppDefVal>();
        defVal->Initialize(nullptr);
        EXPECT_EQ(defVal->ShowDefValWindow(), 1);
        return defVal;
    }

    SharedPopupGuard popupGuard;
    std::shared_ptr<Graph> graph = MakeGraph();
    const QByteArray installation = ReadDataFile("Installation.gdv");
    const QByteArray user = ReadDataFile("User.gdv");
    const QString installPath = programDir.filePath(QStringLiteral("VarnelGraph.gdv"));
    const QString userPath = dataDir.filePath(QStringLiteral("User.gdv"));

private:
    UtcClock::Source m_previousClock = nullptr;
};

TEST_F(AppDefValTest, InitializeReadsBothDocumentsAndShapesTheSamples)
{
    ASSERT_EQ(WriteEncodedXmlFile(user, userPath), 0);  // encoded; the installation's plain
    AppDefVal defVal;
    EXPECT_EQ(defVal.GetInstallGdvPath(), installPath);
    EXPECT_EQ(defVal.GetUserGdvPath(), userPath);
    defVal.Initialize(nullptr);
    EXPECT_EQ(defVal.GetInstallDocument(), installation);
    EXPECT_EQ(defVal.GetUserDocument(), user);
    EXPECT_TRUE(box.shown.empty());

    EXPECT_EQ(defVal.GetLineSample()->GetEndPoint(), (POINT{150, 100}));
    EXPECT_EQ(defVal.GetArrowSample()->GetEndPoint(), (POINT{150, 100}));
    for (const auto& sample : {defVal.GetTextBoxSample(), defVal.GetRectSample()}) {
        EXPECT_EQ(sample->GetEnableBack(), 1);
        EXPECT_EQ(sample->GetArea(), (RECT{0, 0, 150, 100}));
    }
    const ShapeBallon& balloon = *defVal.GetBallonSample();
    EXPECT_EQ(balloon.GetLine()->GetEndPoint(), (POINT{150, 100}));
    EXPECT_NE(balloon.GetFlags() & Glyph::FlagLayout, 0u) << "told of its leader line";
    EXPECT_EQ(balloon.GetTextBox()->GetEnableBack(), 1);
    EXPECT_EQ(balloon.GetTextBox()->GetAutoFitSize(), 0);
    EXPECT_EQ(balloon.GetTextBox()->GetArea(), (RECT{0, 0, 150, 100}));
}

TEST_F(AppDefValTest, MissingDocuments)
{
    {
        AppDefVal defVal;  // no user document: no error
        defVal.Initialize(nullptr);
        EXPECT_TRUE(defVal.GetUserDocument().isEmpty());
        EXPECT_TRUE(box.shown.empty());
    }
    QFile::remove(installPath);
    AppDefVal defVal;
    EXPECT_EQ(AbortMessage([&] { defVal.Initialize(nullptr); }),
              QStringLiteral("失敗しました。(101, -1)"));
}

// A user document that is damaged or no default-value document is left out, moved aside and
// reported once; whether the window's OK then writes a new one or nothing, the next start is clean.
TEST_F(AppDefValTest, DamagedUserDocumentIsKeptOnceAndTheNextStartIsClean)
{
    ASSERT_EQ(WriteEncodedXmlFile(user, userPath), 0);
    const QByteArray encoded = ReadFile(userPath);
    const QByteArray notGdv = QByteArray(user).replace("GDV", "NotGdv");
    ASSERT_EQ(WriteEncodedXmlFile(notGdv, userPath), 0);
    const QByteArray encodedNotGdv = ReadFile(userPath);
    QByteArray random(4096, Qt::Uninitialized);
    QRandomGenerator(71).fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const struct {
        const char* what;
        QByteArray bytes;
        int result;
    } damaged[] = {
        {"neither XML nor encoded", "neither XML nor encoded", -14},
        {"random bytes", random, -13},
        {"encoded, cut in half", encoded.left(encoded.size() / 2), -13},
        {"plain XML, cut in half", user.left(user.size() / 2), 100},
        // Well-formed, but the readers would pass over all of it.
        {"another top element", notGdv, 100},
        {"another top element, encoded", encodedNotGdv, 100},
        {"the top element in lower case", "<?xml version=\"1.0\"?><gdv><GraphTitle/></gdv>", 100},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        ExpectKeptOnceAndTheNextStartClean(c.bytes, kReadWrite, c.result);
    }
}

// One that cannot be read is moved aside all the same (a rename needs no read permission), and
// reported with the system's reason.
TEST_F(AppDefValTest, UnreadableUserDocumentIsKeptOnceAndTheNextStartIsClean)
{
    const PermissionsHold hold;
    if (!UnreadableFilesAreRefused())
        GTEST_SKIP() << "this process passes over file permissions";
    ASSERT_EQ(WriteEncodedXmlFile(user, userPath), 0);
    ExpectKeptOnceAndTheNextStartClean(ReadFile(userPath), QFile::WriteOwner, -1);
}

// A document whose top element is "GDV" is the user's whatever else it holds: unknown kinds,
// groups, keys and attributes are passed over when it is applied, never taken for damage.
TEST_F(AppDefValTest, UserDocumentWithTheGdvTopElementIsReadWhateverElseItHolds)
{
    const QByteArray unknowns =
        QByteArray(user)
            .replace("<GDV version=\"3\">", "<GDV version=\"9\" by=\"VR-71\"><Kind9><Overall><Key9>1</Key9></Overall></Kind9>")
            .replace("<GraphTitle>", "<GraphTitle><Group9/>")
            .replace("<Text>", "<Key9>x</Key9><Text>");
    QDir data(dataDir.path());
    for (const QByteArray& document : {unknowns, QByteArray("<?xml version=\"1.0\"?><GDV/>")}) {
        SCOPED_TRACE(document.toStdString());
        WriteFile(userPath, document);
        AppDefVal defVal;
        defVal.Initialize(nullptr);
        EXPECT_EQ(defVal.GetUserDocument(), document);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(data.entryList(QDir::Files), QStringList{QStringLiteral("User.gdv")});
    }
    services.installationDefaults = installation;
    services.userDefaults = unknowns;
    model->ResetChStyles();
    EXPECT_EQ(graph->GetTitle()->GetText(), "ユーザーの題名");
    EXPECT_TRUE(box.shown.empty());
}

// One that did not read and could not be moved aside (its folder is write-protected) is never
// written over: the window's OK is refused until the file can be moved aside, and then moves it,
// once.
TEST_F(AppDefValTest, UserDocumentThatCannotBeMovedAsideIsNotWrittenOver)
{
    const PermissionsHold hold;
    if (!UnreadableFilesAreRefused())
        GTEST_SKIP() << "this process passes over file and folder permissions";
    const QString notKept =
        QStringLiteral("\n読み込めなかったファイルを別の名前で残せなかったため、上書きせずにそのままにします。");
    const QByteArray bytes = "neither XML nor encoded";
    const struct {
        const char* what;
        QFile::Permissions permissions;
        int result;
    } cases[] = {
        {"damaged", kReadWrite, -14},
        {"unreadable", QFile::WriteOwner, -1},
    };
    services.installationDefaults = installation;
    services.userDefaults = user;
    QDir data(dataDir.path());
    const auto folderWritable = [&](bool writable) {
        QFile::setPermissions(dataDir.path(),
                              QFile::ReadOwner | QFile::ExeOwner | (writable ? QFile::WriteOwner : QFile::Permissions()));
    };
    const auto restore = qScopeGuard([&] { folderWritable(true); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : data.entryList(QDir::Files))
            data.remove(name);
        box.shown.clear();
        WriteFile(userPath, bytes);
        QFile::setPermissions(userPath, c.permissions);
        folderWritable(false);
        {
            const QString reason = RefusalLine(userPath);
            AppDefVal defVal;
            defVal.Initialize(nullptr);
            ASSERT_EQ(box.shown.size(), 1u);
            EXPECT_EQ(box.shown[0].text,
                      QStringLiteral("ファイルの読み込みが失敗しました。(%1)\n").arg(c.result) + userPath + reason + notKept);
            EXPECT_EQ(defVal.ApplyDocument(user.constData()), 0);
            EXPECT_EQ(box.shown.back().text, QStringLiteral("書き込みに失敗しました。(-1)\n") + userPath + notKept);
            EXPECT_EQ(data.entryList(QDir::Files), QStringList{QStringLiteral("User.gdv")});

            folderWritable(true);
            ASSERT_EQ(defVal.ApplyDocument(user.constData()), 1);
            const QStringList files = data.entryList(QDir::Files, QDir::Name);
            ASSERT_EQ(files.size(), 2);
            const QString kept = data.filePath(files[1]);
            EXPECT_EQ(box.shown.back().text,
                      QStringLiteral("読み込めなかったファイルを '%1' として保存しました。").arg(kept));
            QFile::setPermissions(kept, kReadWrite);
            EXPECT_EQ(ReadFile(kept), bytes);

            // Once moved aside, the file written in its place is the user's like any other.
            const std::size_t messages = box.shown.size();
            ASSERT_EQ(defVal.ApplyDocument(installation.constData()), 1);
            EXPECT_EQ(box.shown.size(), messages);
            EXPECT_EQ(data.entryList(QDir::Files, QDir::Name), files);
            QByteArray stored;
            ASSERT_EQ(ReadEncodedXmlFile(userPath, stored), 0);
            EXPECT_EQ(stored, installation);
        }
        box.shown.clear();
        AppDefVal next;
        next.Initialize(nullptr);
        EXPECT_TRUE(box.shown.empty());
        EXPECT_EQ(next.GetUserDocument(), installation);
    }
}

TEST_F(AppDefValTest, OpeningTheWindowGivesItTheSizeAndTheInstallationDocument)
{
    vngApp::ProfileValue<QString>(QStringLiteral("Settings\\DefVal"), QStringLiteral("Setup"),
                                  QString())
        .Write(QStringLiteral("DlgWidth=500\nDlgHeight=400\n"));
    QWidget mainFrame;
    QWidget* frame = &mainFrame;
    auto defVal = std::make_unique<AppDefVal>();
    defVal->Initialize(frame);
    EXPECT_EQ(defVal->ShowDefValWindow(), 1);
    EXPECT_EQ(Library().calls,
              (QStringList{"Create", "SetDialogState DlgWidth=500\nDlgHeight=400\n",
                           "SetDefaultXml <?xml version=\"1.0\""}));
    EXPECT_EQ(Library().parent, frame);
    EXPECT_EQ(Library().callbacks, defVal.get());
    EXPECT_EQ(defVal->GetWindow(), Library().window);

    // Open already: 1 at once.
    EXPECT_EQ(defVal->ShowDefValWindow(), 1);
    EXPECT_EQ(Library().calls.size(), 3);
    EXPECT_EQ(AbortMessage([&] { defVal->Initialize(frame); }), Failure(100));

    // The legend preview lists five channels and the pop-up five rows of the present moment.
    const auto& items = defVal->GetLegendSample()->GetItems();
    ASSERT_EQ(items.size(), 5u);
    const COLORREF colors[] = {0x00AF00FF, 0x0000DBFF, 0x00FFCC00, 0x000099FF, 0x00FF00BF};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[std::size_t(i)]->GetLabel()->GetText(), QStringLiteral("No.%1").arg(i + 1));
        EXPECT_EQ(items[std::size_t(i)]->GetSymbol()->GetColor(), colors[i]);
        EXPECT_EQ(items[std::size_t(i)]->GetSymbol()->GetSymbol(), i);
    }
    EXPECT_EQ(defVal->GetLegendSample()->GetDrawStr()->GetTextColor(), 0u);
    const auto& rows = defVal->GetDataPopupSample()->GetEntries();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].order, 1);
    EXPECT_EQ(rows[1].name, "No.2");
    EXPECT_EQ(rows[1].date, "2024-03-01");
    EXPECT_EQ(rows[1].time, "09:00:00");
    EXPECT_EQ(rows[1].value, "48");
    EXPECT_EQ(rows[1].unit, "%");
    EXPECT_EQ(rows[4].value, "-5.0");
    EXPECT_EQ(rows[4].unit, "°C");
    EXPECT_EQ(rows[4].color, 0x00FF00BFu);

    // Destroyed while open: the size is remembered and the window deleted.
    defVal.reset();
    EXPECT_EQ(Library().calls.back(), "destroyed");
    EXPECT_EQ(Library().window, nullptr);
    EXPECT_EQ(vngApp::ProfileValue<QString>(QStringLiteral("Settings\\DefVal"),
                                            QStringLiteral("Setup"), QString())
                  .Read(),
              Library().state);
}

TEST_F(AppDefValTest, WindowFailures)
{
    Library().refuseCreate = true;
    {
        AppDefVal defVal;
        defVal.Initialize(nullptr);
        EXPECT_EQ(defVal.ShowDefValWindow(), 0);
        EXPECT_EQ(box.shown.back().text, Failure(102));
        EXPECT_EQ(defVal.GetWindow(), nullptr);
    }
    Library() = FakeLibrary();
    Library().defaultXmlResult = 0;
    AppDefVal defVal;
    defVal.Initialize(nullptr);
    EXPECT_EQ(defVal.ShowDefValWindow(), 0);
    EXPECT_EQ(box.shown.back().text, Failure(103));
    EXPECT_NE(defVal.GetWindow(), nullptr);  // it stays made
    EXPECT_TRUE(Library().calls.filter(QStringLiteral("SetDialogState")).isEmpty())
        << "no stored size";
}

TEST_F(AppDefValTest, PageTextsChangeTheSamples)
{
    auto defVal = Opened();
    const QByteArray lineText =
        KindText("ShapeLine", "<View><LineColor>0x000000FF</LineColor><LineWidth>3</LineWidth>"
                              "<EndPointStyle>3</EndPointStyle><EndPointSize>4</EndPointSize></View>");
    EXPECT_EQ(defVal->ApplyShapeArrowXml(lineText.constData()), 1);
    EXPECT_EQ(defVal->ApplyShapeLineXml(lineText.constData()), 1);
    for (const auto& sample : {defVal->GetLineSample(), defVal->GetArrowSample()}) {
        const GdiDrawLine& pen = DrawerOf::ShapeLinePen(*sample);
        EXPECT_EQ(pen.GetColor(), 0x000000FFu);
        EXPECT_EQ(pen.GetWidth(), 3);
        EXPECT_EQ(pen.GetEndPointStyle(), 3);
    }
    EXPECT_EQ(defVal->ApplyGraphTitleXml(
                  KindText("GraphTitle", "<Overall><Text>Title</Text></Overall>").constData()),
              1);
    EXPECT_EQ(defVal->GetTitleSample()->GetText(), "Title");
    EXPECT_EQ(defVal->ApplyShapeRectXml(
                  KindText("ShapeRect", "<View><FrameWidth>4</FrameWidth></View>").constData()),
              1);
    EXPECT_EQ(DrawerOf::TextBoxFrame(*defVal->GetRectSample()).GetFrameWidth(), 4);
    EXPECT_EQ(DrawerOf::TextBoxFrame(*defVal->GetTextBoxSample()).GetFrameWidth(), 1);

    // A text that is not well-formed is reported; the callback answers 0 and throws nothing.
    EXPECT_EQ(defVal->ApplyLegendXml("<GDV><Legend>"), 0);
    EXPECT_EQ(box.shown.back().text, Failure(100));
    EXPECT_EQ(defVal->ApplyDataPopupXml(nullptr), 0);

    EXPECT_EQ(defVal->ApplyMacroXml(""), 1);
    EXPECT_EQ(defVal->ApplyMacroXml(nullptr), 1);
    EXPECT_EQ(defVal->ApplyMacroXml("<GDV/>"), 1);
}

// A line sample drawn into (0, 0, 300, 200) with its end point 150 right of its start starts at
// x = 75 and y = 16. Every sample is drawn into a picture of its own for a look.
TEST_F(AppDefValTest, SamplesAreDrawnAtTheirPlaces)
{
    auto defVal = Opened();
    ASSERT_EQ(defVal->ApplyShapeLineXml(
                  KindText("ShapeLine", "<View><LineColor>0x000000FF</LineColor></View>").constData()),
              1);
    QImage image = Canvas(300, 200);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        defVal->DrawShapeLineSample(&dc, RECT{0, 0, 300, 200});
    }
    EXPECT_EQ(image.pixel(75, 16), qRgb(255, 0, 0));
    EXPECT_TRUE(IsWhite(image, 74, 16));
    EXPECT_TRUE(IsWhite(image, 75, 15));
    EXPECT_EQ(image.pixel(75 + 75, 16 + 50), qRgb(255, 0, 0));

    // The pages' own document, as the installation gives it, on all samples.
    ASSERT_EQ(defVal->ApplyGraphTitleXml(installation.constData()), 1);
    ASSERT_EQ(defVal->ApplyLegendXml(installation.constData()), 1);
    ASSERT_EQ(defVal->ApplyShapeTextBoxXml(installation.constData()), 1);
    ASSERT_EQ(defVal->ApplyShapeTextBoxXml(
                  KindText("ShapeTextBox", "<Overall><Text>テキスト</Text></Overall>").constData()),
              1);
    ASSERT_EQ(defVal->ApplyShapeRectXml(installation.constData()), 1);
    ASSERT_EQ(defVal->ApplyShapeBallonXml(installation.constData()), 1);
    ASSERT_EQ(defVal->ApplyDataPopupXml(installation.constData()), 1);
    ASSERT_EQ(defVal->ApplyShapeArrowXml(
                  KindText("ShapeLine", "<View><LineWidth>2</LineWidth><EndPointStyle>3"
                                        "</EndPointStyle><EndPointSize>4</EndPointSize></View>")
                      .constData()),
              1);

    AppDefVal& d = *defVal;
    const std::vector<std::pair<const char*, std::function<void(CDC*, RECT)>>> samples{
        {"title", [&](CDC* dc, RECT r) { d.DrawGraphTitleSample(dc, r); }},
        {"legend", [&](CDC* dc, RECT r) { d.DrawLegendSample(dc, r); }},
        {"line", [&](CDC* dc, RECT r) { d.DrawShapeLineSample(dc, r); }},
        {"arrow", [&](CDC* dc, RECT r) { d.DrawShapeArrowSample(dc, r); }},
        {"textbox", [&](CDC* dc, RECT r) { d.DrawShapeTextBoxSample(dc, r); }},
        {"rect", [&](CDC* dc, RECT r) { d.DrawShapeRectSample(dc, r); }},
        {"balloon", [&](CDC* dc, RECT r) { d.DrawShapeBallonSample(dc, r); }},
        {"popup", [&](CDC* dc, RECT r) { d.DrawDataPopupSample(dc, r); }},
    };
    QImage sheet = Canvas(4 * 300, 2 * 200);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        QImage cell = Canvas(300, 200);
        {
            QPainter painter(&cell);
            CDC dc(&painter);
            samples[i].second(&dc, RECT{0, 0, 300, 200});
        }
        EXPECT_NE(cell, Canvas(300, 200)) << samples[i].first << " drew nothing";
        QPainter painter(&sheet);
        painter.drawImage(int(i % 4) * 300, int(i / 4) * 200, cell);
        painter.setPen(Qt::lightGray);
        painter.drawRect(int(i % 4) * 300, int(i / 4) * 200, 299, 199);
    }
    KeepPictureForReview(sheet, QStringLiteral("default-value-samples.png"));
    // The title is centred at top + 8 of a rectangle that does not start at 0.
    QImage offset = Canvas(500, 300);
    {
        QPainter painter(&offset);
        CDC dc(&painter);
        defVal->DrawGraphTitleSample(&dc, RECT{100, 50, 400, 250});
    }
    const GraphTitle& title = *defVal->GetTitleSample();
    EXPECT_EQ(title.GetOrigin(), (POINT{100 + (300 - title.GetWidth()) / 2, 58}));

    // Too low for the text box at top + 16: it moves up just enough. Too small for the balloon:
    // it is scaled down to the rectangle's height and centred.
    QImage low = Canvas(300, 110);
    QImage small = Canvas(300, 64);
    {
        QPainter lowPainter(&low);
        CDC lowDc(&lowPainter);
        defVal->DrawShapeTextBoxSample(&lowDc, RECT{0, 0, 300, 110});
        QPainter smallPainter(&small);
        CDC smallDc(&smallPainter);
        defVal->DrawShapeBallonSample(&smallDc, RECT{0, 0, 300, 64});
    }
    EXPECT_EQ(defVal->GetTextBoxSample()->GetOrigin(), (POINT{75, 10}));
    EXPECT_EQ(PaintedBounds(low, qRgb(255, 255, 255)), QRect(75, 10, 150, 100));
    const QRect balloon = PaintedBounds(small, qRgb(255, 255, 255));
    EXPECT_EQ(balloon.top(), 0);
    EXPECT_EQ(balloon.bottom(), 63);
    EXPECT_LE(std::abs(balloon.left() - (299 - balloon.right())), 1) << balloon.left() << " " << balloon.right();
}

// The options window (the library's own), opened with its first page shown.
vndefval::DlgDefValSetup* OpenedDialog(const AppDefVal& defVal)
{
    auto* window = static_cast<vndefval::VnGraphDefValWndImpl*>(defVal.GetWindow());
    if (window == nullptr)
        return nullptr;
    window->Show();
    return window->Dialog();
}

// Every sub-page of the options window that shows a preview (of the kind named as the tree shows
// it, when given), each once: selected in the tree, then given with its name ("parent/page") to
// `visit`.
void ForEachPreview(vndefval::DlgDefValSetup& dlg,
                    const std::function<void(const std::string&, vndefval::DlgPGCPreview&)>& visit,
                    const QString& kind = QString())
{
    QSet<const QWidget*> seen;
    for (QTreeWidgetItemIterator it(dlg.Tree()); *it; ++it) {
        const vndefval::GDVInterfaceWnd* entry = vndefval::GDVTree::PageOf(*it);
        auto* page = entry ? dynamic_cast<vndefval::DlgPGCPreview*>(entry->window) : nullptr;
        const QTreeWidgetItem* parent = (*it)->parent();
        if (!kind.isEmpty() && (parent ? parent : *it)->text(0) != kind)
            continue;
        if (!page || !page->IsPreviewOn() || seen.contains(page))
            continue;
        seen.insert(page);
        dlg.Tree()->setCurrentItem(*it);
        visit(((parent ? parent->text(0) + u'/' : QString()) + (*it)->text(0)).toStdString(), *page);
    }
}

// The page's preview drawn onto a picture with room all round the page for what would fall outside
// it, without a clip or, as the page paints it, clipped to the preview; answers where it painted,
// in the page's coordinates.
QRect PaintedPreview(vndefval::DlgPGCPreview& page, bool clipped = false, QImage* picture = nullptr)
{
    const QRgb background = qRgb(255, 0, 255);
    const int room = 400;
    QImage image(page.size().grownBy(QMargins(room, room, room, room)), QImage::Format_RGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        painter.translate(room, room);
        const CRect r = page.PreviewRect();
        if (clipped)
            painter.setClipRect(r.left, r.top, RectWidth(r), RectHeight(r));
        CDC dc(&painter);
        page.DrawPreview(&dc, r);
    }
    if (picture != nullptr)
        *picture = image;
    return PaintedBounds(image, background, QPoint(-room, -room));
}

// Every preview of the options window shows its whole sample, at the window's first size and at
// its least: drawn without the preview's clip, nothing of the sample lies outside the preview.
TEST_F(AppDefValTest, EveryPreviewShowsItsWholeSampleAtTheFirstAndLeastWindowSizes)
{
    Library().real = true;
    auto defVal = Opened();
    ASSERT_TRUE(defVal->GetWindow());
    ASSERT_EQ(defVal->GetWindow()->SetXml(installation.constData()), 1);
    vndefval::DlgDefValSetup* dlg = OpenedDialog(*defVal);
    const std::pair<const char*, QSize> sizes[] = {{"first", dlg->size()}, {"least", dlg->minimumSize()}};
    const auto text = [](const QRect& r) {
        return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    int pages = 0;
    ForEachPreview(*dlg, [&](const std::string& name, vndefval::DlgPGCPreview& page) {
        ++pages;
        for (const auto& [sizeName, size] : sizes) {
            dlg->resize(size);
            QApplication::processEvents();
            ASSERT_EQ(dlg->size(), size);
            const CRect r = page.PreviewRect();
            const QRect preview(r.left, r.top, RectWidth(r), RectHeight(r));
            const QRect painted = PaintedPreview(page);
            EXPECT_FALSE(painted.isEmpty()) << name << ", " << sizeName << ": nothing drawn";
            EXPECT_TRUE(preview.contains(painted))
                << name << ", " << sizeName << " size: drawn " << text(painted) << ", preview " << text(preview);
        }
    });
    EXPECT_EQ(pages, 18) << "the previewed sub-pages of the eight kinds";
}

// Keys of a default-value document that hold widths, depths, sizes and counts, each with the
// failure that the application's own reading reports for a negative value (0: none); and values a
// document may hold for them: the 32-bit extremes and a value far beyond any device.
const std::pair<const char*, int> kExtremeKeys[] = {
    {"FrameWidth", 0}, {"FrameRound", 0}, {"ShadowDepth", 0}, {"LineWidth", 0},
    {"StartPointSize", 0}, {"EndPointSize", 0}, {"Size", 0}, {"Width", 403},
    {"SymbolDist", 409}, {"MaxCh", 0}, {"Row", 0}, {"Column", 0},
};
const char* const kExtremeValues[] = {"2147483647", "-2147483648", "1000000"};

// The lines of Flatten that end in the key ("GDV/Legend/View/FrameWidth=1"), sorted.
QStringList KeyLines(const XmlElement& root, const char* key)
{
    const QString end = u'/' + QLatin1String(key) + u'=';
    QStringList lines;
    for (const QString& line : Flatten(root))
        if (line.contains(end))
            lines << line;
    lines.sort();
    return lines;
}

// The document with the text of every element named key replaced by value.
QByteArray WithEveryKey(QByteArray document, const char* key, const char* value)
{
    const QRegularExpression element(QStringLiteral("<%1>[^<]*</%1>").arg(QLatin1String(key)));
    return QString::fromUtf8(document)
        .replace(element, QStringLiteral("<%1>%2</%1>").arg(QLatin1String(key), QLatin1String(value)))
        .toUtf8();
}

// Keys of a default-value document that hold four sides ("left,top,right,bottom"), each with the
// kind that shows it, as the options window's tree names it, and the number of its previews; and
// the sides as a graph takes them: the legend's padding and the graph's margin (the graph's
// padding).
struct SideKey {
    const char* key;
    QString kind;
    int previews;
    RECT (*taken)(const vngGraph::Graph&);
};
const SideKey kExtremeSideKeys[] = {
    {"Padding", QStringLiteral("凡例"), 3, [](const vngGraph::Graph& g) { return g.GetLegend()->GetPadding(); }},
    {"Margin", QStringLiteral("余白"), 0, [](const vngGraph::Graph& g) { return g.GetPadding(); }},
};

// Four comma-separated sides with side `side` (0 left, 1 top, 2 right, 3 bottom) made value.
QString WithSide(const QString& sides, int side, const char* value)
{
    QStringList parts = sides.split(u',');
    if (parts.size() == 4)
        parts[side] = QLatin1String(value);
    return parts.join(u',');
}

// The document with that side of every element named key made value.
QByteArray WithEverySide(const QByteArray& document, const char* key, int side, const char* value)
{
    const QString text = QString::fromUtf8(document);
    const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(key)));
    QString result;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += text.mid(done, match.capturedStart() - done)
                  + QStringLiteral("<%1>%2</%1>").arg(QLatin1String(key), WithSide(match.captured(1), side, value));
        done = match.capturedEnd();
    }
    return (result + text.mid(done)).toUtf8();
}

// A default-value document whose widths, depths, sizes, counts, paddings and margins are extreme:
// every preview of the options window draws its sample, and the window gives the document back
// with each value as it was read. The installation's look (round frames, gradations, shadows,
// decorated line ends) is kept, so that every part of the drawers meets the value.
TEST_F(AppDefValTest, ExtremeNumbersDrawInEveryPreviewAndStayAsRead)
{
    Library().real = true;
    auto defVal = Opened();
    ASSERT_TRUE(defVal->GetWindow());
    vndefval::DlgDefValSetup* dlg = OpenedDialog(*defVal);
    ASSERT_EQ(defVal->GetWindow()->SetXml(installation.constData()), 1);
    const std::unique_ptr<XmlElement> shown = dlg->BuildXml();
    // The document's previews (of the kind, when given) drawn, and the key's lines as the window
    // gives the document back.
    const auto drawAndKeep = [&](const QByteArray& document, const char* key, const QString& kind, int previews,
                                 const QStringList& expected, const QString& name) {
        ASSERT_EQ(defVal->GetWindow()->SetXml(document.constData()), 1);
        QImage sheet(4 * 200, 5 * 200, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        int cell = 0;
        ForEachPreview(
            *dlg,
            [&](const std::string& page, vndefval::DlgPGCPreview& preview) {
                const CRect r = preview.PreviewRect();
                const QRect area(r.left, r.top, RectWidth(r), RectHeight(r));
                QImage picture;
                EXPECT_FALSE(PaintedPreview(preview, true, &picture).isEmpty()) << page;
                QPainter(&sheet).drawImage(QRect(cell % 4 * 200, cell / 4 * 200, 200, 200),
                                           picture.copy(area.translated(400, 400)));
                ++cell;
            },
            kind);
        EXPECT_EQ(cell, previews);
        KeepPictureForReview(sheet, QStringLiteral("default-value-extreme-%1.png").arg(name));
        EXPECT_EQ(KeyLines(*dlg->BuildXml(), key), expected);
    };
    for (const auto& keyAndRefusal : kExtremeKeys) {
        const char* key = keyAndRefusal.first;
        // The window writes the key where it writes it for the installation's document.
        const QStringList installed = KeyLines(*shown, key);
        ASSERT_FALSE(installed.isEmpty()) << key;
        for (const char* value : kExtremeValues) {
            SCOPED_TRACE(std::string(key) + " " + value);
            QStringList expected;
            for (const QString& line : installed)
                expected << line.left(line.indexOf(u'=') + 1) + QLatin1String(value);
            drawAndKeep(WithEveryKey(installation, key, value), key, QString(), 18, expected,
                        QStringLiteral("%1-%2").arg(QLatin1String(key), QLatin1String(value)));
        }
    }
    for (const SideKey& sideKey : kExtremeSideKeys) {
        const QStringList installed = KeyLines(*shown, sideKey.key);
        ASSERT_FALSE(installed.isEmpty()) << sideKey.key;
        for (int side = 0; side < 4; ++side) {
            for (const char* value : kExtremeValues) {
                SCOPED_TRACE(std::string(sideKey.key) + " side " + std::to_string(side) + " " + value);
                QStringList expected;
                for (const QString& line : installed) {
                    const qsizetype equals = line.indexOf(u'=') + 1;
                    expected << line.left(equals) + WithSide(line.mid(equals), side, value);
                }
                drawAndKeep(WithEverySide(installation, sideKey.key, side, value), sideKey.key, sideKey.kind,
                            sideKey.previews, expected,
                            QStringLiteral("%1-%2-%3").arg(QLatin1String(sideKey.key)).arg(side).arg(QLatin1String(value)));
            }
        }
    }
    EXPECT_TRUE(box.shown.empty()) << box.shown.front().text.toStdString();
}

// The same documents as the user's default values: a graph takes the title, legend, data pop-up
// and margin of each, its new shapes take theirs, and it paints.
TEST_F(AppDefValTest, ExtremeNumbersOfTheUserDocumentDrawInTheGraph)
{
    // The document applied to a scene, whose picture is not blank; refusal: the failure the
    // application's reading reports, 0 when it takes the document.
    const auto draw = [&](const QByteArray& document, int refusal, const QString& name,
                          const std::function<void(const vngGraph::Graph&)>& check) {
        vngGraphTest::GraphScene scene;
        std::vector<std::shared_ptr<AppDefValCh>> styles;
        const std::size_t messages = box.shown.size();
        if (refusal != 0)
            EXPECT_EQ(AbortMessage([&] { ApplyGdvDocument(document, scene.graph, styles); }), Failure(refusal));
        else
            ApplyGdvDocument(document, scene.graph, styles);
        Cmd::DoAllByValue(MakeGdvShapeLineCmds(document, scene.line));
        Cmd::DoAllByValue(MakeGdvShapeTextBoxCmds(document, scene.textBox));
        Cmd::DoAllByValue(MakeGdvShapeBallonCmds(document, scene.balloon));
        for (const std::shared_ptr<AppDefValCh>& style : styles)
            style->ApplyTo(*scene.temperature);
        scene.graph->Layout(1);
        const QImage picture = scene.Paint();
        QImage blank(picture.size(), picture.format());
        blank.fill(Qt::gray);
        EXPECT_NE(picture, blank);
        EXPECT_EQ(box.shown.size(), messages + (refusal != 0 ? 1 : 0));
        if (check)
            check(*scene.graph);
        KeepPictureForReview(picture, QStringLiteral("graph-extreme-%1.png").arg(name));
    };
    for (const auto& [key, refusal] : kExtremeKeys) {
        for (const char* value : kExtremeValues) {
            SCOPED_TRACE(std::string(key) + " " + value);
            draw(WithEveryKey(installation, key, value), refusal != 0 && value[0] == '-' ? refusal : 0,
                 QStringLiteral("%1-%2").arg(QLatin1String(key), QLatin1String(value)), nullptr);
        }
    }
    // The sides are taken as read.
    for (const SideKey& sideKey : kExtremeSideKeys) {
        for (int side = 0; side < 4; ++side) {
            for (const char* value : kExtremeValues) {
                SCOPED_TRACE(std::string(sideKey.key) + " side " + std::to_string(side) + " " + value);
                draw(WithEverySide(installation, sideKey.key, side, value), 0,
                     QStringLiteral("%1-%2-%3").arg(QLatin1String(sideKey.key)).arg(side).arg(QLatin1String(value)),
                     [&](const vngGraph::Graph& graph) {
                         const RECT taken = sideKey.taken(graph);
                         const LONG sides[] = {taken.left, taken.top, taken.right, taken.bottom};
                         EXPECT_EQ(QString::number(sides[side]), QLatin1String(value));
                     });
            }
        }
    }
}

TEST_F(AppDefValTest, AcceptedDocumentIsStoredAndAppliedWhileNothingIsLoaded)
{
    auto defVal = Opened();
    EXPECT_EQ(defVal->ApplyDocument(nullptr), 0);
    EXPECT_EQ(box.shown.back().text, Failure(107));
    EXPECT_EQ(defVal->ApplyDocument(""), 0);
    EXPECT_EQ(box.shown.back().text, Failure(108));
    EXPECT_TRUE(defVal->GetUserDocument().isEmpty());
    EXPECT_FALSE(QFile::exists(userPath));

    services.installationDefaults = installation;
    services.userDefaults = user;  // what the main frame hands on from the object
    ASSERT_EQ(defVal->ApplyDocument(user.constData()), 1);
    EXPECT_EQ(defVal->GetUserDocument(), user);
    QByteArray stored;
    ASSERT_EQ(ReadEncodedXmlFile(userPath, stored), 0);
    EXPECT_EQ(stored, user);
    EXPECT_NE(ReadFile(userPath), user) << "written encoded";
    // Rebuilt from both documents.
    EXPECT_EQ(graph->GetTitle()->GetText(), "ユーザーの題名");
    EXPECT_EQ(graph->GetTitle()->GetPosition(), 2);
    EXPECT_EQ(model->chStyles.size(), 1u);

    // The next start reads both, installation first.
    AppDefVal next;
    next.Initialize(nullptr);
    EXPECT_EQ(next.GetUserDocument(), user);
}

TEST_F(AppDefValTest, AcceptedDocumentWithChannelsLoadedChangesOnlyPopupAndMacroSwitch)
{
    auto defVal = Opened();
    model->isEmpty = 0;
    graph->GetTitle()->SetText(QStringLiteral("loaded"));
    const QByteArray text =
        KindText("DataPopup", "<Overall><VisibleTime>1</VisibleTime></Overall>")
            .replace("</GDV>", "<GraphTitle><Overall><Text>new</Text></Overall></GraphTitle>"
                               "<Macro><Overall><EnableMacro>1</EnableMacro></Overall></Macro>"
                               "</GDV>");
    GlobalData::Instance()->SetVisibleTime(0);
    ASSERT_EQ(defVal->ApplyDocument(text.constData()), 1);
    EXPECT_EQ(GlobalData::Instance()->GetVisibleTime(), 1);
    EXPECT_EQ(model->macrosEnabled, 1);
    EXPECT_EQ(graph->GetTitle()->GetText(), "loaded");
    EXPECT_TRUE(services.applied.empty());
}

// The file and the document in use stay together: new graphs of this session get what the next
// start reads.
TEST_F(AppDefValTest, UserDocumentThatCannotBeWrittenIsReportedAndChangesNothing)
{
    auto defVal = Opened();
    ASSERT_EQ(defVal->ApplyDocument(installation.constData()), 1);
    const QByteArray previous = ReadFile(userPath);
    services.applied.clear();
    {
        FileSizeLimit full(4);
        EXPECT_EQ(defVal->ApplyDocument(user.constData()), 0);
    }
    EXPECT_EQ(box.shown.back().text, QStringLiteral("書き込みに失敗しました。(-1)\n") + userPath);
    EXPECT_EQ(ReadFile(userPath), previous);
    EXPECT_EQ(defVal->GetUserDocument(), installation) << "the document in use is the one written";
    EXPECT_TRUE(services.applied.empty()) << "not applied";
    EXPECT_EQ(QDir(dataDir.path()).entryList(QDir::Files), QStringList{"User.gdv"});
}

} // namespace
} // namespace defvaltest
