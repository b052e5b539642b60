/*
 * Sample rows hold an int value whose options are the numbers 0 to n-1. Both the value cell and
 * each entry of the owner-drawn combo call the subclass's DrawSample; SampleOfOption maps a list
 * row to the value drawn and SampleLine gives the shared line geometry. The text edit is created
 * but kept hidden.
 */
#include "kits/propgrid/PGPSampleList.h"

#include "core/base/TextConv.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vngMFC {

namespace {

class SampleDelegate : public QStyledItemDelegate {
public:
    SampleDelegate(PGPSampleList* owner, int height, QObject* parent)
        : QStyledItemDelegate(parent), m_owner(owner), m_height(height) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CDC dc(painter);
        // QRect's right and bottom are inclusive, so one is added to get the exclusive edges that
        // CRect drawing uses.
        const CRect rect{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
        const bool selected = option.state & QStyle::State_Selected;
        dc.FillSolidRect(rect, FromQColor(option.palette.color(selected ? QPalette::Highlight : QPalette::Base)));
        m_owner->DrawSample(&dc, rect, m_owner->SampleOfOption(index.row()));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return QSize(100, m_height); }

private:
    PGPSampleList* m_owner;
    int m_height;
};

}  // namespace

PGPSampleList::SampleComboBox::SampleComboBox(PGPSampleList* owner, QWidget* parent, int itemHeight)
    : QComboBox(parent), owner(owner)
{
    // The delegate's parent is the combo, so it is deleted along with the combo.
    setItemDelegate(new SampleDelegate(owner, itemHeight, this));
    // The list drops up to 400 pixels below the row.
    setMaxVisibleItems(std::max(1, 400 / std::max(1, itemHeight)));
}

PGPSampleList::PGPSampleList(const QString& name, int options, const QString& description, quintptr data)
    : PGPBase(name, QVariant(0), description, data)
{
    for (int i = 0; i < options; ++i)
        AddOption(QString::number(i));
}

int PGPSampleList::SampleOfOption(int index) const
{
    // The option's text is parsed, so option i samples as i unless a subclass remaps it.
    return ParseCInt(GetOption(index));
}

void PGPSampleList::SetValue(const QVariant& value)
{
    // Other types become an int from their 32-bit field; the state and the modified flag stay.
    if (value.typeId() == QMetaType::Int)
        CMFCPropertyGridProperty::SetValue(value);
    else
        CMFCPropertyGridProperty::SetValue(int(std::uint32_t(value.toLongLong())));
}

void PGPSampleList::OnDrawValue(CDC* dc, CRect rect)
{
    const QString text = FormatProperty();
    if (text.isEmpty())
        return;
    // An empty formatted value draws nothing instead of sample 0.
    DrawSample(dc, rect, ParseCInt(text));
}

QLineEdit* PGPSampleList::CreateInPlaceEdit(CRect rect, bool& defaultFormat)
{
    QLineEdit* edit = PGPBase::CreateInPlaceEdit(rect, defaultFormat);
    if (edit)
        edit->hide();
    return edit;
}

QComboBox* PGPSampleList::CreateCombo(QWidget* parent, CRect rect)
{
    auto* combo = new SampleComboBox(this, parent, RectHeight(rect));
    combo->setGeometry(rect.left, rect.top, RectWidth(rect), RectHeight(rect));
    combo->hide();
    return combo;
}

bool PGPSampleList::OnDblClk(QPoint pt)
{
    // A read-only row skips the base handling but still reports the click as handled; in both
    // cases the row is redrawn.
    const bool result = readOnly ? true : PGPBase::OnDblClk(pt);
    Redraw();
    return result;
}

PGPSampleList::Line PGPSampleList::SampleLine(CRect rect)
{
    InflateRect(rect, -1, -1);
    // With a shrunk rectangle from 0 to 200, x1 is 9 and x2 is 167; x2 is never less than left+69,
    // even when that goes past the right edge.
    return Line{rect.left + 9, std::max(rect.left + 69, rect.right - 33), (rect.top + rect.bottom) / 2};
}

}  // namespace vngMFC
