#pragma once

// The library's one state, made on first use and kept while the library is loaded: its
// resources (its own res/, or the satellite beside the library once InitOnce found one), the
// one options window object, the initialised flag, the texts shared by its items and the
// preview margin of the sub-pages. User-interface thread only.

#include "kits/propgrid/PGPDropDownList.h"
#include "platform/res/ResourceModule.h"

#include <QImage>
#include <QString>

#include <memory>

namespace vndefval {

class VnGraphDefValWndImpl;

struct App {
    ResourceModule module{QStringLiteral("VnGraphDefVal")};
    QString ResourceModulePath;  // the satellite path InitOnce tried; empty before
    VnGraphDefValWndImpl* window = nullptr;  // the one options window object; null when none
    int initialized = 0;
    // The option texts of the font style items: the grid kit's, which are the library's own copy.
    QString& FontStyleNameStandard = vngMFC::PGPFontStyle::styleNames[0];
    QString& FontStyleNameItalic = vngMFC::PGPFontStyle::styleNames[1];
    QString& FontStyleNameBold = vngMFC::PGPFontStyle::styleNames[2];
    QString& FontStyleNameItalicBold = vngMFC::PGPFontStyle::styleNames[3];
    // The no-colour entry of colour items and the "none" choice of the axis item.
    QString TransparentButtonText = QStringLiteral("m_name_transparent_button");
    QString NoneChoiceText;
    int PreviewMargin = 0;  // pixels; 0 until the first sub-page with a preview lays out
};

App& TheApp();

// Once per process, before the first window of the library: the satellite resources when
// present, then the shared texts (the font style names of the style items among them).
void InitOnce();

// Empty when the id has no text.
QString LoadResString(unsigned int id);
// The dialog's texts; null when the resources lack the dialog (it cannot be made then).
std::shared_ptr<const DialogResource> LoadResDialog(unsigned int id);
// Null image when the id has no picture.
QImage LoadResBitmap(unsigned int id);

}  // namespace vndefval
