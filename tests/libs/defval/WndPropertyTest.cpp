// The base of the property windows with a window of the test's own: one item with one handler.

#include "VnGraphDefVal.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPNumber.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/PropertySets.h"
#include "libs/defval/VnGraphDefValWndPropertyImpl.h"

#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

using namespace vndefval;

// Keeps each document the window sends, in order.
struct RecordingPropertyCallbacks : VnGraphDefValWndPropertyCallbacks {
    QStringList texts;
    void OnValuesChanged(const char* text) override { texts << QString::fromUtf8(text); }
};

class TestWindow : public WndProperty {
public:
    vngMFC::PGPNumber* width = nullptr;
    vngMFC::PGPColor* color = nullptr;
    QStringList shown;
    int titles = 0;

    QString GetTitle() override
    {
        // Counts how often the object asks the window for its title. The test expects one call for
        // two GetTitle calls on the object.
        ++titles;
        return LoadResString(205);
    }
    int SetXml(const char* text) override
    {
        // Records each text that reaches the window through the object and reports success.
        shown << QString::fromUtf8(text);
        return 1;
    }

protected:
    bool AddProperties() override
    {
        // Both items are made by the base class's helpers and added to the grid in this order.
        width = MakeNumberItem(129, 1, 16);
        color = MakeColorItem(125, true);
        m_grid->AddProperty(width);
        m_grid->AddProperty(color);
        // Only the width has a handler. It builds the whole document from the item's current
        // value, so a typed 7 sends FrameWidth 7.
        m_handlers[width] = [this] {
            m_callbacks->OnValuesChanged(QByteArray("<GDV><Legend><View><FrameWidth>" +
                                                    QByteArray::number(width->GetValue().toInt()) +
                                                    "</FrameWidth></View></Legend></GDV>")
                                             .constData());
        };
        // Routes every grid change to the base's handler lookup. An item without an entry, such as
        // the colour, sends nothing.
        m_grid->changeHandler = [this](CMFCPropertyGridProperty* item) { RunChangeHandler(item); };
        return true;
    }
};

class PropertyWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitOnce(); }
    QWidget pane;
    RecordingPropertyCallbacks callbacks;
};

TEST_F(PropertyWindow, RefusesNullCallbacksAndLeavesNothing)
{
    VnGraphDefValWndPropertyImpl<TestWindow> object;
    // With null callbacks, Create returns 0 and leaves no widget in the pane. The object still
    // answers SetXml with 1 and GetTitle with an empty string.
    EXPECT_EQ(object.Create(&pane, nullptr), 0);
    EXPECT_TRUE(pane.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(object.GetHwnd(), nullptr);
    EXPECT_EQ(object.SetXml("<GDV/>"), 1);
    EXPECT_EQ(object.GetTitle(), QString());
}

TEST_F(PropertyWindow, FillsThePaneRunsHandlersAndNeverMarksChanges)
{
    VnGraphDefValWndPropertyImpl<TestWindow> object;
    ASSERT_EQ(object.Create(&pane, &callbacks), 1);
    auto* window = static_cast<TestWindow*>(object.GetHwnd());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget(), &pane);
    // Create makes the window visible within the pane.
    EXPECT_TRUE(window->isVisibleTo(&pane));

    pane.show();
    window->resize(300, 200);
    // After a resize, the grid fills the window's whole rect.
    EXPECT_EQ(window->Grid()->geometry(), QRect(0, 0, 300, 200));

    // Black marks on every item, colour items included.
    EXPECT_EQ(window->width->changedName, 0u);
    EXPECT_EQ(window->width->changedValue, 0u);
    EXPECT_EQ(window->color->changedName, 0u);
    EXPECT_EQ(window->color->changedValue, 0u);

    // A user's change reaches its handler, which sends the key.
    ASSERT_TRUE(window->Grid()->EditItem(window->width));
    window->width->GetInPlaceWnd()->setText(QStringLiteral("7"));
    window->Grid()->EndEditItem(true);
    ASSERT_EQ(callbacks.texts.size(), 1);
    EXPECT_EQ(callbacks.texts[0], QStringLiteral("<GDV><Legend><View><FrameWidth>7</FrameWidth></View></Legend></GDV>"));
    // An item without a handler changes nothing.
    window->Grid()->OnPropertyChanged(window->color);
    EXPECT_EQ(callbacks.texts.size(), 1);

    EXPECT_EQ(object.SetXml("<GDV/>"), 1);
    EXPECT_EQ(window->shown, QStringList{"<GDV/>"});

    // The title is asked once and kept.
    EXPECT_EQ(object.GetTitle(), QStringLiteral("凡例"));
    EXPECT_EQ(object.GetTitle(), QStringLiteral("凡例"));
    EXPECT_EQ(window->titles, 1);

    LOGFONTW font;
    // A negative height is a pixel size: -20 gives the grid a 20 pixel font.
    font.lfHeight = -20;
    font.lfFaceName = QStringLiteral("VR Gothic");
    object.SetFont(&font);
    EXPECT_EQ(window->Font().GetLogFont(), font);
    EXPECT_EQ(window->Grid()->font().pixelSize(), 20);
}

TEST_F(PropertyWindow, AWindowGoneWithItsPaneIsNotDeletedAgain)
{
    auto* parent = new QWidget;
    auto object = std::make_unique<VnGraphDefValWndPropertyImpl<TestWindow>>();
    ASSERT_EQ(object->Create(parent, &callbacks), 1);
    QPointer<QWidget> window = object->GetHwnd();
    // Deleting the parent deletes the window. The object's pointer then reads null, and
    // SetFont(nullptr) and SetXml go on without a window.
    delete parent;
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(object->GetHwnd(), nullptr);
    object->SetFont(nullptr);
    EXPECT_EQ(object->SetXml("<GDV/>"), 1);
    // The object is deleted after its window is already gone.
    object.reset();
}

}  // namespace
