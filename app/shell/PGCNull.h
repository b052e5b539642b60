#pragma once

#include "app/shell/PGCProperty.h"

// The grid of the property pane with nothing selected: no header, border, list or description
// area, only the grid's background; no title, always valid, nothing to refresh or contain.
class PGCNull : public PGCProperty {
    Q_OBJECT
public:
    using PGCProperty::PGCProperty;

    // Makes the grid a visible child of the pane, once.
    void Create(QWidget* parent);

    QString GetTitle() const override { return {}; }
    bool IsValid() const override { return true; }
    void Refresh() override {}
    bool ContainsTarget(const std::shared_ptr<vngGraph::Glyph>&) const override { return false; }
};
