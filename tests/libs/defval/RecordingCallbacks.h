/*
 * Stands in for the host in the options tests by appending each callback, in order, to a list of
 * name and text pairs that tests read with Names and Last. Only ApplyDocument and ApplyMacroXml
 * answer through settable fields; the per-kind Apply calls answer 1. Tests clear `calls` to ignore
 * traffic from earlier steps.
 */
#pragma once

// The host's side of the options window in the tests: every call recorded (its name and text);
// ApplyDocument answers `applyResult`; the draw operations fill the given rectangle in the draw
// colour and remember it and the painter's clip.

#include "VnGraphDefVal.h"
#include "platform/draw/CDC.h"

#include <QPainter>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <vector>

class RecordingCallbacks : public VnGraphDefValCallbacks {
public:
    // One recorded callback; text is empty for draw calls.
    struct Call {
        QString name;
        QString text;
    };

    int applyResult = 1;
    int macroResult = 1;  // ApplyMacroXml's answer
    // The fill colour that the dialog tests see in their pictures.
    COLORREF drawColor = RGB(0, 160, 0);
    std::vector<Call> calls;
    RECT lastRect{};
    QRegion lastClip;

    // Names in call order with duplicates kept, for counting and filtering.
    QStringList Names() const
    {
        QStringList names;
        for (const Call& call : calls)
            names << call.name;
        return names;
    }
    // Searches from the newest entry. The pointer goes into `calls`, so it does not survive a
    // clear or further calls.
    const Call* Last(const QString& name) const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name)
                return &*it;
        return nullptr;
    }

    int ApplyGraphTitleXml(const char* text) override { return Apply("ApplyGraphTitleXml", text); }
    void DrawGraphTitleSample(CDC* dc, RECT rect) override { Draw("DrawGraphTitleSample", dc, rect); }
    int ApplyLegendXml(const char* text) override { return Apply("ApplyLegendXml", text); }
    void DrawLegendSample(CDC* dc, RECT rect) override { Draw("DrawLegendSample", dc, rect); }
    int ApplyShapeLineXml(const char* text) override { return Apply("ApplyShapeLineXml", text); }
    void DrawShapeLineSample(CDC* dc, RECT rect) override { Draw("DrawShapeLineSample", dc, rect); }
    int ApplyShapeArrowXml(const char* text) override { return Apply("ApplyShapeArrowXml", text); }
    void DrawShapeArrowSample(CDC* dc, RECT rect) override { Draw("DrawShapeArrowSample", dc, rect); }
    int ApplyShapeTextBoxXml(const char* text) override { return Apply("ApplyShapeTextBoxXml", text); }
    void DrawShapeTextBoxSample(CDC* dc, RECT rect) override { Draw("DrawShapeTextBoxSample", dc, rect); }
    int ApplyShapeRectXml(const char* text) override { return Apply("ApplyShapeRectXml", text); }
    void DrawShapeRectSample(CDC* dc, RECT rect) override { Draw("DrawShapeRectSample", dc, rect); }
    int ApplyShapeBallonXml(const char* text) override { return Apply("ApplyShapeBallonXml", text); }
    void DrawShapeBallonSample(CDC* dc, RECT rect) override { Draw("DrawShapeBallonSample", dc, rect); }
    int ApplyDataPopupXml(const char* text) override { return Apply("ApplyDataPopupXml", text); }
    void DrawDataPopupSample(CDC* dc, RECT rect) override { Draw("DrawDataPopupSample", dc, rect); }
    int ApplyMacroXml(const char* text) override
    {
        // The name and text are recorded; the answer comes from macroResult, not from Apply.
        Apply("ApplyMacroXml", text);
        return macroResult;
    }
    int ApplyDocument(const char* text) override
    {
        Apply("ApplyDocument", text);
        return applyResult;
    }

private:
    int Apply(const char* name, const char* text)
    {
        // A null text is recorded as an empty string; other text is decoded as UTF-8.
        calls.push_back({QString::fromLatin1(name), text ? QString::fromUtf8(text) : QString()});
        return 1;
    }
    void Draw(const char* name, CDC* dc, RECT rect)
    {
        calls.push_back({QString::fromLatin1(name), QString()});
        lastRect = rect;
        // Without a painter, lastClip keeps its earlier value.
        if (QPainter* painter = dc->GetPainter())
            lastClip = painter->clipRegion();
        // Wider than the rectangle: the clip keeps it inside.
        dc->FillSolidRect(RECT{rect.left - 20, rect.top - 20, rect.right + 20, rect.bottom + 20}, drawColor);
    }
};
