/*
 * Exported entry points of the default-value library, each forwarding to vndefval. The options
 * window is created and deleted through VnGraphDefValWndImpl, which keeps a record of its one
 * window. Each kind of property window is built by CreateWndProperty for its own window class, and
 * every property window is deleted by a plain delete.
 */
#include "VnGraphDefVal.h"

#include "libs/defval/VnGraphDefValWndImpl.h"
#include "libs/defval/VnGraphDefValWndPropertyImpl.h"
#include "libs/defval/WndPropertyDataPopup.h"
#include "libs/defval/WndPropertyGraphTitle.h"
#include "libs/defval/WndPropertyLegend.h"
#include "libs/defval/WndPropertyShapeBallon.h"
#include "libs/defval/WndPropertyShapeLine.h"
#include "libs/defval/WndPropertyShapeTextBox.h"

VnGraphDefValWnd* VnGraphDefValCreateWnd(QWidget* parent, VnGraphDefValCallbacks* callbacks)
{
    // Returns null when a window already exists or its setup fails.
    return vndefval::VnGraphDefValWndImpl::CreateWindow(parent, callbacks);
}

void VnGraphDefValDeleteWnd(VnGraphDefValWnd* window)
{
    // Goes through DeleteWindow rather than delete so the library's record of its one window is
    // cleared too.
    vndefval::VnGraphDefValWndImpl::DeleteWindow(window);
}

int VnGraphDefValPreTranslateMessage(QObject*, QEvent*)
{
    // Qt's dialogs and editors handle their own keys, and the host's shortcuts never reach another
    // top-level window: nothing is left for the library to take, before its first window or after.
    return 0;
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyGraphTitle(QWidget* parent,
                                                                   VnGraphDefValWndPropertyCallbacks* callbacks)
{
    // The window class chosen here is the only difference between the six property-window
    // creators.
    return vndefval::CreateWndProperty<vndefval::WndPropertyGraphTitle>(parent, callbacks);
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyLegend(QWidget* parent,
                                                               VnGraphDefValWndPropertyCallbacks* callbacks)
{
    return vndefval::CreateWndProperty<vndefval::WndPropertyLegend>(parent, callbacks);
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeLine(QWidget* parent,
                                                                  VnGraphDefValWndPropertyCallbacks* callbacks)
{
    return vndefval::CreateWndProperty<vndefval::WndPropertyShapeLine>(parent, callbacks);
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeTextBox(QWidget* parent,
                                                                     VnGraphDefValWndPropertyCallbacks* callbacks)
{
    return vndefval::CreateWndProperty<vndefval::WndPropertyShapeTextBox>(parent, callbacks);
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeBallon(QWidget* parent,
                                                                    VnGraphDefValWndPropertyCallbacks* callbacks)
{
    return vndefval::CreateWndProperty<vndefval::WndPropertyShapeBallon>(parent, callbacks);
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyDataPopup(QWidget* parent,
                                                                  VnGraphDefValWndPropertyCallbacks* callbacks)
{
    return vndefval::CreateWndProperty<vndefval::WndPropertyDataPopup>(parent, callbacks);
}

void VnGraphDefValDeleteWndProperty(VnGraphDefValWndProperty* window)
{
    // Unlike VnGraphDefValDeleteWnd, there is no library record to clear here, so a plain delete
    // ends the window.
    delete window;
}
