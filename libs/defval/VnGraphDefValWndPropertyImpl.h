#pragma once

#include "VnGraphDefVal.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/WndProperty.h"

#include <QPointer>

#include <memory>

namespace vndefval {

// The interface object of a property window of class W (a WndProperty). A window that went with
// its parent is not deleted again; operations on it then do nothing.
template <class W>
class VnGraphDefValWndPropertyImpl final : public VnGraphDefValWndProperty {
public:
    ~VnGraphDefValWndPropertyImpl() override { delete m_window.data(); }

    // 1 with the window made; 0 (nothing left behind) when it cannot be made.
    int Create(QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks)
    {
        auto window = std::make_unique<W>();
        if (!window->Create(parent, callbacks))
            return 0;
        m_window = window.release();
        return 1;
    }

    QWidget* GetHwnd() override { return m_window; }
    QString GetTitle() override
    {
        if (m_title.isEmpty() && m_window)
            m_title = m_window->GetTitle();
        return m_title;
    }
    int SetXml(const char* text) override
    {
        if (m_window && text)
            m_window->SetXml(text);
        return 1;
    }
    void SetFont(const LOGFONTW* font) override
    {
        if (m_window)
            m_window->SetGridFont(font);
    }

private:
    QPointer<W> m_window;
    QString m_title;
};

// The interface object of a new window of class W over `parent`, the library's resources loaded
// first; null when it cannot be made.
template <class W>
VnGraphDefValWndProperty* CreateWndProperty(QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks)
{
    InitOnce();
    auto object = std::make_unique<VnGraphDefValWndPropertyImpl<W>>();
    return object->Create(parent, callbacks) ? object.release() : nullptr;
}

}  // namespace vndefval
