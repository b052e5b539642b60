/*
 * Builds the starting inputs of each target by encoding fixture data in the form that target's
 * entry reads. Seeds picks a builder by target name, and Dictionary gives quoted memento names for
 * graph_memento alone. Reader seeds put a kind index before a file image. Channel seeds open those
 * same images and hub pages, then save each channel behind its class name. Graph seeds serialize a
 * test scene, its parts, and variants carrying extreme values. Codec seeds put length-prefixed
 * keys before encoded data, and file writer seeds write an export index, an options byte and
 * device fields.
 */
#include "fuzz/Seeds.h"

#include "fuzz/DeviceForm.h"
#include "fuzz/ReaderKinds.h"
#include "fuzz/XmlText.h"

#include "VnCryptFunc.h"
#include "core/base/XmlElement.h"
#include "core/filelib/FileHub.h"
#include "core/filelib/HubChRawData.h"
#include "core/filelib/ICh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"
#include "core/graph/edit/Memento.h"
#include "core/graph/edit/MementoFactory.h"
#include "tests/core/filelib/GChFixtures.h"
#include "tests/core/filelib/HubFixtures.h"
#include "tests/core/filelib/KmbFixtures.h"
#include "tests/core/filelib/KmxFixtures.h"
#include "tests/core/filelib/ReaderImages.h"
#include "tests/core/graph/ExtremeNumbers.h"
#include "tests/core/graph/GraphScene.h"
#include "tests/core/graph/LegacyGraphDocument.h"
#include "tests/libs/codec/CodecTestData.h"
#include "tests/libs/filewriter/DeviceImages.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace vgFuzz {
namespace {

using namespace VnGraphFileLib;

// A reader file image paired with the kind OpenStream is to open it as; the name also serves as
// the seed's name.
struct Image {
    const char* name;
    std::uint32_t kind;
    std::string bytes;
};

std::vector<Image> ReaderImages()
{
    using namespace ReaderImages;
    // Each image is built once and then reused: this one seeds the kmp, ylm and qbn kinds, and cm8
    // below seeds three kinds as well.
    const std::string kmp = KmpImage();
    const std::string cm8 = Cm8Image();
    KmxFixtures::Doc shiftJis;
    // Only the declaration changes, so the same document is also seeded declaring Shift_JIS.
    shiftJis.declaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>";
    return {
        {"kmp", FileKindKmp, kmp},
        {"ylm", FileKindYlm, kmp},
        {"qbn", FileKindQbn, kmp},
        {"bhl", FileKindBhl, BhlImage()},
        {"cm8", FileKindCm8, cm8},
        {"cmq", FileKindCmq, cm8},
        {"qbs", FileKindQbs, cm8},
        {"sh4", FileKindSh4, Sh4Image()},
        {"qh4", FileKindQh4, Qh4Image()},
        {"n6m", FileKindN6m, N6Image(true)},
        {"n6k", FileKindN6k, N6Image(false)},
        {"kmb", FileKindKmb,
         KmbFixtures::File({{QStringLiteral("温度"), S, "60", 13, "", {33018, 32768}},
                            {QStringLiteral("湿度"), S, "60", 209, "", {33268}}})
             .Bytes()},
        {"kmx", FileKindKmx, KmxFixtures::Doc().Xml()},
        {"kmx_shift_jis", FileKindKmx, shiftJis.Xml()},
    };
}

std::vector<Seed> ReaderSeeds()
{
    std::vector<Seed> seeds;
    for (const Image& image : ReaderImages()) {
        const auto at = std::find(ReadableKinds.begin(), ReadableKinds.end(), image.kind);
        // The first byte is the kind's position in ReadableKinds, which Readers recovers as U8
        // modulo the list size; for example, FileKindKmp sits sixth, so its seed begins with byte
        // 5. Every kind listed above appears in ReadableKinds.
        seeds.push_back({image.name, char(at - ReadableKinds.begin()) + image.bytes});
    }
    return seeds;
}

// Log Hub pages: a newer page of two channels and an older one that continues the first channel,
// and a page of a channel whose samples carry their own times.
std::vector<std::string> HubPageTexts()
{
    using namespace HubFixtures;
    const picojson::value newer = Page({
        Channel(1, "温度", {Block(1700000000, 60, 13, U16s({1250, 1100, 1000}))}),
        Channel(2, "湿度", {Block(1700000000, 60, 208, U16s({550, 600}))}),
    });
    const picojson::value older = Page({
        Channel(1, "温度", {Block(1699999820, 60, 13, U16s({1200, 1210, 1220}), true)}),
    });
    const picojson::value ownTimes = Page({
        Channel(1, "CO2", {Block(100, 0, 589, Records({{100, 7}, {150, 8}}, 4))}),
    });
    // The pages come back in this order: newer, older, own times. HubSeeds and ChannelSeeds rely
    // on it.
    return {newer.serialize(), older.serialize(), ownTimes.serialize()};
}

std::vector<Seed> HubSeeds()
{
    const std::vector<std::string> pages = HubPageTexts();
    // The NUL byte is the separator HubPages splits on, so the newer page makes the chart and the
    // older page merges into it.
    return {
        {"two_pages", pages[0] + '\0' + pages[1]},
        {"own_times", pages[2]},
    };
}

// The class-name text goes first and the channel's own stream form follows, which is the layout
// the channel_stream target reads.
std::string ChannelForm(ICh& ch)
{
    std::ostringstream os(std::ios::binary);
    Stuff::WriteText(os, ch.GetClassName(), 0, "seed");
    ch.SaveImpl(os);
    return os.str();
}

std::vector<Seed> ChannelSeeds()
{
    std::vector<Seed> seeds;
    const auto add = [&](const std::string& name, const std::vector<std::shared_ptr<ICh>>& channels) {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            // Catching the error for each channel separately means one channel that cannot be
            // saved loses only its own seed.
            try {
                seeds.push_back({name + "_" + std::to_string(i), ChannelForm(*channels[i])});
            } catch (const Result&) {
                // A channel whose class cannot be saved gives no seed.
            }
        }
    };
    for (const Image& image : ReaderImages()) {
        std::istringstream is(image.bytes, std::ios::binary);
        std::vector<std::shared_ptr<ICh>> channels;
        // Only images that open with code 0 give channel seeds.
        if (OpenStream(image.kind, is, channels).code == 0)
            add(image.name, channels);
    }
    for (const std::string& page : HubPageTexts()) {
        FileHub hub;
        if (hub.ParseHubChart(page.data(), page.size()).code == 0)
            add("hub" + std::to_string(seeds.size()), hub.GetChannels());
    }
    using namespace GChFixtures;
    auto ch = std::make_shared<GCh>(Channel({FixedBlock(1700000000000, 60000, {25.0, 26.5, GapMarker}),
                                             FixedBlock(1700000300000, 60000, {27.0})}));
    // The interval matches the 60000 step that both fixed blocks use.
    ch->SetInterval(60000);
    ch->SetType(13);
    auto timed = std::make_shared<GCh>(Channel({TimedBlock({{1700000000000, 1.0}, {1700000090000, 2.0}})}));
    add("gch", {ch, timed});
    // A block of a type without a sample layout that claims samples it has no bytes for.
    auto phantom = std::make_shared<HubChRawData>();
    phantom->SetType(999);
    phantom->SetElementSize(0);
    phantom->SetCount(1902183424);
    add("phantom_samples", {std::make_shared<GCh>(Channel({phantom}))});
    return seeds;
}

// A fresh scene is built on each call, so each variant below edits a tree of its own.
std::unique_ptr<XmlElement> SceneDocument()
{
    const vngGraphTest::GraphScene scene;
    return scene.graph->CreateMemento()->ToXmlElement();
}

std::string Text(const XmlElement& element)
{
    return XmlText(element).toStdString();
}

std::vector<Seed> GraphSeeds()
{
    const std::unique_ptr<XmlElement> scene = SceneDocument();
    std::vector<Seed> seeds{{"scene", Text(*scene)}, {"legacy", vngGraphTest::kGlyGraph}};
    // Each part of the graph alone, so that every kind starts from its own element.
    for (const XmlElement* child : scene->children)
        seeds.push_back({"scene_" + child->name.toStdString(), Text(*CloneXmlElementTree(*child))});
    // The whole graph with every part drawn (round corners, gradations, shadows, line ends,
    // markers) and one kind of width, depth, size or count beyond any device, the extreme values
    // taken in turn: one kind a seed, so that the slow one (channel lines as wide as a device
    // draws them) slows only itself.
    std::size_t turn = 0;
    // The values are taken in turn and wrap around: with three values and five fields, the fourth
    // field takes the first value again.
    for (const QString& field : vngGraphTest::kExtremeFields) {
        const QString& value = vngGraphTest::kExtremeNumbers[turn++ % std::size(vngGraphTest::kExtremeNumbers)];
        const std::unique_ptr<XmlElement> extreme = SceneDocument();
        for (const auto& [name, text] : vngGraphTest::kDecoratedLook)
            vngGraphTest::SetEveryText(*extreme, name, text);
        // The decorated look is set first, so where it names the same field, the extreme value
        // written afterwards wins.
        vngGraphTest::SetEveryText(*extreme, field, value);
        seeds.push_back({"extreme_" + field.toStdString(), Text(*extreme)});
    }
    // Likewise one side of every padding and margin, and all four, one seed each: the layout adds
    // several of them together.
    for (const int side : vngGraphTest::kSides) {
        // The turn counter carries on from the loop above, so the side seeds keep cycling through
        // the values instead of starting again at the first.
        const QString& value = vngGraphTest::kExtremeNumbers[turn++ % std::size(vngGraphTest::kExtremeNumbers)];
        const std::unique_ptr<XmlElement> extreme = SceneDocument();
        for (const auto& [name, text] : vngGraphTest::kDecoratedLook)
            vngGraphTest::SetEveryText(*extreme, name, text);
        for (const QString& field : vngGraphTest::kExtremeSideFields)
            vngGraphTest::SetEverySide(*extreme, field, side, value);
        // A negative side gives the seed name with no suffix.
        const std::string sideName = side < 0 ? std::string() : "_" + std::to_string(side);
        seeds.push_back({"extreme_sides" + sideName, Text(*extreme)});
    }
    return seeds;
}

std::vector<Seed> XmlTreeSeeds()
{
    return {
        {"kmx", KmxFixtures::Doc().Xml()},
        {"graph", Text(*SceneDocument())},
        {"legacy_graph", vngGraphTest::kGlyGraph},
    };
}

std::string Key(const std::string& key)
{
    // A single length byte is followed by the key's text; "alpha" becomes byte 5 and then its five
    // characters. Both the memory seeds and the file seed use this layout.
    return char(key.size()) + key;
}

std::vector<Seed> CodecSeeds()
{
    std::vector<Seed> seeds;
    const std::vector<unsigned char> data = codecTest::RandomBytes(64);
    // Two key pairs are seeded, one named and one with both keys empty; each gives a memory seed
    // built from the same 64 random bytes.
    for (const auto& [first, second] : {std::pair<std::string, std::string>{"alpha", "beta"}, {"", ""}}) {
        std::vector<unsigned char> encoded(data.size() + 36);
        VnCryptFunc_EnCode_Memory(data.data(), int(data.size()), encoded.data(), int(encoded.size()),
                                  first.c_str(), second.c_str());
        // Naming by the current count gives memory_0 and then memory_1.
        seeds.push_back({"memory_" + std::to_string(seeds.size()),
                         Key(first) + Key(second) + std::string(encoded.begin(), encoded.end())});
    }

    // The temporary folder and its files are removed when the function returns, so the encoded
    // file is read before that.
    const QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain"));
    const QString encoded = folder.filePath(QStringLiteral("encoded"));
    QFile plainFile(plain);
    // If either file step fails, the memory seeds gathered so far are returned without the file
    // seed.
    if (!plainFile.open(QIODevice::WriteOnly))
        return seeds;
    plainFile.write(reinterpret_cast<const char*>(data.data()), qint64(data.size()));
    plainFile.close();
    if (VnCryptFunc_EnCode(QFile::encodeName(plain).constData(), QFile::encodeName(encoded).constData(),
                           "alpha", "beta")
        != 0)
        return seeds;
    QFile encodedFile(encoded);
    if (encodedFile.open(QIODevice::ReadOnly))
        seeds.push_back({"file", Key("alpha") + Key("beta") + encodedFile.readAll().toStdString()});
    return seeds;
}

std::vector<Seed> FileWriterSeeds()
{
    using namespace vnfl_test;
    // One seeded export: the name stem, which export it is, and how to fill the device images it
    // reads.
    struct Row {
        const char* name;
        Export which;
        std::function<void(Devices&)> fill;
    };
    const Row rows[] = {
        {"remote", Export::Remote, [](Devices& d) { d.remote = TempRemote(); }},
        {"decibel", Export::Remote, [](Devices& d) { d.remote = DecibelRemote(); }},
        {"co2_pair", Export::TwoRemoteUnits,
         [](Devices& d) { d.remote = Co2PairUnit(true), d.second = Co2PairUnit(false); }},
        {"mks846", Export::Mks846, [](Devices& d) { d.mks846 = Mks846(); }},
        {"mks849", Export::Mks849, [](Devices& d) { d.mks849 = Mks849(); }},
        {"ks400n", Export::Ks400n, [](Devices& d) { d.ks400n = Ks400n(); }},
        {"ks4hx_file", Export::Ks4hxFile, [](Devices& d) { d.ks4hx = Ks4hx64(); }},
        {"ks4hx128_file", Export::Ks4hxFile, [](Devices& d) { d.ks4hx = Ks4hx128(); }},
        {"ks6", Export::Ks6Stream, [](Devices& d) { d.ks6 = Ks6(); }},
        {"ks4lm", Export::Ks4LmStream, [](Devices& d) { d.ks4lm = Ks4Lm3(); }},
        {"ks4hx_stream", Export::Ks4hxStream, [](Devices& d) { d.ks4hx = Ks4hx64(26); }},
        {"last_time", Export::LastDataUnixtime,
         [](Devices& d) { d.ks4hx = Ks4hx128(), d.referenceTime = std::uint32_t(kLastTime); }},
    };
    std::vector<Seed> seeds;
    for (const Row& row : rows) {
        // UTF-8 and Shift_JIS (Encodings).
        for (const auto& [options, encoding] : {std::pair<char, const char*>{0, "utf8"}, {2, "sjis"}}) {
            Devices d;
            // Every seed carries a file name and an author; FileWriter copies both onto the stream
            // it writes.
            d.fileName = QStringLiteral("C:\\data\\logger.kmx");
            d.author = QStringLiteral("tester");
            row.fill(d);
            // The first byte is the export index, which FileWriter reads back as U8 modulo Count.
            // The options byte 0 or 2 picks an Encodings entry through its low seven bits, and its
            // clear high bit leaves the OEM setting off.
            std::string bytes{char(row.which), options};
            FieldWriter writer{bytes};
            // The same DeviceFields that FileWriter drives with a FieldReader writes the device
            // fields here through a FieldWriter, so the seed decodes back to these images.
            DeviceFields(writer, row.which, d);
            seeds.push_back({std::string(row.name) + "_" + encoding, bytes});
        }
    }
    return seeds;
}

} // namespace

// An unknown name yields no seeds; SeedMain rejects unknown names before it gets here.
std::vector<Seed> Seeds(std::string_view target)
{
    if (target == "readers")
        return ReaderSeeds();
    if (target == "xml_tree")
        return XmlTreeSeeds();
    if (target == "hub_pages")
        return HubSeeds();
    if (target == "channel_stream")
        return ChannelSeeds();
    if (target == "graph_memento")
        return GraphSeeds();
    if (target == "codec")
        return CodecSeeds();
    if (target == "file_writer")
        return FileWriterSeeds();
    return {};
}

std::vector<std::string> Dictionary(std::string_view target)
{
    std::vector<std::string> lines;
    if (target == "graph_memento") {
        // Each registered element name is wrapped in double quotes, the form a dictionary line
        // takes.
        for (const QString& name : vngGraph::MementoFactory::RegisteredNames())
            lines.push_back("\"" + name.toStdString() + "\"");
    }
    return lines;
}

} // namespace vgFuzz
