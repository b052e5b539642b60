/*
 * Tests the graph document format end to end. A fixture builds a scene of channels, axes and
 * shapes in the application. BuildFileKmfFromApp turns that scene into a FileKmf, and SaveFile
 * writes it. LoadFile reads it back into records, and ToAppCh turns each record into a channel.
 * Saves go through the Save helper, which writes nothing when building fails. Other tests damage
 * saved bytes one place at a time and check the code and tag each damage gives, check that failed
 * saves keep the earlier file, and read one document from several threads at once.
 */
#include "AppCoreFixture.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/FileKmf.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/XmlElement.h"
#include "core/filelib/GCh.h"
#include "core/filelib/GChFixtures.h"
#include "core/filelib/HubChRawData.h"
#include "core/graph/Axis.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/edit/Memento.h"
#include "core/io/XmlLiteHelper.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cfloat>
#include <sstream>
#include <thread>

namespace {

using appcoretest::AppCoreFixture;
using GChFixtures::FixedBlock;
using VnGraphFileLib::Result;

constexpr std::int64_t kT0 = 1704067200000;  // 2024-01-01 00:00:00 UTC, ms

// Returns an empty array when the file cannot be opened, so a missing file reads as no bytes.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The ASSERT macros only return from this helper on failure; the calling test goes on after them.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The tree as the document writes it, for comparing trees.
QByteArray XmlOf(const XmlElement& tree)
{
    QByteArray xml;
    // A nonzero return from the writer fails the test, but whatever was written is still returned.
    EXPECT_EQ(XmlLiteHelper::WriteToMemory(tree, xml), 0);
    return xml;
}

// A channel's own stream form, for comparing recorded channels.
std::string StreamOf(VnGraphFileLib::ICh& channel)
{
    std::ostringstream os;
    // SaveImpl is the channel's own writer, so equal strings mean equal recorded content,
    // whichever objects hold it.
    channel.SaveImpl(os);
    return os.str();
}

// Compares a built record with the one read back in three ways: plain fields one by one, the
// conversion as a whole after copying over the fields not expected to survive, and the recorded
// channel through its stream form. The read channel must be a GCh.
void ExpectEqualRecords(const FileKmfCh& a, const FileKmfCh& b)
{
    EXPECT_EQ(a.displayFlags, b.displayFlags);
    EXPECT_EQ(a.axisX, b.axisX);
    EXPECT_EQ(a.axisY, b.axisY);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.decimalPlaces, b.decimalPlaces);
    EXPECT_EQ(a.upperLimit, b.upperLimit);
    EXPECT_EQ(a.lowerLimit, b.lowerLimit);
    EXPECT_EQ(a.valueKind, b.valueKind);
    PrmScaleExpr expected = a.scaleExpr;
    // Kept in the application only.
    expected.deletable = b.scaleExpr.deletable;
    expected.editable = b.scaleExpr.editable;
    expected.expression.notation = b.scaleExpr.expression.notation;
    // The conversion's name in the message shows which record differed.
    EXPECT_TRUE(expected == b.scaleExpr) << a.scaleExpr.name.toStdString();
    // Stops before StreamOf would dereference a null channel.
    ASSERT_TRUE(a.ch && b.ch);
    EXPECT_EQ(b.ch->GetClassName(), QStringLiteral("GCh"));
    EXPECT_EQ(StreamOf(*a.ch), StreamOf(*b.ch));
}

class FileKmfTest : public AppCoreFixture {
protected:
    // Prepares a graph with a time axis and two Y axes, which AddChannel and the tests attach
    // channels to. BuildFileKmfFromApp refuses to build when services.graph is null, as
    // BuilderRefusals shows.
    FileKmfTest()
    {
        WriteInstalledPrm();
        EXPECT_TRUE(model->Initialize());
        graph->SetFactory(factory);
        graph->Create(nullptr);
        services.graph = graph;
        time = factory->CreateAxisTime();
        left = factory->CreateAxisY1();
        right = factory->CreateAxisY2();
        for (const auto& axis : {time, left, right})
            graph->GetAxes()->AddAxis(0, axis);
    }

    // Puts the channel at the end of both the graph's list and the model's list; the tests expect
    // the records in this insertion order.
    std::shared_ptr<AppCh> AddChannel(const std::shared_ptr<VnGraphFileLib::GCh>& recorded,
                                      const std::shared_ptr<vngGraph::Axis>& axisY)
    {
        auto channel = AppCh::Create(recorded);
        channel->SetAxisX(time);
        channel->SetAxisY(axisY);
        graph->GetChannels()->Insert(-1, channel);
        model->channels.push_back(channel);
        return channel;
    }

    // Wraps fixture blocks in a recorded channel with a type, the logger name Logger and a channel
    // name; ToAppCh later shows logger and channel name joined by a space, as in "Logger 温度".
    static std::shared_ptr<VnGraphFileLib::GCh> Recorded(int type, const QString& name,
                                                         std::vector<std::shared_ptr<VnGraphFileLib::GChRawData>> blocks)
    {
        auto channel = std::make_shared<VnGraphFileLib::GCh>(GChFixtures::Channel(std::move(blocks)));
        channel->SetType(std::uint32_t(type));
        channel->SetLoggerName(QStringLiteral("Logger"));
        channel->SetChName(name);
        return channel;
    }

    // A graph a user would save: a Celsius channel shown in Fahrenheit with limits, a channel
    // converted by the expression its recorded data carries, a humidity channel of a user kind
    // hidden in the graph but listed in the data table, a line and a text box, a Japanese memo.
    void MakeScene()
    {
        // With view unit 14 the tests expect Fahrenheit: the limits 30 and -10 set below become
        // 30*9/5+32 = 86 and -10*9/5+32 = 14.
        model->layoutInfo->viewTemperatureUnit = 14;
        // Two blocks, the second starting 600000 ms after the first; the largest sample, 31.0,
        // shows as 31*9/5+32 = 87.8.
        auto celsius = Recorded(13, QStringLiteral("温度"),
                                {FixedBlock(kT0, 60000, {20.0, 25.5, 31.0}), FixedBlock(kT0 + 600000, 60000, {22.0})});
        celsius->SetUpperLimit(30.0);
        celsius->SetLowerLimit(-10.0);
        celsius->SetDecimals(1);
        AddChannel(celsius, left);

        auto voltage = Recorded(145, QStringLiteral("電圧"), {FixedBlock(kT0, 1000, {1.0, 2.0, 3.0})});
        voltage->SetScaleExpr(QStringLiteral("2\n1\n5\nmV"));
        // These limits are set on the application channel, not on the recorded one.
        AddChannel(voltage, right)->SetLimits(5.0, 0.5);

        auto humidity = AddChannel(Recorded(0, QStringLiteral("湿度"), {FixedBlock(kT0, 60000, {55.0, 56.5})}), right);
        // User kind 3 is expected as valueKind 3 in the record and as kind.userKind 3, with unit
        // text %, once read back.
        humidity->kind = AppCh::Kind{false, 0, 3};
        // Clearing the visible flag while setting visibleDataTable gives the record
        // kShownInDataTable alone.
        humidity->SetFlags(humidity->GetFlags() & ~vngGraph::Glyph::FlagVisible);
        humidity->visibleDataTable = 1;

        auto line = factory->CreateShapeLine();
        graph->GetShapes()->Insert(-1, line);
        line->SetEndPoint(120, -40);
        auto textBox = factory->CreateShapeTextBox();
        graph->GetShapes()->Insert(-1, textBox);
        textBox->SetText(QStringLiteral("注記: 夜間は低温"));
        // The memo holds a CRLF line break and characters outside ASCII; all of them must survive
        // the round trip.
        services.memo = QStringLiteral("測定メモ\r\n二行目 ①");
    }

    // What saving does: build, then write only what was built.
    Result Save(const QString& path)
    {
        FileKmf kmf;
        const Result built = BuildFileKmfFromApp(kmf);
        // A refused build returns its own result and skips SaveFile, so no file is created or
        // replaced.
        return built.code != 0 ? built : kmf.SaveFile(path);
    }

    static Result Load(const QString& path, FileKmf& kmf) { return kmf.LoadFile(path); }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    std::shared_ptr<vngGraph::GraphFactory> factory = std::make_shared<vngGraph::GraphFactory>();
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    std::shared_ptr<vngGraph::Axis> time, left, right;
};

TEST_F(FileKmfTest, RoundTripCompressedAndUncompressed)
{
    MakeScene();
    FileKmf built;
    // Builds once to check the records and header, then saves and loads in both body forms and
    // compares each loaded record, the memo and the graph state with the built ones.
    ASSERT_EQ(BuildFileKmfFromApp(built).code, 0);
    ASSERT_EQ(built.records.size(), 3u);
    // As the application shows them: Fahrenheit limits, the converted channel's axes and kind.
    EXPECT_EQ(built.records[0].upperLimit, 86.0);
    EXPECT_EQ(built.records[0].lowerLimit, 14.0);
    // The time axis is expected as 10, the left Y axis as 20 and the right one as 30.
    EXPECT_EQ(built.records[0].axisX, 10);
    EXPECT_EQ(built.records[0].axisY, 20);
    EXPECT_EQ(built.records[0].displayFlags, FileKmfCh::kShownInGraph);
    EXPECT_EQ(built.records[1].axisY, 30);
    EXPECT_EQ(built.records[1].scaleExpr.fromRecordedData, 1);
    EXPECT_EQ(built.records[1].scaleExpr.unit, QStringLiteral("mV"));
    EXPECT_EQ(built.records[2].displayFlags, FileKmfCh::kShownInDataTable);
    EXPECT_EQ(built.records[2].valueKind, 3);
    EXPECT_EQ(built.header.GetTemperatureUnit(), FileKmfFileHeader::kFahrenheit);

    // debugMode 0 writes a gzip-compressed body and 1 a plain one; header byte 5 is 1 only for the
    // compressed form.
    for (const int debugMode : {0, 1}) {
        SCOPED_TRACE(debugMode);
        model->debugMode = debugMode;
        const QString path = Path(QStringLiteral("graph%1.kmf").arg(debugMode));
        ASSERT_EQ(Save(path).code, 0);
        const QByteArray bytes = ReadAll(path);
        ASSERT_GT(bytes.size(), 34);
        EXPECT_EQ(std::uint8_t(bytes[5]), debugMode == 0 ? 1 : 0);
        if (debugMode == 0) {
            // 0x1F 0x8B is the gzip magic, so the compressed body starts straight after the
            // 32-byte header.
            EXPECT_EQ(std::uint8_t(bytes[32]), 0x1F);
            EXPECT_EQ(std::uint8_t(bytes[33]), 0x8B);
        } else {
            // KMF, version 6, plain body, 3 channels, Fahrenheit, zero padding; then a channel block.
            QByteArray header("KMF\x06\x00\x00\x03\x00\x02", 9);
            // Pads the 9 bytes above to the full 32-byte header.
            header.append(23, '\0');
            EXPECT_EQ(bytes.left(32), header);
            // A channel block begins with the tag ChD followed by three zero bytes.
            EXPECT_EQ(bytes.mid(32, 6), QByteArray("ChD\0\0\0", 6));
        }

        FileKmf loaded;
        ASSERT_EQ(Load(path, loaded).code, 0);
        EXPECT_EQ(loaded.header.GetVersion(), 6);
        EXPECT_EQ(loaded.header.GetTemperatureUnit(), FileKmfFileHeader::kFahrenheit);
        ASSERT_EQ(loaded.records.size(), built.records.size());
        for (std::size_t i = 0; i < built.records.size(); ++i)
            ExpectEqualRecords(built.records[i], loaded.records[i]);
        EXPECT_EQ(loaded.memo.text, services.memo);
        ASSERT_TRUE(loaded.graphState.tree);
        EXPECT_EQ(loaded.graphState.tree->name, QStringLiteral("Graph"));
        // The trees are compared as written XML, so element order and text must match too.
        EXPECT_EQ(XmlOf(*loaded.graphState.tree), XmlOf(*built.graphState.tree));
    }
}

TEST_F(FileKmfTest, RecordsBecomeChannelsAsTheyWereShown)
{
    MakeScene();
    ASSERT_EQ(Save(Path(QStringLiteral("g.kmf"))).code, 0);
    FileKmf loaded;
    ASSERT_EQ(Load(Path(QStringLiteral("g.kmf")), loaded).code, 0);

    std::vector<std::shared_ptr<AppCh>> made;
    for (const FileKmfCh& record : loaded.records) {
        auto channel = std::make_shared<AppCh>();
        // Each record is converted with the document's unit and the session's view unit 14.
        record.ToAppCh(*channel, loaded.header.GetTemperatureUnit(), model->layoutInfo->viewTemperatureUnit);
        made.push_back(channel);
    }
    EXPECT_EQ(made[0]->GetName(), QStringLiteral("Logger 温度"));
    EXPECT_EQ(made[0]->GetViewUnit(), 14);
    EXPECT_EQ(made[0]->GetUpperLimit(), 86.0);
    // The recorded channel keeps its Celsius limits while the application channel shows 86.
    EXPECT_EQ(made[0]->GetCh()->GetUpperLimit(), 30.0);
    EXPECT_EQ(made[0]->GetCh()->GetLowerLimit(), -10.0);
    EXPECT_EQ(made[0]->GetValueMax(), 31.0 * 9 / 5 + 32);
    EXPECT_TRUE(made[0]->IsVisible());
    EXPECT_EQ(made[0]->visibleDataTable, 0);

    // Pointer comparison: the loaded channel gets its own conversion object rather than sharing
    // the saved channel's.
    EXPECT_NE(made[1]->GetScaleExpr(), model->channels[1]->GetScaleExpr());
    EXPECT_EQ(made[1]->GetScaleExpr()->expression.slope.value, 2.0);
    EXPECT_EQ(made[1]->GetValueMax(), 7.0);
    EXPECT_EQ(made[1]->GetUnitText(), QStringLiteral("mV"));

    // The hidden channel stays hidden but keeps its data-table flag; its conversion is not marked
    // as in use, so it gets the built-in one.
    EXPECT_FALSE(made[2]->IsVisible());
    EXPECT_EQ(made[2]->visibleDataTable, 1);
    EXPECT_FALSE(made[2]->kind.isDeviceType);
    EXPECT_EQ(made[2]->kind.userKind, 3);
    EXPECT_EQ(made[2]->GetUnitText(), QStringLiteral("%"));
    // The built-in conversion for a record whose conversion is not marked as in use.
    EXPECT_EQ(made[2]->GetScaleExpr(), model->scaleExprInfo.builtIn);
}

// The record holds the limits as the saving application showed them; the header names that unit.
TEST_F(FileKmfTest, LimitsFollowTheDocumentsUnitNotTheSessions)
{
    // One channel, saved and opened in each pair of view units; every case overwrites the same
    // file.
    auto celsius = Recorded(13, QStringLiteral("温度"), {FixedBlock(kT0, 60000, {20.0})});
    celsius->SetUpperLimit(30.0);
    celsius->SetLowerLimit(-10.0);
    AddChannel(celsius, left);

    const struct {
        int savedIn;
        int openedIn;
    } cases[] = {{14, 13}, {13, 14}, {14, 14}, {13, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savedIn << " -> " << c.openedIn);
        model->layoutInfo->viewTemperatureUnit = c.savedIn;
        model->channels[0]->SetViewUnit(c.savedIn);
        ASSERT_EQ(Save(Path(QStringLiteral("unit.kmf"))).code, 0);

        // Opened alone, and added beside a channel that is already shown.
        model->layoutInfo->viewTemperatureUnit = c.openedIn;
        model->channels[0]->SetViewUnit(c.openedIn);
        FileKmf loaded;
        ASSERT_EQ(Load(Path(QStringLiteral("unit.kmf")), loaded).code, 0);
        auto channel = std::make_shared<AppCh>();
        loaded.records[0].ToAppCh(*channel, loaded.header.GetTemperatureUnit(), c.openedIn);
        // Whatever the pair, the recorded limits stay 30 and -10; only the shown upper limit
        // depends on the opening unit: 86 for 14, 30 for 13.
        EXPECT_EQ(channel->GetCh()->GetUpperLimit(), 30.0);
        EXPECT_EQ(channel->GetCh()->GetLowerLimit(), -10.0);
        EXPECT_EQ(channel->GetUpperLimit(), c.openedIn == 14 ? 86.0 : 30.0);
    }

    // A header that names no unit keeps the rule of the channel's own display unit.
    FileKmfCh record;
    record.FillFromAppCh(*model->channels[0]);
    model->layoutInfo->viewTemperatureUnit = 14;
    auto channel = std::make_shared<AppCh>();
    record.upperLimit = 86.0;
    record.lowerLimit = 14.0;
    // With kNoUnit the stored 86 is still expected back as 30 on the recorded channel;
    // EXPECT_DOUBLE_EQ allows for rounding in (86-32)*5/9.
    record.ToAppCh(*channel, FileKmfFileHeader::kNoUnit, 14);
    EXPECT_DOUBLE_EQ(channel->GetCh()->GetUpperLimit(), 30.0);
}

TEST_F(FileKmfTest, BuilderRefusals)
{
    MakeScene();
    FileKmf kmf;
    // Nine Y axes fit, a tenth does not.
    for (int i = 0; i < 6; ++i)
        graph->GetAxes()->AddAxis(0, i % 2 == 0 ? factory->CreateAxisY1() : factory->CreateAxisY2());
    // The fixture's two Y axes plus the six added here make eight.
    ASSERT_EQ(graph->GetAxes()->CountYAxes(), 8u);
    graph->GetAxes()->AddAxis(0, factory->CreateAxisY1());
    EXPECT_EQ(Save(Path(QStringLiteral("nine.kmf"))).code, 0);
    // The tenth Y axis makes the build fail with code 57 and tag 5505, and the message ends with
    // that tag in parentheses.
    graph->GetAxes()->AddAxis(0, factory->CreateAxisY2());
    const Result tooMany = Save(Path(QStringLiteral("ten.kmf")));
    EXPECT_EQ(tooMany.code, 57);
    EXPECT_EQ(tooMany.tag, 5505);
    EXPECT_EQ(FormatResultMessage(tooMany), QStringLiteral("Y軸の数を減らして下さい。(5505)"));
    // The refused build never reached SaveFile, so no file appears.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ten.kmf"))));

    services.graph = nullptr;
    EXPECT_EQ(BuildFileKmfFromApp(kmf).tag, 5502);
    // With both the graph and the window missing, the result is tag 5501, so the missing window is
    // reported ahead of the missing graph.
    services.graphWindow = false;
    const Result noWindow = BuildFileKmfFromApp(kmf);
    EXPECT_EQ(noWindow.code, 56);
    EXPECT_EQ(noWindow.tag, 5501);
}

// A save that fails leaves the previous document and no temporary file.
TEST_F(FileKmfTest, FailedSavesKeepThePreviousFile)
{
    MakeScene();
    const QString path = Path(QStringLiteral("kept.kmf"));
    ASSERT_EQ(Save(path).code, 0);
    const QByteArray previous = ReadAll(path);

    // A 40000-character memo is refused with code 51 and tag 5402, and the earlier file keeps its
    // bytes.
    services.memo = QString(40000, u'あ');
    const Result longMemo = Save(path);
    EXPECT_EQ(longMemo.code, 51);
    EXPECT_EQ(longMemo.tag, 5402);
    EXPECT_EQ(ReadAll(path), previous);

    // A write that fails half-way through a large plain body.
    services.memo.clear();
    model->debugMode = 1;
    // 40000 samples in a plain body make the file larger than the size limit set below, so the
    // write fails part-way.
    auto block = FixedBlock(kT0, 1000, {});
    for (int i = 0; i < 40000; ++i)
        block->Append(1.5);
    AddChannel(Recorded(145, QStringLiteral("電圧"), {block}), left);
    {
        // The file size limit holds only inside this block; within it, the save fails with code
        // 51.
        const FileSizeLimit limit(rlim_t(previous.size()) + 4096);
        EXPECT_EQ(Save(path).code, 51);
    }
    EXPECT_EQ(ReadAll(path), previous);
    // Only the kept document is in the directory, so the failed write left no temporary file
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.kmf")});
}

// Documents damaged in one place each, built from a good one.
TEST_F(FileKmfTest, DamagedDocuments)
{
    // The same scene is saved in both forms: the plain bytes give offsets to damage, and the
    // compressed bytes exercise the gzip body.
    MakeScene();
    const QString good = Path(QStringLiteral("good.kmf"));
    model->debugMode = 1;
    ASSERT_EQ(Save(good).code, 0);
    const QByteArray plain = ReadAll(good);
    model->debugMode = 0;
    ASSERT_EQ(Save(good).code, 0);
    const QByteArray compressed = ReadAll(good);

    // Offsets in the plain document.
    const qsizetype classText = plain.indexOf(QByteArray("\x06\x00G\x00""C\x00h\x00", 8));
    const qsizetype memoTag = plain.indexOf("Memo");
    const qsizetype graphTag = plain.indexOf("GrD");
    // classText matches a two-byte little-endian length of 6 followed by GCh in UTF-16LE; the +2
    // patch turns G into Q.
    ASSERT_GT(classText, 0);
    ASSERT_GT(memoTag, 0);
    // The graph-state block follows the memo; its count sits 12 bytes after the GrD tag.
    ASSERT_GT(graphTag, memoTag);

    const auto patched = [](QByteArray bytes, qsizetype at, const QByteArray& with) {
        bytes.replace(at, with.size(), with);
        return bytes;
    };
    // Keeps everything up to that count, then adds a count of 7 and the unclosed element <Graph>,
    // exactly 7 bytes, so only the XML is at fault.
    QByteArray notWellFormed = plain.left(graphTag + 12);
    notWellFormed.append(QByteArray("\x07\x00\x00\x00<Graph>", 11));

    const struct {
        const char* name;
        QByteArray bytes;
        int code;
        int tag;
    } cases[] = {
        {"short header", plain.left(20), 52, 5110},
        {"magic", patched(plain, 0, "KMX"), 53, 5111},
        {"version 7", patched(plain, 3, QByteArray("\x07", 1)), 54, 5112},
        {"cut channel block", plain.left(32 + 17), 52, 5246},
        {"unknown class", patched(plain, classText + 2, "Q"), 53, 5261},
        {"memo tag", patched(plain, memoTag, "Mem0"), 52, 5421},
        {"graph-state count beyond the data", patched(plain, graphTag + 12, QByteArray("\xF0\xFF\xFF\xFF", 4)), 52, 5424},
        {"graph state not well-formed", notWellFormed, 55, 5426},
        {"broken gzip body", patched(compressed, 32, QByteArray("\x00", 1)), 52, 5240},
        {"cut gzip body", compressed.left(compressed.size() / 2), 52, 0},  // wherever the data ends
    };
    // Taken before the loop to show that loading damaged files leaves the open graph unchanged.
    const QByteArray graphBefore = XmlOf(*graph->CreateMemento()->ToXmlElement());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Path(QStringLiteral("damaged.kmf"));
        WriteAll(path, c.bytes);
        FileKmf kmf;
        const Result r = Load(path, kmf);
        EXPECT_EQ(r.code, c.code);
        // A tag of 0 in the table means the tag is not checked, as for a gzip body cut at an
        // arbitrary place.
        if (c.tag != 0) {
            EXPECT_EQ(r.tag, c.tag);
        }
    }
    // Reading never touched the open graph or its channels.
    EXPECT_EQ(model->channels.size(), 3u);
    EXPECT_EQ(graph->GetChannels()->GetCount(), 3u);
    EXPECT_EQ(XmlOf(*graph->CreateMemento()->ToXmlElement()), graphBefore);

    FileKmf newer;
    // A version newer than 6 gets a message asking for a newer application, ending with tag 5112.
    WriteAll(Path(QStringLiteral("newer.kmf")), patched(plain, 3, QByteArray("\x07", 1)));
    EXPECT_EQ(FormatResultMessage(Load(Path(QStringLiteral("newer.kmf")), newer)),
              QStringLiteral("このファイルは新しいVarnel Graphで保存したファイルです。このファイルを読み込むためにVarnel "
                             "Graphをバージョンアップして下さい。(5112)"));

    // Trailing bytes, older versions and significant figures out of range are read.
    const int saved = std::uint8_t(plain[38]);  // the first record's significant figures
    // These must load: bytes after the body are ignored, version 1 is read, and significant
    // figures of 0 or 12 come back as 9 while 1 and 8 are kept.
    const struct {
        const char* name;
        QByteArray bytes;
        int figures;
    } readable[] = {
        {"bytes after a plain body", plain + QByteArray(100, 'x'), saved},
        {"bytes after the gzip member", compressed + QByteArray(100, 'x'), saved},
        {"version 1", patched(plain, 3, QByteArray("\x01", 1)), saved},
        {"figures 0", patched(plain, 38, QByteArray("\x00", 1)), 9},
        {"figures 12", patched(plain, 38, QByteArray("\x0C", 1)), 9},
        {"figures 1", patched(plain, 38, QByteArray("\x01", 1)), 1},
        {"figures 8", patched(plain, 38, QByteArray("\x08", 1)), 8},
    };
    for (const auto& c : readable) {
        SCOPED_TRACE(c.name);
        WriteAll(Path(QStringLiteral("readable.kmf")), c.bytes);
        FileKmf kmf;
        ASSERT_EQ(Load(Path(QStringLiteral("readable.kmf")), kmf).code, 0);
        EXPECT_EQ(kmf.records.size(), 3u);
        EXPECT_EQ(kmf.records[0].scaleExpr.expression.significantFigures, c.figures);
        EXPECT_EQ(kmf.memo.text, services.memo);
    }
}

// A channel block of a type without a sample layout that claims 1,902,183,424 samples, with no
// bytes behind them, makes the document a load error before anything walks the samples.
TEST_F(FileKmfTest, PhantomSamplesAreALoadError)
{
    MakeScene();
    FileKmf kmf;
    ASSERT_EQ(BuildFileKmfFromApp(kmf).code, 0);
    auto phantom = std::make_shared<VnGraphFileLib::HubChRawData>();
    // Type 999 with element size 0 and a huge count claims samples that have no bytes behind them.
    phantom->SetType(999);
    phantom->SetElementSize(0);
    phantom->SetCount(1'902'183'424);
    kmf.records[1].ch = Recorded(13, QStringLiteral("温度"), {phantom});
    const QString path = Path(QStringLiteral("phantom.kmf"));
    // Written with SaveFile directly, bypassing the builder, so the phantom record reaches the
    // file; LoadFile must reject it with code 55 and tag 820.
    ASSERT_EQ(kmf.SaveFile(path).code, 0);

    FileKmf loaded;
    const Result r = Load(path, loaded);
    EXPECT_EQ(r.code, 55);
    EXPECT_EQ(r.tag, 820);
    EXPECT_EQ(FormatResultMessage(r), QStringLiteral("ファイルが壊れています。(820)"));
}

// The loader reads documents and makes their channels on its tasks.
TEST_F(FileKmfTest, DocumentsAreReadOnWorkerThreads)
{
    MakeScene();
    const QString path = Path(QStringLiteral("shared.kmf"));
    ASSERT_EQ(Save(path).code, 0);

    // Each thread loads the same file into its own FileKmf and writes only its own slot of each
    // vector, so the results need no lock.
    constexpr int kThreads = 8;
    const int viewUnit = model->layoutInfo->viewTemperatureUnit;
    std::vector<int> codes(kThreads, -1);
    std::vector<std::vector<std::shared_ptr<AppCh>>> made(kThreads);
    std::vector<QString> memos(kThreads);
    {
        // jthread joins when destroyed, so every worker has finished when this block ends and the
        // checks below read settled values.
        std::vector<std::jthread> workers;
        for (int t = 0; t < kThreads; ++t)
            workers.emplace_back([&, t] {
                FileKmf kmf;
                codes[std::size_t(t)] = kmf.LoadFile(path).code;
                memos[std::size_t(t)] = kmf.memo.text;
                for (const FileKmfCh& record : kmf.records) {
                    auto channel = std::make_shared<AppCh>();
                    // Workers read the local viewUnit, not the model.
                    record.ToAppCh(*channel, kmf.header.GetTemperatureUnit(), viewUnit);
                    made[std::size_t(t)].push_back(channel);
                }
            });
    }
    for (int t = 0; t < kThreads; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(codes[std::size_t(t)], 0);
        EXPECT_EQ(memos[std::size_t(t)], services.memo);
        ASSERT_EQ(made[std::size_t(t)].size(), model->channels.size());
        for (std::size_t i = 0; i < model->channels.size(); ++i) {
            // Each thread's channels must match the originals by name, maximum and shown upper
            // limit.
            EXPECT_EQ(made[std::size_t(t)][i]->GetName(), model->channels[i]->GetName());
            EXPECT_EQ(made[std::size_t(t)][i]->GetValueMax(), model->channels[i]->GetValueMax());
            EXPECT_EQ(made[std::size_t(t)][i]->GetUpperLimit(), model->channels[i]->GetUpperLimit());
        }
    }
}

TEST_F(FileKmfTest, EmptyDocumentAndNotOfferedOperations)
{
    const QString path = Path(QStringLiteral("empty.kmf"));
    model->debugMode = 1;
    ASSERT_EQ(Save(path).code, 0);
    const QByteArray bytes = ReadAll(path);
    // With no channels the plain document's channel count, bytes 6 to 8, is zero, and the Memo tag
    // follows straight after the 32-byte header.
    EXPECT_EQ(bytes.mid(6, 3), QByteArray("\0\0\0", 3));
    EXPECT_EQ(bytes.mid(32, 4), QByteArray("Memo"));
    FileKmf kmf;
    ASSERT_EQ(Load(path, kmf).code, 0);
    EXPECT_TRUE(kmf.records.empty());
    // A loaded document does not offer GetChannels; calling it throws std::logic_error.
    EXPECT_THROW(kmf.GetChannels(), std::logic_error);

    // A name with a zero code unit reads back cut there.
    FileKmfCh record;
    // A name with an embedded zero goes through SaveImpl and LoadImpl on one stream; everything
    // from the zero on is lost.
    record.name = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    std::stringstream stream;
    record.SaveImpl(stream);
    FileKmfCh read;
    read.LoadImpl(stream);
    EXPECT_EQ(read.name, QStringLiteral("ab"));
}

}  // namespace
