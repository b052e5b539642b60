#pragma once

// The sub-pages that edit one group of a kind as a list of keys, each bound to one grid item:
// BuildXml writes every key in list order, shown or hidden; SetXml reads the keys present (a
// missing key leaves its item as it is) and then runs OnLoaded, by default the page's rules and
// its preview. A frame page adds the seven frame-and-back keys with their four rules.

#include "libs/defval/GDVPropertySubPage.h"
#include "libs/defval/PropertySets.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace vndefval {

class GDVGroupPage : public GDVPropertySubPage {
    Q_OBJECT
public:
    enum class KeyKind { Int, Color, Text };
    struct Key {
        QString name;
        CMFCPropertyGridProperty* item;
        KeyKind kind;
    };

    GDVGroupPage(QWidget* parent, const QString& kind, const QString& group, const Preview& preview);

    std::unique_ptr<XmlElement> BuildXml() override;
    void SetXml(const XmlElement& element) override;
    void UpdatePreview() override;
    void DrawPreview(CDC* dc, CRect rect) override;

    const std::vector<Key>& Keys() const { return m_keys; }

protected:
    // The next key of the group (AddProperties, in writing order).
    void AddKey(const QString& name, CMFCPropertyGridProperty* item, KeyKind kind);
    // The items as top-level grid items, in this order.
    void AddToGrid(std::initializer_list<CMFCPropertyGridProperty*> items);
    // The keys' children of the element into their items.
    void ReadKeys(const XmlElement& element);
    // After SetXml read the keys: RunRules, then UpdatePreview.
    virtual void OnLoaded();
    virtual void RunRules() {}

    Preview m_preview;

private:
    std::vector<Key> m_keys;
};

// FrameWidth and FrameRound shown exactly when the frame has a colour.
void FrameRule(PPSFrameView& set);
// The gradation's samples end in the second back colour.
void SecondColorRule(PPSFrameView& set);

// A page whose group holds the seven frame-and-back items of its set: changing FrameColor,
// Gradation, BackColor1 or BackColor2 runs its rule; loading runs the four in that order.
class GDVFrameViewPage : public GDVGroupPage {
    Q_OBJECT
public:
    GDVFrameViewPage(QWidget* parent, const QString& kind, const Preview& preview, std::shared_ptr<PPSFrameView> set);

    const PPSFrameView& FrameSet() const { return *m_set; }

protected:
    // The seven items to the grid and as keys, and their handlers (the set already built).
    void AddFrameItems();
    void RunRules() override;
    virtual void BackRule() { BackColorRule(*m_set); }

    std::shared_ptr<PPSFrameView> m_set;
};

}  // namespace vndefval
