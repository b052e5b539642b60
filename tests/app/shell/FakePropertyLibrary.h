#pragma once

// A stand-in for the default-value library's property windows: each window is a plain widget
// that keeps the texts it was given; the library records what it was asked and can refuse to make
// windows.

#include "app/shell/WndProperty_Base.h"

#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace proppanetest {

class FakePropertyWindow;

struct FakePropertyLibrary {
    bool refuse = false;
    QStringList calls;  // "create <kind>", "delete <kind>"
    std::vector<FakePropertyWindow*> windows;

    // The library's exports pointing at this object's functions; one library at a time.
    FakePropertyLibrary();
    ~FakePropertyLibrary();
    const DefValPropertyExports& Exports() const;
    // The window of the kind ("GraphTitle", "Legend", "ShapeLine", "ShapeTextBox", "ShapeBallon");
    // null when none exists.
    FakePropertyWindow* Window(const QString& kind) const;
};

class FakePropertyWindow : public VnGraphDefValWndProperty {
public:
    FakePropertyWindow(QString kind, QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
    ~FakePropertyWindow() override;

    QWidget* GetHwnd() override { return widget; }
    QString GetTitle() override { return kind; }
    int SetXml(const char* text) override;
    void SetFont(const LOGFONTW* font) override;

    // The user's change: the text goes to the host.
    void Change(const QByteArray& text) { callbacks->OnValuesChanged(text.constData()); }

    QString kind;
    QPointer<QWidget> widget;
    VnGraphDefValWndPropertyCallbacks* callbacks;
    std::vector<QByteArray> texts;  // each given text, up to its zero byte
    QString fontFace;
};

}  // namespace proppanetest
