/*
 * Exercises keeping a memento in the application profile. CompressXmlUtf8 writes the memento's
 * XML, gzip-compressed, as a binary profile value, and ExpandXmlUtf8 reads it back into the
 * ProfileMementoValue. When the stored value cannot be read, ExpandXmlUtf8 leaves the value's
 * memento as it was. The fixture points the user-scope native settings path at a temporary folder
 * for each test and restores the standard config location afterwards.
 */
#include "app/core/AppProfile.h"
#include "app/core/ProfileMemento.h"

#include "core/base/XmlElement.h"
#include "core/graph/edit/GlyphTextMemento.h"
#include "core/graph/edit/PaddingMemento.h"
#include "core/io/XmlLiteHelper.h"
#include "core/io/ZlibDeflate2.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Keeps the profile in a temporary folder for the test, and puts the profile's folder back after
// it: the temporary folder is gone then.
class ProfileMemento : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }

    void TearDown() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    static QByteArray Gzip(const QByteArray& bytes)
    {
        // Collects each compressed chunk ZlibDeflate2 hands to OnOutput into one buffer.
        class Collect : public ZlibDeflate2 {
        public:
            bool OnOutput(const unsigned char* data, std::size_t count) override
            {
                out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
                return true;
            }
            QByteArray out;
        } deflater;
        // Init, Write and Finish run in that order; a failure fails the test, but whatever was
        // collected is still returned.
        EXPECT_TRUE(deflater.Init() && deflater.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()))
                    && deflater.Finish());
        return deflater.out;
    }

    // Mementos are compared through their written XML bytes.
    static QByteArray Xml(const Memento& memento)
    {
        QByteArray bytes;
        EXPECT_EQ(XmlLiteHelper::WriteToMemory(*memento.ToXmlElement(), bytes), 0);
        return bytes;
    }

    QTemporaryDir m_dir;
};

// The section uses backslashes; the profile stores it as a slash-separated group path.
const QString kSection = QStringLiteral("Settings\\LayoutInfo\\Legend");
const QString kName = QStringLiteral("State");

TEST_F(ProfileMemento, LargeMementoRoundTripsThroughTheProfile)
{
    auto memento = std::make_shared<vngGraph::GlyphTextMemento>();
    QString text;
    QRandomGenerator random(7);
    // The random generator is seeded with 7, so the 12000 kana characters are the same in every
    // run and the compressed value is larger than 4096 bytes.
    for (int i = 0; i < 12000; ++i)
        text += QChar(u'ぁ' + random.bounded(80));
    memento->text = text;
    memento->padding = std::make_shared<vngGraph::PaddingMemento>();
    CompressXmlUtf8({kSection, kName, memento});

    const QByteArray stored = vngApp::GetProfileBinary(kSection, kName);
    EXPECT_GT(stored.size(), 4096);
    // The stored value starts with the gzip header bytes.
    EXPECT_TRUE(stored.startsWith("\x1f\x8b\x08"));
    // The section is a group path of the profile.
    QSettings profile(QString::fromLatin1(vngApp::kProfileOrganization), QString::fromLatin1(vngApp::kProfileApplication));
    EXPECT_TRUE(profile.contains(QStringLiteral("Settings/LayoutInfo/Legend/State")));

    ProfileMementoValue read{kSection, kName, nullptr};
    ExpandXmlUtf8(read);
    ASSERT_NE(read.memento, nullptr);
    ASSERT_NE(dynamic_cast<vngGraph::GlyphTextMemento*>(read.memento.get()), nullptr);
    EXPECT_EQ(Xml(*read.memento), Xml(*memento));
}

TEST_F(ProfileMemento, NothingToStore)
{
    // A null memento stores nothing.
    CompressXmlUtf8({kSection, kName, nullptr});
    EXPECT_TRUE(vngApp::GetProfileBinary(kSection, kName).isEmpty());
}

TEST_F(ProfileMemento, UnreadableValuesLeaveTheMemento)
{
    const auto kept = std::make_shared<vngGraph::PaddingMemento>();
    const QByteArray valid = Gzip("<Padding>1,2,3,4</Padding>");
    const struct {
        const char* what;
        QByteArray stored;
    } cases[] = {
        {"missing", {}},
        {"not gzip", "<Padding>1,2,3,4</Padding>"},
        {"cut member", valid.left(valid.size() / 2)},
        {"not XML", Gzip("no xml here")},
        {"cut XML", Gzip("<Padding>1,2")},
        {"unknown element", Gzip("<NoSuchMemento/>")},
        {"newer version", Gzip("<Padding version=\"99\">1,2,3,4</Padding>")},
        {"bad version", Gzip("<Padding version=\"x\">1,2,3,4</Padding>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        // The "missing" case is the only null array, and it clears the profile instead of writing
        // a value.
        if (c.stored.isNull())
            QSettings(QString::fromLatin1(vngApp::kProfileOrganization), QString::fromLatin1(vngApp::kProfileApplication)).clear();
        else
            ASSERT_TRUE(vngApp::WriteProfileBinary(kSection, kName, c.stored));
        ProfileMementoValue value{kSection, kName, kept};
        ExpandXmlUtf8(value);
        // Every unreadable case, including version 99 and a version that is not a number, leaves
        // the memento as `kept`.
        EXPECT_EQ(value.memento, kept);
    }
}

TEST_F(ProfileMemento, DocumentEndsAtTheFirstZeroByte)
{
    // The explicit length of 34 (26 XML characters, a zero byte and 7 more) keeps the zero byte
    // and the garbage in the data. The XML before the zero byte is still read, with 1 as left and
    // 4 as bottom.
    ASSERT_TRUE(vngApp::WriteProfileBinary(kSection, kName, Gzip(QByteArray("<Padding>1,2,3,4</Padding>\0garbage", 34))));
    ProfileMementoValue value{kSection, kName, nullptr};
    ExpandXmlUtf8(value);
    const auto* padding = dynamic_cast<const vngGraph::PaddingMemento*>(value.memento.get());
    ASSERT_NE(padding, nullptr);
    ASSERT_TRUE(padding->padding.has_value());
    EXPECT_EQ(padding->padding->left, 1);
    EXPECT_EQ(padding->padding->bottom, 4);
}

}  // namespace
