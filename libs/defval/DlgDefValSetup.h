#pragma once

// The options dialog (dialog 101): the page tree on the left, one sub-page at a time on its
// right, and the buttons reset, OK, Cancel and Apply under them. It holds the eleven kinds, builds
// the whole default-value document from them and hands it to the host on OK and Apply. OK and
// Cancel hide it; the pages keep their state for the next show. Enter is OK; Escape and the close
// box are Cancel. Sizes are those of the window without its frame.

#include "core/base/XmlElement.h"
#include "libs/defval/GDVInterface.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTreeWidgetItem;

namespace vndefval {

class GDVTree;

class DlgDefValSetup : public QDialog, public GDVInterface {
    Q_OBJECT
public:
    static constexpr unsigned int TemplateId = 101;
    static constexpr int IdReset = 2507;
    static constexpr int IdApply = 2501;

    // Builds the controls, the kinds and their sub-pages (std::runtime_error when a sub-page cannot
    // be made); no page counts as modified. Throws std::runtime_error when the resources lack
    // dialog 101. The dialog cannot be made smaller than its template; until a state text sizes it,
    // it is as large as a sub-page at its designed size beside the tree needs.
    explicit DlgDefValSetup(QWidget* parent);
    ~DlgDefValSetup() override;

    // "DlgWidth" and "DlgHeight" of the state text: 1 when the text parsed and holds both, else 0.
    // Sizes of at least 1 become the dialog's, reduced to the screen's available area.
    int SetDialogState(const QString& state);
    // "DlgWidth=%d\nDlgHeight=%d\n" of the dialog's size.
    QString GetDialogState() const;
    // The installation document (the reset button's values): 1, or 0 when it is not well-formed.
    int SetDefaultXml(const char* text);
    // A whole document onto the pages, none then modified: 1, or 0 (pages unchanged) when it is not
    // well-formed.
    int SetDocumentXml(const char* text);
    // The document to the host (ApplyDocument): 1 when it took it (the pages then unmodified), 0
    // when the document could not be written or the host refused it.
    int ApplyDocument();

    std::unique_ptr<XmlElement> BuildXml() override;
    // Nothing unless the element is "GDV"; each kind takes its element when there is one.
    void SetXml(const XmlElement& element) override;
    bool IsModified() override;
    void ClearModified() override;

    // Places the buttons at the bottom, the tree down to them and the sub-page right of the tree.
    void RecalcLayout();

    GDVTree* Tree() const { return m_tree; }
    QPushButton* Button(int id) const;
    GDVInterfaceWnd* CurrentPage() const { return m_current; }
    const std::vector<std::shared_ptr<GDVInterfaceTop>>& Pages() const { return m_pages; }

public Q_SLOTS:
    // The sub-pages' change message: Apply follows IsModified.
    void OnPageChanged();
    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPageTree();
    // The largest sub-page at its designed size right of the tree, the buttons below.
    QSize ContentSize() const;
    void FixTabOrder();
    void OnTreeSelChanged(QTreeWidgetItem* item);
    void OnApply();
    void OnReset();

    bool m_initialized = false;
    XmlElement m_installDocument;
    GDVTree* m_tree;
    QPushButton* m_reset;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    GDVInterfaceWnd* m_current = nullptr;
    std::vector<std::shared_ptr<GDVInterfaceTop>> m_pages;  // in document order
    std::shared_ptr<GDVInterfaceTop> m_dataPopup, m_graphTitle, m_ch, m_legend, m_graphMargin, m_shapeLine,
        m_shapeArrow, m_shapeTextBox, m_shapeRect, m_shapeBallon, m_macro;
};

}  // namespace vndefval
