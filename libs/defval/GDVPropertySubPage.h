#pragma once

// A property sub-page of the options dialog: a DlgPGCPreview window that answers the page contract
// for one group of one kind. Its modified state is that of its grid's top-level items.

#include "libs/defval/DlgPGCPreview.h"
#include "libs/defval/GDVInterface.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class VnGraphDefValCallbacks;

namespace vndefval {

class GDVPropertySubPage : public DlgPGCPreview, public GDVInterfaceWnd {
    Q_OBJECT
public:
    // How a sub-page previews its group: the rows kept above the preview, the text's form
    // (versioned "GDV" > kind, or the path "GDV/<element>" without version; element null: the
    // kind) and the host's two operations (null: none; no draw operation: no preview area).
    struct Preview {
        int rows;
        bool versioned;
        int (VnGraphDefValCallbacks::*apply)(const char*);
        void (VnGraphDefValCallbacks::*draw)(CDC*, RECT);
        const char16_t* element = nullptr;
    };

    // `kind`: the kind element its group belongs to ("GraphTitle", "ShapeBallon", ...).
    GDVPropertySubPage(QWidget* parent, const QString& kind, const QString& group);

    bool CreateWindow() override;
    // True when any top-level item of the grid is modified.
    bool IsModified() override;
    // Every top-level item of the library's item base and every colour item takes its value as
    // committed.
    void ClearModified() override;
    // The group of the kind in the document's root, when both exist.
    void ResetFrom(const XmlElement& root) override;

    const QString kind;

protected:
    // The callbacks of the library's options window; null while there is none.
    static VnGraphDefValCallbacks* Callbacks();
    // The text of "GDV" (with its version) > kind > this page's BuildXml.
    QByteArray BuildVersionedText();
    // The text of the elements of `path` ("GDV/ShapeTextBox", no version) > this page's BuildXml.
    QByteArray BuildPathText(const QString& path);
    // Gives the text to the host's apply operation (its result is not looked at) and invalidates
    // the preview. A text the writer could not make (empty) is not sent.
    void SendPreview(const QByteArray& text, int (VnGraphDefValCallbacks::*apply)(const char*));
    // This page's group in the preview's form to its apply operation (nothing without one).
    void SendPreview(const Preview& preview);
    // Lets the host's draw operation draw into the preview.
    static void DrawSample(void (VnGraphDefValCallbacks::*draw)(CDC*, RECT), CDC* dc, CRect rect);
};

// A sub-page owned by its holder and parented to the dialog: whichever goes first, the page is
// deleted once.
template <class Page>
std::shared_ptr<Page> MakeSubPage(QWidget* parent)
{
    Page* page = new Page(parent);
    return std::shared_ptr<Page>(page, [guard = QPointer<QWidget>(page)](Page*) { delete guard.data(); });
}

}  // namespace vndefval
