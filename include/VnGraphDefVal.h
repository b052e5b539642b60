#pragma once

// Default-value library: the options dialog that edits the default values of every kind of graph
// object (title, legend, lines, arrows, text boxes, rectangles, balloons, data pop-up, channel line
// styles, graph margins, macro switch) as one default-value document, and the property windows that
// edit one selected graph object. Both speak default-value XML texts (UTF-8, root "GDV", one
// element per object kind with the groups "Overall", "View" and "Font") with the host through the
// callbacks objects below, which the host implements.
//
// Ownership: window objects are made by the create functions and freed only by the matching delete
// functions; the callbacks objects belong to the host and outlive the windows that call them.
// Everything runs on the thread that owns the host's widgets; the library starts no thread.
//
// The order of the virtual operations of the interfaces is part of the contract between the library
// and its host: new operations go after the last one. Texts given to the library are zero-terminated
// UTF-8 and are read during the call only.

#include "platform/draw/GdiTypes.h"

#include <QString>

class CDC;
class QEvent;
class QObject;
class QWidget;

// Implemented by the host: the options dialog's pages preview their settings on the host's sample
// objects and hand it the edited document.
class VnGraphDefValCallbacks {
public:
    virtual ~VnGraphDefValCallbacks() = default;

    // Each pair: the page's text of one object kind is given to the host's sample of that kind
    // (the result is not looked at), and the sample is drawn into `rect` of the page's preview, a
    // paint context already clipped to that rectangle.
    virtual int ApplyGraphTitleXml(const char* text) = 0;
    virtual void DrawGraphTitleSample(CDC* dc, RECT rect) = 0;
    virtual int ApplyLegendXml(const char* text) = 0;
    virtual void DrawLegendSample(CDC* dc, RECT rect) = 0;
    virtual int ApplyShapeLineXml(const char* text) = 0;
    virtual void DrawShapeLineSample(CDC* dc, RECT rect) = 0;
    // The arrow page sends texts of the kind "ShapeLine".
    virtual int ApplyShapeArrowXml(const char* text) = 0;
    virtual void DrawShapeArrowSample(CDC* dc, RECT rect) = 0;
    virtual int ApplyShapeTextBoxXml(const char* text) = 0;
    virtual void DrawShapeTextBoxSample(CDC* dc, RECT rect) = 0;
    virtual int ApplyShapeRectXml(const char* text) = 0;
    virtual void DrawShapeRectSample(CDC* dc, RECT rect) = 0;
    virtual int ApplyShapeBallonXml(const char* text) = 0;
    virtual void DrawShapeBallonSample(CDC* dc, RECT rect) = 0;
    virtual int ApplyDataPopupXml(const char* text) = 0;
    virtual void DrawDataPopupSample(CDC* dc, RECT rect) = 0;
    // The macro page's text: 0 refuses the new value, anything else accepts it.
    virtual int ApplyMacroXml(const char* text) = 0;
    // The whole edited document (root "GDV" with version "3") on OK and Apply: non-zero when the
    // host stored and applied it (the pages then count as unmodified), 0 when it did not (the pages
    // stay modified and OK keeps the dialog open).
    virtual int ApplyDocument(const char* text) = 0;
};

// The options dialog, made hidden. At most one exists at a time.
class VnGraphDefValWnd {
public:
    // Destroys the dialog unless it is already gone (with its owner window).
    virtual ~VnGraphDefValWnd() = default;

    // The dialog's size as GetDialogState writes it ("DlgWidth=%d" and "DlgHeight=%d", each ended
    // by a line feed): 1 when both sizes were found, else 0.
    virtual int SetDialogState(const QString& state) = 0;
    // The state text's length plus 1 (its terminating zero). The text and its zero are copied only
    // when `capacity` (UTF-16 units) holds both; a null buffer or a smaller capacity is left alone.
    virtual int GetDialogState(char16_t* buffer, int capacity) = 0;
    // The installation document, which the dialog's reset returns to: 1, or 0 when the text is not
    // well-formed XML.
    virtual int SetDefaultXml(const char* text) = 0;
    // A whole document shown on every page, no page then counting as modified: 1, or 0 when the
    // text is not well-formed XML (the pages unchanged).
    virtual int SetXml(const char* text) = 0;
    // Centres the dialog on its owner, shows it, gives it the focus and disables the owner (unless
    // the dialog was made without one).
    virtual void Show() = 0;
};

// Implemented by the host's property-pane wrappers.
class VnGraphDefValWndPropertyCallbacks {
public:
    virtual ~VnGraphDefValWndPropertyCallbacks() = default;

    // The user changed a value: a text of the object's kind holding the changed group, which the
    // host applies to the selected object as one undoable edit.
    virtual void OnValuesChanged(const char* text) = 0;
};

// A property window of one object kind: a visible child of the host's pane.
class VnGraphDefValWndProperty {
public:
    // Destroys the window.
    virtual ~VnGraphDefValWndProperty() = default;

    // The window; null when there is none.
    virtual QWidget* GetHwnd() = 0;
    // The pane caption of the kind; the same text for the object's life.
    virtual QString GetTitle() = 0;
    // Shows the values of a text of the window's kind. 1.
    virtual int SetXml(const char* text) = 0;
    // The grid's font from now on.
    virtual void SetFont(const LOGFONTW* font) = 0;
};

// The library is built with hidden visibility; these ten functions are all it exports.
#define VNGRAPHDEFVAL_API __attribute__((visibility("default")))

// The options dialog over `parent` (may be null). Null when one exists already, without callbacks,
// or when the dialog cannot be made. Loads the library's satellite resources (beside the library,
// ".rdl") on the first call of any create function.
VNGRAPHDEFVAL_API VnGraphDefValWnd* VnGraphDefValCreateWnd(QWidget* parent, VnGraphDefValCallbacks* callbacks);
// Null is ignored. Afterwards a new options dialog may be made.
VNGRAPHDEFVAL_API void VnGraphDefValDeleteWnd(VnGraphDefValWnd* window);
// The host offers every event of its event loop here first: non-zero when the library's windows
// took it (the host then drops it). 0 while no window of the library was ever made.
VNGRAPHDEFVAL_API int VnGraphDefValPreTranslateMessage(QObject* receiver, QEvent* event);

// The property windows, each a visible child of `parent`; any number may exist. Null without
// callbacks or when the window cannot be made.
VNGRAPHDEFVAL_API VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyGraphTitle(
    QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
VNGRAPHDEFVAL_API VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyLegend(
    QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
VNGRAPHDEFVAL_API VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeLine(
    QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
VNGRAPHDEFVAL_API VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeTextBox(
    QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
VNGRAPHDEFVAL_API VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyShapeBallon(
    QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
VNGRAPHDEFVAL_API VnGraphDefValWndProperty* VnGraphDefValCreateWndPropertyDataPopup(
    QWidget* parent, VnGraphDefValWndPropertyCallbacks* callbacks);
// Null is ignored.
VNGRAPHDEFVAL_API void VnGraphDefValDeleteWndProperty(VnGraphDefValWndProperty* window);
