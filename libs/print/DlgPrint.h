#pragma once

// The print window: a resizable top-level window over its owner with the tool bar and the preview
// of the current page. Its commands print, set up the printer and the page, move between pages,
// turn the paper and switch the zoom; closing it only hides it.

#include "libs/print/PrintSettings.h"

#include "platform/widgets/CmdTarget.h"

#include <QDialog>

namespace vnPrint {

class ToolBarPrint;
class WndPreview;

class DlgPrint : public QDialog, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr int IDD = 501;
    static constexpr unsigned int IDI_PRINT = 503;
    static constexpr unsigned int IDS_CAPTION = 104;

    enum Command : unsigned int {
        ID_PRINT = 40001,
        ID_PRINTER_SETUP = 40002,
        ID_PAGE_SETUP = 40003,
        ID_FIRST_PAGE = 40004,
        ID_PREVIOUS_PAGE = 40005,
        ID_PAGE_BOX = 40006,
        ID_NEXT_PAGE = 40007,
        ID_LAST_PAGE = 40008,
        ID_PORTRAIT = 40009,
        ID_LANDSCAPE = 40010,
        ID_WHOLE_PAGE = 40011,
        ID_PAGE_WIDTH = 40012,
        ID_CLOSE = 40013,
    };

    // A hidden window owned by `owner` (may be null), on the default printer.
    explicit DlgPrint(QWidget* owner);
    ~DlgPrint() override;

    // Covers the owner's window, shows page 1 and takes the input from the owner while shown.
    void ShowOverOwner();

    PrintSettings& GetSettings() { return m_settings; }
    WndPreview* GetPreview() const { return m_preview; }
    ToolBarPrint* GetToolBar() const { return m_toolBar; }

    // The printer's capabilities and the pixel margins for the preview; the page is rendered again.
    void RefreshGeometry();
    // The page box ("current / count", empty without pages) and the buttons' states.
    void UpdatePageDisplay();

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Close, Esc and the system close: the page hears of it and the window hides.
    void reject() override;

private:
    void OnInitDialog();
    // Without its resources (a satellite that lacks them) the tool bar stays empty.
    void InitToolBar();
    void Layout();
    void RunCommand(unsigned int id);
    void GoToPage(long long index);
    void ApplyPageBox();
    void SetOrientation(short orientation);
    void SetZoom(int mode);

    ToolBarPrint* m_toolBar = nullptr;
    WndPreview* m_preview = nullptr;
    PrintSettings m_settings;
    bool m_initialised = false;
};

}  // namespace vnPrint
