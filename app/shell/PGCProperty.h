#pragma once

#include "kits/propgrid/PGCBase.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace vngGraph {
class Glyph;
}

namespace vngMFC {
class PGPBase;
class PGPColor;
}

// A grid of the property pane: what the pane asks of each grid it shows (its caption title,
// whether its objects still exist, a re-read of their values, whether it shows an object), and
// the filling of a row from several selected objects: their common value, or the mixed state
// where they differ.
class PGCProperty : public vngMFC::PGCBase {
    Q_OBJECT
public:
    explicit PGCProperty(QWidget* parent = nullptr);

    // The text the pane puts into its caption after its own; empty for none.
    virtual QString GetTitle() const = 0;
    // Whether every object shown is still there; an empty selection is valid.
    virtual bool IsValid() const = 0;
    // Re-reads the objects into the rows.
    virtual void Refresh() = 0;
    virtual bool ContainsTarget(const std::shared_ptr<vngGraph::Glyph>& target) const = 0;

protected:
    // The row shows the value all objects give (`read` of each), or the mixed text when they
    // differ; either way the value is taken as committed (no modified mark). Not for an empty
    // list.
    template <class Object, class Read>
    static void FillRow(vngMFC::PGPBase& row, const std::vector<Object>& objects, Read read);
    // The same for a colour row: when the colours differ it shows the mixed text, no swatch.
    template <class Object, class Read>
    static void FillColorRow(vngMFC::PGPColor& row, const std::vector<Object>& objects, Read read);

    // The colour row offers no automatic (transparent) colour: its button and label are emptied.
    static vngMFC::PGPColor* WithoutAutomaticColor(vngMFC::PGPColor* row);

    // Makes the grid a visible child of the pane without header and description area, once;
    // true when it made it now (the caller then adds the rows).
    bool MakeWindow(QWidget* parent);

private:
    static void SetCommon(vngMFC::PGPBase& row, const QVariant& value);
    static void SetMixed(vngMFC::PGPBase& row);
    static void SetCommonColor(vngMFC::PGPColor& row, COLORREF color);
    static void SetMixedColor(vngMFC::PGPColor& row);

    template <class Object, class Read>
    static bool AllEqual(const std::vector<Object>& objects, Read read)
    {
        const auto first = read(objects.front());
        return std::all_of(objects.begin() + 1, objects.end(),
                           [&](const Object& object) { return read(object) == first; });
    }

    bool m_made = false;
};

template <class Object, class Read>
void PGCProperty::FillRow(vngMFC::PGPBase& row, const std::vector<Object>& objects, Read read)
{
    if (AllEqual(objects, read))
        SetCommon(row, QVariant::fromValue(read(objects.front())));
    else
        SetMixed(row);
}

template <class Object, class Read>
void PGCProperty::FillColorRow(vngMFC::PGPColor& row, const std::vector<Object>& objects, Read read)
{
    if (AllEqual(objects, read))
        SetCommonColor(row, read(objects.front()));
    else
        SetMixedColor(row);
}
