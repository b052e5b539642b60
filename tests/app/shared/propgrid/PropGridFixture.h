#pragma once

#include "app/shared/propgrid/PGCBase.h"
#include "platform/widgets/CMFCPropertyGridProperty.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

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
    // Starts editing the row and answers its in-place edit.
    QLineEdit* Edit(CMFCPropertyGridProperty* prop)
    {
        grid->SetCurSel(prop);
        grid->EditItem(prop);
        return prop->GetInPlaceWnd();
    }

    QWidget window;
    vngMFC::PGCBase* grid = nullptr;
    QLineEdit* after = nullptr;
};
