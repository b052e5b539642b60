#pragma once

// The sub-pages of the graph's own objects: the title's Overall and View, the legend's Overall and
// View, the margin, the data pop-up's Overall and View and the macro switch.

#include "libs/defval/GDVGroupPage.h"

namespace vndefval {

class GDVGraphTitleOverall : public GDVGroupPage {
    Q_OBJECT
public:
    explicit GDVGraphTitleOverall(QWidget* parent);
    bool AddProperties() override;
    const PPSGraphTitleOverall& Set() const { return *m_set; }

protected:
    void RunRules() override;

private:
    std::shared_ptr<PPSGraphTitleOverall> m_set;
};

class GDVGraphTitleView : public GDVFrameViewPage {
    Q_OBJECT
public:
    explicit GDVGraphTitleView(QWidget* parent);
    bool AddProperties() override;
};

class GDVLegendOverall : public GDVGroupPage {
    Q_OBJECT
public:
    explicit GDVLegendOverall(QWidget* parent);
    bool AddProperties() override;
    const PPSLegendOverall& Set() const { return *m_set; }

protected:
    // The rules only: loading does not refresh the legend's preview.
    void OnLoaded() override;
    void RunRules() override;

private:
    std::shared_ptr<PPSLegendOverall> m_set;
};

// Label, the frame-and-back items, then Padding of the four margins.
class GDVLegendView : public GDVFrameViewPage {
    Q_OBJECT
public:
    explicit GDVLegendView(QWidget* parent);
    bool AddProperties() override;
    std::unique_ptr<XmlElement> BuildXml() override;
    void SetXml(const XmlElement& element) override;
    const PPSLegendView& Set() const { return static_cast<const PPSLegendView&>(FrameSet()); }

protected:
    void BackRule() override;
};

// The four margins of the one key Margin (left, top, right, bottom); no preview.
class GDVGraphMarginOverall : public GDVPropertySubPage {
    Q_OBJECT
public:
    explicit GDVGraphMarginOverall(QWidget* parent);
    bool AddProperties() override;
    std::unique_ptr<XmlElement> BuildXml() override;
    // Margin is taken only when it holds exactly four comma-separated numbers.
    void SetXml(const XmlElement& element) override;

    vngMFC::PGPNumber* left = nullptr;
    vngMFC::PGPNumber* top = nullptr;
    vngMFC::PGPNumber* right = nullptr;
    vngMFC::PGPNumber* bottom = nullptr;
};

// Each change sends the host its one key; a load sends the whole group.
class GDVDataPopupOverall : public GDVGroupPage {
    Q_OBJECT
public:
    explicit GDVDataPopupOverall(QWidget* parent);
    bool AddProperties() override;
    // The item handlers send the changes.
    void UpdatePreview() override {}
    const PPSDataPopupOverall& Set() const { return *m_set; }

protected:
    void OnLoaded() override;

private:
    // "GDV" (no version) > "DataPopup" > the group, to the host's sample.
    void ApplyDataPopupGroup(std::unique_ptr<XmlElement> group);

    std::shared_ptr<PPSDataPopupOverall> m_set;
};

class GDVDataPopupView : public GDVFrameViewPage {
    Q_OBJECT
public:
    explicit GDVDataPopupView(QWidget* parent);
    bool AddProperties() override;
    // As the font pages: the handler, then the preview twice.
    void OnPropertyChanged(CMFCPropertyGridProperty* prop) override;
};

// EnableMacro goes to the host as soon as the user changes it; a refusal puts the committed value
// back. Loading sends nothing.
class GDVMacroOverall : public GDVGroupPage {
    Q_OBJECT
public:
    explicit GDVMacroOverall(QWidget* parent);
    bool AddProperties() override;
    vngMFC::PGPBool* EnableMacro() const { return m_enableMacro; }

protected:
    void OnLoaded() override {}

private:
    void OnEnableMacroChanged();

    vngMFC::PGPBool* m_enableMacro = nullptr;
};

}  // namespace vndefval
