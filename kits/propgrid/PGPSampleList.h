#pragma once

// What the line-style and plot-symbol rows share: an integer value (int) chosen from numbered
// options, shown as a drawn sample in the value cell and in an owner-drawn drop-down list; the
// in-place edit is hidden.

#include "kits/propgrid/PGPBase.h"

#include <QComboBox>

namespace vngMFC {

class PGPSampleList : public PGPBase {
public:
    // The owner-drawn drop-down list: each entry is the owner's sample of its option.
    class SampleComboBox : public QComboBox {
    public:
        SampleComboBox(PGPSampleList* owner, QWidget* parent, int itemHeight);
        PGPSampleList* owner;
    };

    PGPSampleList(const QString& name, int options, const QString& description, quintptr data);

    // Draws the sample of value n in the rectangle.
    virtual void DrawSample(CDC* dc, CRect rect, int n) = 0;
    // The sample of the option at an index of the list.
    virtual int SampleOfOption(int index) const;

    void SetValue(const QVariant& value) override;
    void OnDrawValue(CDC* dc, CRect rect) override;
    QLineEdit* CreateInPlaceEdit(CRect rect, bool& defaultFormat) override;
    QComboBox* CreateCombo(QWidget* parent, CRect rect) override;
    bool OnDblClk(QPoint pt) override;

protected:
    // The geometry shared by the samples: the rectangle shrunk by one pixel, the middle line y
    // and the line's ends x1, x2.
    struct Line {
        int x1, x2, y;
    };
    static Line SampleLine(CRect rect);
};

}  // namespace vngMFC
