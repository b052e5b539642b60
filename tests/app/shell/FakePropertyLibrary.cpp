/*
 * Implements the fake default-value library. Its export table holds one creation function per
 * window kind, each building a FakePropertyWindow backed by a plain coloured widget, plus a delete
 * function that destroys such a window. Every export reaches the library object through one
 * file-wide pointer that the constructor sets and the destructor clears. The exports may therefore
 * be called only while a library object exists, and the most recently constructed one receives the
 * calls. Each creation or deletion is logged in its calls list.
 */
#include "FakePropertyLibrary.h"

#include <QColor>
#include <QPalette>

#include <cstring>

namespace proppanetest {
namespace {

FakePropertyLibrary* g_library = nullptr;

// Kind is a template parameter, so each kind gets its own plain function for the export table. The
// call is logged even when it is refused or the callbacks are null; both cases return null.
template <const char* Kind>
VnGraphDefValWndProperty* Create(QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks)
{
    g_library->calls << QStringLiteral("create ") + QLatin1String(Kind);
    if (g_library->refuse || callbacks == nullptr)
        return nullptr;
    auto* window = new FakePropertyWindow(QLatin1String(Kind), parent, callbacks);
    g_library->windows.push_back(window);
    return window;
}

void Delete(VnGraphDefValWndProperty* window)
{
    if (window == nullptr)
        return;
    auto* fake = static_cast<FakePropertyWindow*>(window);
    g_library->calls << QStringLiteral("delete ") + fake->kind;
    // The window leaves the list before it is deleted, so Window never hands out a deleted
    // pointer.
    std::erase(g_library->windows, fake);
    delete fake;
}

constexpr char kGraphTitle[] = "GraphTitle";
constexpr char kLegend[] = "Legend";
constexpr char kShapeLine[] = "ShapeLine";
constexpr char kShapeTextBox[] = "ShapeTextBox";
constexpr char kShapeBallon[] = "ShapeBallon";

const DefValPropertyExports kExports{Create<kGraphTitle>,   Create<kLegend>,       Create<kShapeLine>,
                                     Create<kShapeTextBox>, Create<kShapeBallon>, Delete};

}  // namespace

FakePropertyLibrary::FakePropertyLibrary()
{
    g_library = this;
}

FakePropertyLibrary::~FakePropertyLibrary()
{
    g_library = nullptr;
}

const DefValPropertyExports& FakePropertyLibrary::Exports() const
{
    return kExports;
}

FakePropertyWindow* FakePropertyLibrary::Window(const QString& kind) const
{
    for (FakePropertyWindow* window : windows) {
        if (window->kind == kind)
            return window;
    }
    return nullptr;
}

FakePropertyWindow::FakePropertyWindow(QString kind, QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks)
    : kind(std::move(kind)), widget(new QWidget(parent)), callbacks(callbacks)
{
    widget->setObjectName(QStringLiteral("fake ") + this->kind);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(0xdd, 0xee, 0xff));
    widget->setPalette(palette);
}

FakePropertyWindow::~FakePropertyWindow()
{
    delete widget;
}

int FakePropertyWindow::SetXml(const char* text)
{
    // Copies the text up to its zero byte and always reports 1.
    texts.emplace_back(text, qsizetype(std::strlen(text)));
    return 1;
}

void FakePropertyWindow::SetFont(const LOGFONTW* font)
{
    fontFace = font->lfFaceName;
}

}  // namespace proppanetest
