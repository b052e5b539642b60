#pragma once

#include "kits/propgrid/PGCBase.h"
#include "platform/draw/CDC.h"
#include "platform/widgets/CMFCPropertyGridProperty.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// Whether the row's value cell, drawn on white, keeps the square at its left edge white: no colour
// swatch there.
inline bool DrawsNoSwatch(CMFCPropertyGridProperty& item)
{
    QImage image(120, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CDC dc(&painter);
        item.OnDrawValue(&dc, CRect{0, 0, 120, 20});
    }
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// A window holding a grid and, when asked, another control after it.
struct GridWindow {
    explicit GridWindow(bool controlAfter = false)
    {
        window.resize(320, 300);
        auto* layout = new QVBoxLayout(&window);
        grid = new vngMFC::PGCBase(&window);
        layout->addWidget(grid);
        if (controlAfter) {
            after = new QLineEdit(&window);
            layout->addWidget(after);
        }
        window.show();
        grid->setFocus();
        QApplication::processEvents();
    }
    template <typename T>
    T* Add(T* prop)
    {
        grid->AddProperty(prop);
        return prop;
    }
    // Starts editing the row and answers its in-place edit, which has the focus when it shows,
    // as a click on the row's value leaves it: keys typed go there.
    QLineEdit* Edit(CMFCPropertyGridProperty* prop)
    {
        grid->SetCurSel(prop);
        grid->EditItem(prop);
        QLineEdit* edit = prop->GetInPlaceWnd();
        if (edit && edit->isVisible() && !testsupport::FocusOn(*edit))
            return nullptr;
        return edit;
    }

    // Clicks the row's value cell, or the button at its right end.
    void ClickValue(CMFCPropertyGridProperty& row)
    {
        const CRect value = grid->GetValueRect(&row);
        testsupport::ClickAt(*grid->viewport(), QPoint(value.left + 10, (value.top + value.bottom) / 2));
    }
    void ClickButton(CMFCPropertyGridProperty& row)
    {
        const CRect button = grid->GetButtonRect(&row);
        testsupport::ClickAt(*grid->viewport(), QPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
    }

    // Clicks the field after the grid and types into it: the row's edit has ended and the field
    // holds the focus and the keys.
    void ExpectLeftForTheFieldAfter(const CMFCPropertyGridProperty& row)
    {
        EXPECT_TRUE(testsupport::ClickOn(*after));
        testsupport::TypeText(QStringLiteral("typed"));
        EXPECT_FALSE(row.IsInPlaceEditing());
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(after->text(), QStringLiteral("typed"));
    }

    QWidget window;
    vngMFC::PGCBase* grid = nullptr;
    QLineEdit* after = nullptr;
};
