/*
 * Turns a look command id into the application's style and palette. Each valid look sets Fusion
 * where the platform provides it. The lower ids keep Fusion's standard palette, and the rest build
 * a palette from one of four colour schemes. The chosen scheme lives in a file-wide variable that
 * ApplyLook updates and GetStyle reads, so ids that name no scheme reuse the last one.
 */
#include "app/shell/VisualManagerOffice2007Modify.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace {

VisualManagerOffice2007Modify::Style g_style = VisualManagerOffice2007Modify::Silver;

struct Scheme {
    QColor frame;      // bars, panes and dialog backgrounds
    QColor button;     // buttons and tool buttons
    QColor frameText;  // texts on the frame colour
    QColor highlight;  // selection and hot items
};

Scheme SchemeOf(VisualManagerOffice2007Modify::Style style)
{
    const QColor gold(0xFF, 0xD8, 0x7C);
    switch (style) {
    case VisualManagerOffice2007Modify::Blue: return {QColor(0xD5, 0xE4, 0xF5), QColor(0xE4, 0xEE, 0xFA), Qt::black, gold};
    case VisualManagerOffice2007Modify::Black: return {QColor(0x53, 0x53, 0x53), QColor(0x6E, 0x6E, 0x6E), Qt::white, gold};
    case VisualManagerOffice2007Modify::Aqua: return {QColor(0xCC, 0xE0, 0xEC), QColor(0xDF, 0xEC, 0xF4), Qt::black, gold};
    case VisualManagerOffice2007Modify::Silver:
    default: return {QColor(0xDF, 0xE2, 0xE8), QColor(0xEE, 0xF0, 0xF3), Qt::black, gold};
    }
}

}  // namespace

QPalette VisualManagerOffice2007Modify::MakePalette(Style style)
{
    const Scheme scheme = SchemeOf(style);
    // QPalette(button, window) derives every other role from these two colours; the lines below
    // then override the text, base, highlight, tooltip, link and disabled roles.
    QPalette palette(scheme.button, scheme.frame);
    palette.setColor(QPalette::WindowText, scheme.frameText);
    palette.setColor(QPalette::ButtonText, scheme.frameText);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, scheme.frame.lighter(108));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, scheme.highlight);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::Link, QColor(0x00, 0x66, 0xCC));
    // The disabled grey depends on the scheme: white frame text, which only Black has, gets
    // 0xB0B0B0, and the dark-text schemes get 0x8D8D8D.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, scheme.frameText == Qt::white ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x8D, 0x8D, 0x8D));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, palette.color(QPalette::Disabled, QPalette::WindowText));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8D, 0x8D, 0x8D));
    return palette;
}

VisualManagerOffice2007Modify::Style VisualManagerOffice2007Modify::GetStyle()
{
    return g_style;
}

bool VisualManagerOffice2007Modify::ApplyLook(QApplication& application, int look)
{
    if (look < kFirstLook || look > kLastLook)
        return false;
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
    // For example, 207 keeps the standard palette, 212 repaints in the current scheme, and 216
    // first sets Black (216 - 215 = 1) and then repaints.
    if (look <= 210) {
        application.setPalette(application.style()->standardPalette());
        return true;
    }
    if (look >= 215)
        g_style = static_cast<Style>(look - 215);
    application.setPalette(MakePalette(g_style));
    return true;
}
