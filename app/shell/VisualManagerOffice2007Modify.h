#pragma once

#include <QPalette>

class QApplication;

// The program's look: the four colour schemes of the main frame's look commands as palette
// presets over one widget style. The frame's caption and borders are the window manager's.
class VisualManagerOffice2007Modify {
public:
    // The colour schemes; the look commands 215 to 218 choose them in this order.
    enum Style { Blue, Black, Silver, Aqua };

    // Look command ids: 205-210 the plain look (the toolkit's standard palette); 211-214 the
    // program's look in the scheme already chosen; 215-218 the program's look in that scheme.
    static constexpr int kFirstLook = 205;
    static constexpr int kLastLook = 218;
    static constexpr int kDefaultLook = 217;

    // The palette of the scheme.
    static QPalette MakePalette(Style style);
    // The scheme the program's look shows; Silver until a look chose another.
    static Style GetStyle();
    // Applies the look of the command id to the application: its style and palette. An id outside
    // 205-218 changes nothing and answers false.
    static bool ApplyLook(QApplication& application, int look);
};
