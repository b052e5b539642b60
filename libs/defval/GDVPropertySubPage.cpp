/*
 * Implements a sub-page on a property-grid preview window. Creation runs the dialog's
 * initialisation and records whether it succeeded. Modified state and committing are read from the
 * grid's top-level items. Previews wrap this page's BuildXml in a document and hand its text to
 * the callbacks of the library's options window.
 */
#include "libs/defval/GDVPropertySubPage.h"

#include "VnGraphDefVal.h"
#include "kits/propgrid/PGPBase.h"
#include "kits/propgrid/PGPColor.h"
#include "core/base/XmlElement.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/GdvXml.h"
#include "libs/defval/VnGraphDefValWndImpl.h"

namespace vndefval {

// The window passes itself as the contract's window, so the dialog shows and lays out this same
// object; the group becomes the element name.
GDVPropertySubPage::GDVPropertySubPage(QWidget* parent, const QString& kind, const QString& group)
    : DlgPGCPreview(parent), GDVInterfaceWnd(group, this), kind(kind)
{
}

bool GDVPropertySubPage::CreateWindow()
{
    // created keeps the latest result, and GDVInterfaceTop::CreatePages skips pages already
    // created.
    created = OnInitDialog();
    return created;
}

bool GDVPropertySubPage::IsModified()
{
    // Only top-level items are checked; their children are not visited here.
    for (int i = 0; i < m_grid->GetPropertyCount(); ++i)
        if (m_grid->GetProperty(i)->IsModified())
            return true;
    return false;
}

void GDVPropertySubPage::ClearModified()
{
    for (int i = 0; i < m_grid->GetPropertyCount(); ++i) {
        CMFCPropertyGridProperty* item = m_grid->GetProperty(i);
        // Items of neither class keep their modified state.
        if (auto* base = dynamic_cast<vngMFC::PGPBase*>(item))
            base->AcceptValue(true);
        else if (auto* color = dynamic_cast<vngMFC::PGPColor*>(item))
            color->AcceptValue(true);
    }
}

void GDVPropertySubPage::ResetFrom(const XmlElement& root)
{
    const XmlElement* kindElement = root.FindChild(kind);
    if (!kindElement)
        return;
    if (const XmlElement* group = kindElement->FindChild(name))
        SetXml(*group);
}

VnGraphDefValCallbacks* GDVPropertySubPage::Callbacks()
{
    // With no options window there are no callbacks, so previews and samples do nothing.
    return TheApp().window ? TheApp().window->Callbacks() : nullptr;
}

QByteArray GDVPropertySubPage::BuildVersionedText()
{
    std::unique_ptr<XmlElement> root = WriteGdvRoot();
    // AddChild returns the added kind element, so the group goes one level under it: GDV > kind >
    // group.
    root->AddChild(std::make_unique<XmlElement>(kind))->AddChild(BuildXml());
    QByteArray text;
    WriteGdvText(*root, text);
    return text;
}

QByteArray GDVPropertySubPage::BuildPathText(const QString& path)
{
    QByteArray text;
    // For the path "GDV/ShapeLine" the text is GDV > ShapeLine > group, with no version attribute.
    WriteGdvText(*BuildPageXmlText(path, BuildXml()), text);
    return text;
}

void GDVPropertySubPage::SendPreview(const QByteArray& text, int (VnGraphDefValCallbacks::*apply)(const char*))
{
    // When writing fails the text stays empty and nothing is sent, but the preview is still
    // invalidated.
    if (VnGraphDefValCallbacks* callbacks = Callbacks(); callbacks && !text.isEmpty())
        (callbacks->*apply)(text.constData());
    InvalidatePreview();
}

void GDVPropertySubPage::SendPreview(const Preview& preview)
{
    if (!preview.apply)
        return;
    // Example: the arrow's View names ShapeLine, so its path is GDV/ShapeLine; a null element uses
    // the kind.
    const QString element = preview.element ? QString::fromUtf16(preview.element) : kind;
    SendPreview(preview.versioned ? BuildVersionedText() : BuildPathText(QStringLiteral("GDV/") + element),
                preview.apply);
}

void GDVPropertySubPage::DrawSample(void (VnGraphDefValCallbacks::*draw)(CDC*, RECT), CDC* dc, CRect rect)
{
    // A page without a draw operation draws nothing.
    if (VnGraphDefValCallbacks* callbacks = Callbacks(); callbacks && draw)
        (callbacks->*draw)(dc, rect);
}

}  // namespace vndefval
