#pragma once

#include "VnGraphDefVal.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class Cmd;
class QWidget;
struct XmlElement;

namespace vngGraph {
class GraphLegend;
class GraphTitle;
class ShapeBallon;
class ShapeLine;
class ShapeTextBox;
}  // namespace vngGraph

// The default-value library's property-window exports that the wrappers call. The program uses
// the library's own; unit tests give a fake library's.
struct DefValPropertyExports {
    using CreateFunction = VnGraphDefValWndProperty* (*)(QWidget*, VnGraphDefValWndPropertyCallbacks*);

    CreateFunction createGraphTitle;
    CreateFunction createLegend;
    CreateFunction createShapeLine;
    CreateFunction createShapeTextBox;
    CreateFunction createShapeBallon;
    void (*deleteWindow)(VnGraphDefValWndProperty*);

    static const DefValPropertyExports& Library();
};

// Binds one property window of the default-value library to one graph object: the window is made
// once, hidden, as a child of the property pane; it is given the object's values as a
// default-value text (UTF-8, zero-ended) and every change it reports becomes one undo step.
// User-interface thread only.
class WndProperty_Base {
public:
    explicit WndProperty_Base(const DefValPropertyExports& exports);
    // Deletes the window through the library when it still exists.
    virtual ~WndProperty_Base();

    WndProperty_Base(const WndProperty_Base&) = delete;
    WndProperty_Base& operator=(const WndProperty_Base&) = delete;

    // Whether there is still an object to show.
    virtual bool HasTarget() const = 0;
    // The library's window for the kind over `parent` (may be null); null when it cannot be made.
    virtual VnGraphDefValWndProperty* CreatePropertyWindow(QWidget* parent) = 0;
    // Sends the target's current values to the window; nothing without a target.
    virtual void ExportValues() = 0;

    // Makes the window hidden and gives it the font (may be null). A wrapper that has a window
    // already fails with (2000, 0), a library that makes none with (2001, 0): string 2516 is
    // shown and the operation abandoned (UserAbort).
    void Create(QWidget* parent, const LOGFONTW* font);
    // Deletes the window through the library and forgets it.
    void DeleteWindow();
    bool HasWindow() const { return window != nullptr; }
    // The library window's widget; null without one.
    QWidget* GetHwnd() const;
    QString GetWindowTitle() const;

protected:
    // Fails with (2001, 0) while the wrapper has no window.
    VnGraphDefValWndProperty& Window() const;
    // The tree written as UTF-8 with a zero byte appended, given to the window.
    void SendTree(const XmlElement& tree);

    const DefValPropertyExports& exports;

private:
    VnGraphDefValWndProperty* window = nullptr;
};

// One wrapper kind: its target type, its library export, its writer and command builder, and the
// composite that records one change.
template <class Target>
class WndPropertyOf : public WndProperty_Base, public VnGraphDefValWndPropertyCallbacks {
public:
    using WndProperty_Base::WndProperty_Base;

    // The object becomes the target (when it differs) and its values go to the window, also when
    // it was the target already.
    void SetTarget(const std::shared_ptr<Target>& object);
    const std::shared_ptr<Target>& GetTarget() const { return target; }

    bool HasTarget() const override { return target != nullptr; }
    void ExportValues() override;
    // A text from the window: its commands run as one recorded command. Runs guarded: a text the
    // command builder refuses shows its message and records nothing.
    void OnValuesChanged(const char* text) override;

protected:
    virtual std::unique_ptr<XmlElement> WriteValues(const Target& object) const = 0;
    virtual std::vector<std::shared_ptr<Cmd>> MakeCmds(const QByteArray& text,
                                                       const std::shared_ptr<Target>& object) const = 0;
    // McrPropertyChange, or the kind's own composite.
    virtual std::shared_ptr<Cmd> MakeChange(const std::vector<std::shared_ptr<Cmd>>& commands) const;

    std::shared_ptr<Target> target;
};

class WndProperty_GraphTitle : public WndPropertyOf<vngGraph::GraphTitle> {
public:
    using WndPropertyOf::WndPropertyOf;
    VnGraphDefValWndProperty* CreatePropertyWindow(QWidget* parent) override;

protected:
    std::unique_ptr<XmlElement> WriteValues(const vngGraph::GraphTitle& object) const override;
    std::vector<std::shared_ptr<Cmd>> MakeCmds(const QByteArray& text,
                                               const std::shared_ptr<vngGraph::GraphTitle>& object) const override;
};

class WndProperty_Legend : public WndPropertyOf<vngGraph::GraphLegend> {
public:
    using WndPropertyOf::WndPropertyOf;
    VnGraphDefValWndProperty* CreatePropertyWindow(QWidget* parent) override;

protected:
    std::unique_ptr<XmlElement> WriteValues(const vngGraph::GraphLegend& object) const override;
    std::vector<std::shared_ptr<Cmd>> MakeCmds(const QByteArray& text,
                                               const std::shared_ptr<vngGraph::GraphLegend>& object) const override;
    // McrLegendChangeProperty.
    std::shared_ptr<Cmd> MakeChange(const std::vector<std::shared_ptr<Cmd>>& commands) const override;
};

// The shape wrappers have a target only while it is among the current graph's shapes, so that a
// deleted shape (also by an undo) closes its window at the pane's next refresh.
template <class Shape>
class WndPropertyShape : public WndPropertyOf<Shape> {
public:
    using WndPropertyOf<Shape>::WndPropertyOf;
    bool HasTarget() const override;
};

// Lines and arrows.
class WndProperty_ShapeLine : public WndPropertyShape<vngGraph::ShapeLine> {
public:
    using WndPropertyShape::WndPropertyShape;
    VnGraphDefValWndProperty* CreatePropertyWindow(QWidget* parent) override;

protected:
    std::unique_ptr<XmlElement> WriteValues(const vngGraph::ShapeLine& object) const override;
    std::vector<std::shared_ptr<Cmd>> MakeCmds(const QByteArray& text,
                                               const std::shared_ptr<vngGraph::ShapeLine>& object) const override;
};

// Text boxes and rectangles.
class WndProperty_ShapeTextBox : public WndPropertyShape<vngGraph::ShapeTextBox> {
public:
    using WndPropertyShape::WndPropertyShape;
    VnGraphDefValWndProperty* CreatePropertyWindow(QWidget* parent) override;

protected:
    std::unique_ptr<XmlElement> WriteValues(const vngGraph::ShapeTextBox& object) const override;
    std::vector<std::shared_ptr<Cmd>> MakeCmds(const QByteArray& text,
                                               const std::shared_ptr<vngGraph::ShapeTextBox>& object) const override;
};

class WndProperty_ShapeBallon : public WndPropertyShape<vngGraph::ShapeBallon> {
public:
    using WndPropertyShape::WndPropertyShape;
    VnGraphDefValWndProperty* CreatePropertyWindow(QWidget* parent) override;

protected:
    std::unique_ptr<XmlElement> WriteValues(const vngGraph::ShapeBallon& object) const override;
    std::vector<std::shared_ptr<Cmd>> MakeCmds(const QByteArray& text,
                                               const std::shared_ptr<vngGraph::ShapeBallon>& object) const override;
};
