#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"

#include "VnFl.h"
#include "core/base/TextConv.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/ResModule.h"

#include <new>

namespace vnadvopen {

namespace {

VnGraphAdvancedOpenWndImpl* g_window = nullptr;

}  // namespace

VnGraphAdvancedOpenWnd* VnGraphAdvancedOpenWndImpl::CreateWnd(QWidget* parent, VnGraphAdvancedOpenCallbacks* callbacks)
{
    if (g_window != nullptr)
        return nullptr;
    ResModule::Load();
    auto* window = new (std::nothrow) VnGraphAdvancedOpenWndImpl;
    if (window == nullptr)
        return nullptr;
    g_window = window;
    if (window->Create(parent, callbacks) != 0) {
        DeleteWnd(window);
        return nullptr;
    }
    return window;
}

void VnGraphAdvancedOpenWndImpl::DeleteWnd(VnGraphAdvancedOpenWnd* wnd)
{
    delete wnd;
    if (wnd == g_window)
        g_window = nullptr;
}

int VnGraphAdvancedOpenWndImpl::GetVersion(char16_t* buffer, int length)
{
    const QString version = LoadResString(IdsVersion);
    if (buffer == nullptr || version.size() >= length)
        return -1;
    std::copy(version.utf16(), version.utf16() + version.size(), buffer);
    buffer[version.size()] = u'\0';
    return 0;
}

VnGraphAdvancedOpenWndImpl* VnGraphAdvancedOpenWndImpl::Instance()
{
    return g_window;
}

VnGraphAdvancedOpenWndImpl::~VnGraphAdvancedOpenWndImpl() = default;

int VnGraphAdvancedOpenWndImpl::Create(QWidget*, VnGraphAdvancedOpenCallbacks* callbacks)
{
    if (callbacks == nullptr)
        return -2;
    m_callbacks = callbacks;
    // The keyword history is part of what the window loads when it is built.
    CbKeywords::LoadHistoryIfExists();
    VnFlSetOEM(ParseCInt(LoadResString(IdsOemCode)));
    return 0;
}

int VnGraphAdvancedOpenWndImpl::SetSettings(const QString&)
{
    return 0;
}

int VnGraphAdvancedOpenWndImpl::GetSettings(char16_t*, int)
{
    return 0;
}

void VnGraphAdvancedOpenWndImpl::Show(unsigned int)
{
}

void VnGraphAdvancedOpenWndImpl::Close()
{
}

void VnGraphAdvancedOpenWndImpl::Redraw()
{
}

}  // namespace vnadvopen
