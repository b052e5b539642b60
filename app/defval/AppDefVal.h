#pragma once

#include "VnGraphDefVal.h"
#include "app/core/ProfileValue.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QWidget;

namespace vngGraph {
class GraphLegend;
class GraphTitle;
class ShapeBallon;
class ShapeDataPopup;
class ShapeLine;
class ShapeTextBox;
}

// The application's half of the default-value window: it keeps the two stored default-value
// documents (the installation's, beside the program, and the user's "User.gdv" in the data
// folder) as the UTF-8 bytes read or accepted, never parsing them itself; it keeps one sample per
// kind of graph object on which the window's pages preview their settings; it opens the window
// with a remembered size; and it stores the document the window accepts and applies it to the
// application again.
//
// The main frame makes one, calls Initialize once while it is created, ShowDefValWindow for the
// options command (and then the window's SetXml with the installation document and, when there is
// one, the user document, and Show), and destroys it with itself. The window calls the callbacks
// only while it exists. User-interface thread only. Needs the application's services: the window
// size is a value of the application's profile ("Settings\DefVal", "Setup").
class AppDefVal : public VnGraphDefValCallbacks {
public:
    // The eight samples with their own defaults and no graph; no window, no documents.
    AppDefVal();
    // Saves the window size and deletes the window when one is open.
    ~AppDefVal() override;

    AppDefVal(const AppDefVal&) = delete;
    AppDefVal& operator=(const AppDefVal&) = delete;

    // Keeps the main window (the window's parent), shapes the samples (lines to 150 right and 100
    // down, boxes 150 x 100 with their back on, the balloon's box at the end of its leader line
    // there) and reads the two documents. Failure 100 while a window is open, 101 (with the read
    // result) when the installation document cannot be read: both abandon the operation
    // (ReportFailureAndAbort). A user document that cannot be read, is no well-formed XML or has
    // another top element than "GDV" (the reader's code 100) is left out, moved aside
    // (MoveAsideDamagedFile) and shown in one message: string 2118, the result and the path, the
    // system's reason when it could not be read, and string 2610 with its new name (2611 when it
    // could not be moved: it is then not written over); a missing one is no error.
    void Initialize(QWidget* mainWindow);

    // Opens the window unless it is open: made over the main window with this object as its
    // callbacks, given the remembered size and the installation document (for its reset), the
    // legend sample five entries "No.1" to "No.5" and the data pop-up sample five rows of the
    // present moment. 1 when the window exists afterwards; 0 after showing failure 102 (it cannot
    // be made) or 103 (it refused the installation document; it stays made).
    int ShowDefValWindow();

    // The open window; null when none is open.
    VnGraphDefValWnd* GetWindow() const { return m_window; }
    // Keeps the open window's size in the profile (the destructor's step); nothing without a
    // window.
    void SaveWindowState();
    // The stored documents; empty when there is none.
    const QByteArray& GetInstallDocument() const { return m_installDocument; }
    const QByteArray& GetUserDocument() const { return m_userDocument; }
    // Program folder / program file title + ".gdv"; data folder / "User.gdv".
    QString GetInstallGdvPath() const;
    QString GetUserGdvPath() const;

    // The callbacks. The Apply operations of the kinds give the page's text to the sample at once
    // and answer 1 (0 when the text was refused: reported, the sample as far as it got); the arrow
    // page's text is of the kind "ShapeLine". The Draw operations lay the sample out and place it
    // in the rectangle: the title centred at top + 8, the legend centred at top + 16, lines, boxes
    // and the balloon around the rectangle's middle at top + 16, the data pop-up centred at
    // top + 8. A sample that would reach outside the rectangle there (its shadow and line ends
    // included) is moved the least way that brings it inside; one larger than the rectangle is
    // scaled down to fit and centred in it.
    int ApplyGraphTitleXml(const char* text) override;
    void DrawGraphTitleSample(CDC* dc, RECT rect) override;
    int ApplyLegendXml(const char* text) override;
    void DrawLegendSample(CDC* dc, RECT rect) override;
    int ApplyShapeLineXml(const char* text) override;
    void DrawShapeLineSample(CDC* dc, RECT rect) override;
    int ApplyShapeArrowXml(const char* text) override;
    void DrawShapeArrowSample(CDC* dc, RECT rect) override;
    int ApplyShapeTextBoxXml(const char* text) override;
    void DrawShapeTextBoxSample(CDC* dc, RECT rect) override;
    int ApplyShapeRectXml(const char* text) override;
    void DrawShapeRectSample(CDC* dc, RECT rect) override;
    int ApplyShapeBallonXml(const char* text) override;
    void DrawShapeBallonSample(CDC* dc, RECT rect) override;
    int ApplyDataPopupXml(const char* text) override;
    void DrawDataPopupSample(CDC* dc, RECT rect) override;
    // 1 for any text: the macro switch reaches the application through ApplyDocument only.
    int ApplyMacroXml(const char* text) override;
    // Stores the text as the user document and writes it to User.gdv; then, while no channel is
    // loaded, the application's defaults are built again from both documents
    // (AppModel::ResetChStyles); with channels loaded only the shared data pop-up and the macro
    // switch take the new values. 1; 0 after showing failure 107 (null text) or 108 (empty text),
    // or when User.gdv cannot be written (string 2404 with the write result and the path; the
    // previous file and the document in memory stay as they were). A User.gdv that did not read
    // and could not be moved aside at the start is moved aside first (string 2610 with its new
    // name); while it cannot be, nothing is written (2404 with -1, the path and string 2611).
    int ApplyDocument(const char* text) override;

    // The samples, for the previews.
    const std::shared_ptr<vngGraph::GraphLegend>& GetLegendSample() const { return m_legend; }
    const std::shared_ptr<vngGraph::GraphTitle>& GetTitleSample() const { return m_title; }
    const std::shared_ptr<vngGraph::ShapeLine>& GetLineSample() const { return m_line; }
    const std::shared_ptr<vngGraph::ShapeLine>& GetArrowSample() const { return m_arrow; }
    const std::shared_ptr<vngGraph::ShapeTextBox>& GetTextBoxSample() const { return m_textBox; }
    const std::shared_ptr<vngGraph::ShapeTextBox>& GetRectSample() const { return m_rect; }
    const std::shared_ptr<vngGraph::ShapeBallon>& GetBallonSample() const { return m_ballon; }
    const std::shared_ptr<vngGraph::ShapeDataPopup>& GetDataPopupSample() const { return m_dataPopup; }

private:
    void LoadGdvFiles();
    void FillLegendSample();
    void FillDataPopupSample();

    VnGraphDefValWnd* m_window = nullptr;
    QWidget* m_mainWindow = nullptr;
    std::shared_ptr<vngGraph::GraphLegend> m_legend;
    std::shared_ptr<vngGraph::GraphTitle> m_title;
    std::shared_ptr<vngGraph::ShapeLine> m_line;
    std::shared_ptr<vngGraph::ShapeLine> m_arrow;
    std::shared_ptr<vngGraph::ShapeTextBox> m_textBox;
    std::shared_ptr<vngGraph::ShapeTextBox> m_rect;
    std::shared_ptr<vngGraph::ShapeBallon> m_ballon;
    std::shared_ptr<vngGraph::ShapeDataPopup> m_dataPopup;
    QByteArray m_installDocument;
    QByteArray m_userDocument;
    // User.gdv did not read at the start and could not be moved aside: it is not written over
    // until it has been.
    bool m_userFileNotKept = false;
    vngApp::ProfileValue<QString> m_windowState;
};
