/*
 * Runs the options dialog: a tree of option pages on the left, the current page to its right, and
 * Reset, OK, Cancel and Apply along the bottom. The constructor creates the page objects, fills
 * the tree from their nodes, shows the first page and restores the saved size. From then on
 * RecalcLayout places the widgets on every resize. Choosing a tree item switches the page. Apply
 * and OK turn all pages into a GDV XML document, which ApplyDocument hands to the window's
 * callbacks. Reset reloads the current page from the install document that SetDefaultXml parsed.
 */
#include "libs/defval/DlgDefValSetup.h"

#include "VnGraphDefVal.h"
#include "core/base/TextConv.h"
#include "core/io/XmlLiteHelper.h"
#include "libs/defval/DefValApp.h"
#include "libs/defval/GDVKindPages.h"
#include "libs/defval/GDVTree.h"
#include "libs/defval/GdvXml.h"
#include "libs/defval/SettingsText.h"
#include "libs/defval/VnGraphDefValWndImpl.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/WindowPlacement.h"

#include <QPushButton>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vndefval {

namespace {

QRect Units(const QWidget& widget, int x, int y, int w, int h)
{
    const QSize origin = DialogUnits(widget, x, y);
    const QSize size = DialogUnits(widget, w, h);
    return QRect(origin.width(), origin.height(), size.width(), size.height());
}

}  // namespace

DlgDefValSetup::DlgDefValSetup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      GDVInterface(QStringLiteral("GDV"))
{
    const auto texts = LoadResDialog(TemplateId);
    // Without the dialog resource there are no texts for the buttons and caption, so construction
    // throws and no dialog exists.
    if (!texts)
        throw std::runtime_error("");
    setObjectName(QString::number(TemplateId));
    setWindowTitle(texts->caption);
    resize(DialogUnits(*this, 317, 184));

    m_tree = new GDVTree(this);
    m_tree->setGeometry(Units(*this, 1, 1, 130, 151));
    // Each button takes its text from the resource by control id. None is auto-default, so only
    // OK, made default below, reacts to Enter.
    const auto makeButton = [this, &texts](int id, int x, int w) {
        auto* button = new QPushButton(texts->ControlText(id), this);
        button->setObjectName(QString::number(id));
        button->setGeometry(Units(*this, x, 163, w, 14));
        button->setAutoDefault(false);
        return button;
    };
    m_reset = makeButton(IdReset, 7, 80);
    // Ids 1 and 2 are the ones Button() maps to OK and Cancel.
    m_ok = makeButton(1, 149, 50);
    m_cancel = makeButton(2, 204, 50);
    m_apply = makeButton(IdApply, 260, 50);
    m_ok->setDefault(true);
    // The buttons hold their texts: the reset button as wide as its text needs, OK, Cancel and
    // Apply (spaced by Apply's width) as wide as the widest, and the dialog as wide as the row.
    m_reset->resize(std::max(m_reset->width(), m_reset->sizeHint().width()), m_reset->height());
    // Example: Apply 75 pixels wide and Cancel's text needing 90 make all three buttons 90 wide.
    int buttonWidth = m_apply->width();
    for (QPushButton* button : {m_ok, m_cancel, m_apply})
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    for (QPushButton* button : {m_ok, m_cancel, m_apply})
        button->resize(buttonWidth, button->height());
    const int margin = m_tree->x();
    // Example: reset ending at x 119, a margin of 2 and buttons 90 wide need 120 + 2 + 3 * 92 =
    // 398. The dialog only ever grows here.
    resize(std::max(width(), m_reset->geometry().right() + 1 + margin + 3 * (buttonWidth + margin)), height());
    connect(m_ok, &QPushButton::clicked, this, &DlgDefValSetup::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DlgDefValSetup::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_reset, &QPushButton::clicked, this, [this] { OnReset(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnTreeSelChanged(item); });

    // m_pages lists every page object in the order GDVPages uses to build, set and check the XML.
    m_dataPopup = std::make_shared<GDVDataPopupTop>(this);
    m_graphTitle = std::make_shared<GDVGraphTitleTop>(this);
    m_ch = std::make_shared<GDVChTop>(this);
    m_legend = std::make_shared<GDVLegendTop>(this);
    m_graphMargin = std::make_shared<GDVGraphMarginTop>(this);
    m_shapeLine = std::make_shared<GDVShapeLineTop>(this);
    m_shapeArrow = std::make_shared<GDVShapeArrowTop>(this);
    m_shapeTextBox = std::make_shared<GDVShapeTextBoxTop>(this);
    m_shapeRect = std::make_shared<GDVShapeRectTop>(this);
    m_shapeBallon = std::make_shared<GDVShapeBallonTop>(this);
    m_macro = std::make_shared<GDVMacroTop>(this);
    m_pages = {m_graphTitle, m_ch,         m_legend,      m_graphMargin, m_shapeLine, m_shapeArrow,
               m_shapeTextBox, m_shapeRect, m_shapeBallon, m_dataPopup,   m_macro};

    // The dialog's initialisation.
    setMinimumSize(size());
    BuildPageTree();
    // The first child of the first top-level item, the node from the data popup pages, starts as
    // the shown page. If that item carries no page, nothing is shown and later tree selections
    // switch nothing.
    if (QTreeWidgetItem* group = m_tree->topLevelItem(0); group && group->childCount() > 0)
        m_current = GDVTree::PageOf(group->child(0));
    if (m_current)
        m_current->window->show();
    FixTabOrder();
    // The restored size is at least what the tree, the largest page and the button row need.
    RestoreWindowPlacement(*this, QRect(pos(), ContentSize().expandedTo(size())), false, false);
    // m_initialized is set only after every child exists. It enables RecalcLayout and lets
    // SetDocumentXml apply documents.
    m_initialized = true;
    RecalcLayout();
    // The values the pages hold now become the baseline that IsModified compares against.
    ClearModified();
}

QSize DlgDefValSetup::ContentSize() const
{
    // The sub-pages keep their designed sizes until the dialog first lays one out.
    QSize page;
    // The iterator visits every item, collapsed ones included, so every page counts.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (const GDVInterfaceWnd* p = GDVTree::PageOf(*it); p && p->window)
            page = page.expandedTo(p->window->size());
    }
    const int m = m_tree->x();
    // Width is margin, tree, margin, widest page, margin; height is top margin, tallest page,
    // margin, button row, margin.
    return QSize(m_tree->geometry().right() + 1 + m + page.width() + m,
                 m_tree->y() + page.height() + m + m_apply->height() + m);
}

DlgDefValSetup::~DlgDefValSetup()
{
    // The tree's notifications reach the pages: no more of them while the pages go.
    disconnect(m_tree, nullptr, this, nullptr);
}

QPushButton* DlgDefValSetup::Button(int id) const
{
    // Any id other than the four buttons' gives null.
    switch (id) {
    case IdReset:
        return m_reset;
    case 1:
        return m_ok;
    case 2:
        return m_cancel;
    case IdApply:
        return m_apply;
    default:
        return nullptr;
    }
}

void DlgDefValSetup::BuildPageTree()
{
    GDVPageNode state;
    state.label = LoadResString(235);
    state.children.push_back(m_dataPopup->CreatePages());
    GDVPageNode defaults;
    defaults.label = LoadResString(234);
    for (const auto& kind : {m_graphTitle, m_ch, m_legend, m_graphMargin, m_shapeLine, m_shapeArrow, m_shapeTextBox,
                             m_shapeRect, m_shapeBallon})
        defaults.children.push_back(kind->CreatePages());
    // The macro node is owned here; like state and defaults, it only needs to live until
    // InsertNode has copied it into the tree.
    const std::unique_ptr<GDVPageNode> macro = m_macro->CreatePages();

    m_tree->InitImages();
    {
        // Signals are blocked so that inserting items does not trigger OnTreeSelChanged before the
        // constructor has chosen m_current.
        const QSignalBlocker quiet(m_tree);
        for (const GDVPageNode* node : {&state, &defaults, macro.get()})
            m_tree->InsertNode(nullptr, *node);
    }
    // The top-level items' first expansion shows their expanded picture; the kinds stay collapsed.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_tree->topLevelItem(i)->setExpanded(true);
    // The current item and selection are cleared without notifications, so the tree starts with
    // nothing selected and no page switch.
    const QSignalBlocker quiet(m_tree);
    m_tree->setCurrentItem(nullptr);
    m_tree->clearSelection();
    m_reset->setToolTip(LoadResString(201));
}

void DlgDefValSetup::FixTabOrder()
{
    // Null entries are skipped, so with no current page the tab order runs from the tree straight
    // to the buttons.
    QWidget* chain[] = {m_tree, m_current ? m_current->window : nullptr, m_reset, m_ok, m_cancel, m_apply};
    QWidget* previous = nullptr;
    for (QWidget* widget : chain) {
        if (!widget)
            continue;
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
}

void DlgDefValSetup::RecalcLayout()
{
    if (!m_initialized)
        return;
    const QRect client = rect();
    const QRect tree = m_tree->geometry();
    const QSize button = m_apply->size();
    const int m = tree.left();
    // Example: client 400 by 300, buttons 90 by 25, margin 2: y = 273, Apply at x 308, Cancel at
    // 216, OK at 124.
    const int y = client.height() - button.height() - m;
    int x = client.width() - button.width() - m;
    m_apply->move(x, y);
    x -= button.width() + m;
    m_cancel->move(x, y);
    x -= button.width() + m;
    m_ok->move(x, y);
    m_reset->move(m, y);
    // The tree stretches down to one margin above the button row.
    m_tree->setGeometry(tree.left(), tree.top(), tree.width(), y - m - tree.top());
    if (m_current) {
        const int left = tree.right() + 1 + m;
        // The page fills from one margin right of the tree to one margin from the dialog's right
        // edge, as tall as the tree.
        m_current->window->setGeometry(left, tree.top(), client.width() - m - left, m_tree->height());
    }
    update();
}

void DlgDefValSetup::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    RecalcLayout();
}

void DlgDefValSetup::OnTreeSelChanged(QTreeWidgetItem* item)
{
    GDVInterfaceWnd* page = GDVTree::PageOf(item);
    // Only an item that carries a page switches; group items leave the current page shown.
    if (page && page->window && m_current) {
        // Updates are off while one page hides, the next shows and the layout changes, so no
        // intermediate state is painted.
        setUpdatesEnabled(false);
        m_current->window->hide();
        m_current = page;
        m_current->window->show();
        RecalcLayout();
        setUpdatesEnabled(true);
        update();
    }
    FixTabOrder();
    m_apply->setEnabled(IsModified());
}

void DlgDefValSetup::accept()
{
    // A modified dialog closes only once ApplyDocument succeeds; a failure keeps it open with the
    // changes.
    if (IsModified() && ApplyDocument() == 0)
        return;
    QDialog::accept();
}

void DlgDefValSetup::OnApply()
{
    if (!IsModified())
        return;
    ApplyDocument();
    m_apply->setEnabled(IsModified());
}

void DlgDefValSetup::OnReset()
{
    if (m_current) {
        // Reset affects only the current page and reloads it from the install document.
        m_current->ResetFrom(m_installDocument);
        m_current->window->update();
    }
    m_apply->setEnabled(IsModified());
}

void DlgDefValSetup::OnPageChanged()
{
    m_apply->setEnabled(IsModified());
}

int DlgDefValSetup::SetDialogState(const QString& state)
{
    // The text holds DlgWidth and DlgHeight lines in the format GetDialogState writes; if either
    // is missing, the result is 0.
    const std::optional<SettingsValues> values = ParseSettingsText(state);
    if (!values)
        return 0;
    QString widthText;
    QString heightText;
    if (!FindSettingsValue(*values, QStringLiteral("DlgWidth"), widthText)
        || !FindSettingsValue(*values, QStringLiteral("DlgHeight"), heightText))
        return 0;
    const int width = ParseCInt(widthText);
    const int height = ParseCInt(heightText);
    // Beyond the screen the buttons at the bottom right could not be reached.
    if (width >= 1 && height >= 1)
        RestoreWindowPlacement(*this, QRect(pos(), QSize(width, height)), false, false);
    return 1;
}

QString DlgDefValSetup::GetDialogState() const
{
    return FormatText(u"DlgWidth=%d\nDlgHeight=%d\n", width(), height());
}

int DlgDefValSetup::SetDefaultXml(const char* text)
{
    // text must not be null, since strlen reads it.
    return XmlLiteHelper::ReadFromMemory(text, std::strlen(text), m_installDocument) == 0 ? 1 : 0;
}

int DlgDefValSetup::SetDocumentXml(const char* text)
{
    XmlElement document;
    if (XmlLiteHelper::ReadFromMemory(text, std::strlen(text), document) != 0)
        return 0;
    // During construction the document is parsed but not applied to the pages.
    if (m_initialized) {
        SetXml(document);
        ClearModified();
    }
    return 1;
}

int DlgDefValSetup::ApplyDocument()
{
    const std::unique_ptr<XmlElement> root = BuildXml();
    QByteArray text;
    if (!WriteGdvText(*root, text))
        return 0;
    // The callbacks come from the one window object in App; without that object, applying fails.
    VnGraphDefValCallbacks* callbacks = TheApp().window ? TheApp().window->Callbacks() : nullptr;
    if (!callbacks || callbacks->ApplyDocument(text.constData()) == 0)
        return 0;
    // The modified state is cleared only after the callbacks accept the document, so a failure
    // leaves Apply enabled.
    ClearModified();
    return 1;
}

std::unique_ptr<XmlElement> DlgDefValSetup::BuildXml()
{
    std::unique_ptr<XmlElement> root = WriteGdvRoot();
    GDVPages::AddXml(m_pages, *root);
    return root;
}

void DlgDefValSetup::SetXml(const XmlElement& element)
{
    // Only a root named GDV reaches the pages; any other root is ignored.
    if (element.name == QLatin1String("GDV"))
        GDVPages::SetXml(m_pages, element);
}

bool DlgDefValSetup::IsModified()
{
    return GDVPages::IsModified(m_pages);
}

void DlgDefValSetup::ClearModified()
{
    GDVPages::ClearModified(m_pages);
}

}  // namespace vndefval
