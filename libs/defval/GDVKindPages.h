#pragma once

// The eleven kinds of the options dialog, each the holder of its sub-pages (Overall, View, Font,
// in this order) under the dialog. The Font sub-pages are those of GDVCommonFont; a kind lists
// the sub-pages it has.

#include "libs/defval/GDVInterface.h"

namespace vndefval {

#define VNDEFVAL_KIND(Class)                                                                       \
    class Class : public GDVInterfaceTop {                                                         \
    public:                                                                                        \
        explicit Class(QWidget* parent);                                                           \
    };

VNDEFVAL_KIND(GDVGraphTitleTop)
VNDEFVAL_KIND(GDVChTop)
VNDEFVAL_KIND(GDVLegendTop)
VNDEFVAL_KIND(GDVGraphMarginTop)
VNDEFVAL_KIND(GDVShapeLineTop)
VNDEFVAL_KIND(GDVShapeArrowTop)
VNDEFVAL_KIND(GDVShapeTextBoxTop)
VNDEFVAL_KIND(GDVShapeRectTop)
VNDEFVAL_KIND(GDVShapeBallonTop)
VNDEFVAL_KIND(GDVDataPopupTop)
VNDEFVAL_KIND(GDVMacroTop)

#undef VNDEFVAL_KIND

}  // namespace vndefval
