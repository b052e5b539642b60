#include "VnGraphDefVal.h"

#include "libs/defval/VnGraphDefValWndImpl.h"

VnGraphDefValWnd* VnGraphDefValCreateWnd(QWidget* parent, VnGraphDefValCallbacks* callbacks)
{
    return vndefval::VnGraphDefValWndImpl::CreateWindow(parent, callbacks);
}

void VnGraphDefValDeleteWnd(VnGraphDefValWnd* window)
{
    vndefval::VnGraphDefValWndImpl::DeleteWindow(window);
}

int VnGraphDefValPreTranslateMessage(QObject*, QEvent*)
{
    // Qt's dialogs and editors handle their own keys, and the host's shortcuts never reach another
    // top-level window: nothing is left for the library to take, before its first window or after.
    return 0;
}

// The property windows come with their kinds' pages.
VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyGraphTitle(QWidget*, VnGraphDefValWndPropertyCallbacks*)
{
    return nullptr;
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyLegend(QWidget*, VnGraphDefValWndPropertyCallbacks*)
{
    return nullptr;
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeLine(QWidget*, VnGraphDefValWndPropertyCallbacks*)
{
    return nullptr;
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeTextBox(QWidget*, VnGraphDefValWndPropertyCallbacks*)
{
    return nullptr;
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeBallon(QWidget*, VnGraphDefValWndPropertyCallbacks*)
{
    return nullptr;
}

VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyDataPopup(QWidget*, VnGraphDefValWndPropertyCallbacks*)
{
    return nullptr;
}

void VnGraphDefValDeleteWndProperty(VnGraphDefValWndProperty* window)
{
    delete window;
}
