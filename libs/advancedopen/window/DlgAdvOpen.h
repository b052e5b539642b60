#pragma once

#include "libs/advancedopen/window/RedrawWndInterface.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QDialog>
#include <QString>
#include <QToolBox>

#include <array>
#include <optional>

class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class FavoriteMain;
class FavoriteTab;
class FolderMain;
class FolderTab;
class HubMainWnd;
class HubTab;
class SkyLkrMain;
class SkyLkrTab;
class WndSplitter;

// The page bar: one button per page that exists, each over its bar page.
class OutlookBar : public QToolBox {
    Q_OBJECT
public:
    using QToolBox::QToolBox;
};

// One page pair of the window: the bar page with its id, caption and image, and the main page
// that the bar page's focus brings forward.
struct PageSlot {
    QWidget* barPage = nullptr;
    int id = 0;
    QString caption;
    int image = 0;
    QWidget* mainPage = nullptr;
    PrmMainWndInterface* prm = nullptr;
    RedrawWndInterface* redraw = nullptr;
};

// The advanced-open window: a modeless top-level dialog with the page bar left, a splitter and
// the main pages right of it. Pages keep their numbers 0 folder, 1 favorites, 2 cloud storage and
// 3 Log Hub; a page whose part is not built has no slot (its number selects nothing). The window's
// size and choices are its settings text, read from the host's profile file when it is built and
// written there when it goes.
class DlgAdvOpen : public QDialog, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 560;
    static constexpr int PageCount = 4;
    static constexpr int IdBar = 548;
    static constexpr int IdFolderTab = 558;
    static constexpr int IdFavoriteTab = 557;
    static constexpr int IdSkyLkrTab = 576;
    static constexpr int IdHubTab = 563;

    DlgAdvOpen(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);
    // Ends the pages' searches and writes the settings text to the profile file.
    ~DlgAdvOpen() override;

    // Builds the splitter, the bar and the pages and reads the settings; false when a page cannot
    // be built.
    bool OnInitDialog();

    // Applies a settings text: 1 when every mandatory key was there, 0 when one is missing (what
    // came before it applied) or the text does not parse (nothing applied).
    int SetSettingsText(const QString& text);
    QString GetSettingsText();

    // Selects the bar page of the number; a page without a slot keeps the current one (false).
    bool SelectPage(unsigned int page);
    // The page number of the bar's current page.
    int ActivePage() const;
    // Brings the main page of the bar page `id` forward with the search settings of the main page
    // shown so far; another id hides all of them.
    void ShowMainPage(int id);
    // The window slot's Show: the page, centred on the active window's screen within its available
    // area (maximized when the settings were saved so), shown and focused.
    void ShowOnPage(unsigned int page);
    // Writes what the window's destruction writes (the favorites when they changed, the settings
    // text), the window left as it is and no one told of a failure: true when all was written.
    bool SaveState();
    // Repaints the dates of the main page shown.
    void Redraw() override;
    // Lays the bar, the splitter and the pages out over the client area.
    void Layout();
    // The splitter dragged by `offset` pixels.
    void OnSplitterMoved(int offset);

    FolderTab* GetFolderTab() const { return m_folderTab; }
    FolderMain* GetFolderMain() const { return m_folderMain; }
    FavoriteTab* GetFavoriteTab() const { return m_favoriteTab; }
    FavoriteMain* GetFavoriteMain() const { return m_favoriteMain; }
    SkyLkrTab* GetSkyLkrTab() const { return m_skyLkrTab; }
    SkyLkrMain* GetSkyLkrMain() const { return m_skyLkrMain; }
    HubTab* GetHubTab() const { return m_hubTab; }
    HubMainWnd* GetHubMain() const { return m_hubMain; }
    OutlookBar* Bar() const { return m_bar; }
    WndSplitter* Splitter() const { return m_splitter; }
    const std::array<std::optional<PageSlot>, PageCount>& Slots() const { return m_slots; }
    int VisiblePageButtons() const { return m_visiblePageButtons; }

public Q_SLOTS:
    // Esc, the close box and Close: the host hears of it and the window hides.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The splitter, a 3-pixel strip at the bar's right edge.
    void CreateSplitter();
    // The page bar left of the splitter.
    void CreateOutlookBar();
    bool CreateFolderPage();
    bool CreateFavoritePage();
    // The Log Hub pages with the servers of the host's state file. A file that does not load is
    // copied beside itself, its name followed by "." and the time in seconds (never over an
    // existing file), before a save can replace it, and the user is told.
    bool CreateHubPages();
    // The cloud-storage pages with the logins and save folder of the host's state file, which is
    // set aside as the Log Hub file is when it does not load.
    bool CreateSkyLkrPages();
    void AddToBar(const PageSlot& slot, unsigned int page);
    // Reads the profile file's text (UTF-8 after a byte-order mark, else CP932); false when the
    // file cannot be opened. A text that lacks a key the window writes is set aside as damaged
    // (copied beside itself, the user told) and the default text applies.
    bool LoadProfile();
    // Writes the settings text through a temporary file; false, with the reason, when it cannot be
    // written (the old file stays).
    bool WriteProfile(QString* reason);
    // WriteProfile; a failure is reported with the path and the reason.
    void SaveProfile();
    // The bar's item of the page number; -1 without a slot.
    int BarIndexOf(unsigned int page) const;

    VnGraphAdvancedOpenCallbacks* m_host;
    bool m_initialised = false;
    QSize m_size;  // the last size seen while not minimised
    bool m_showMaximized = false;  // the settings were saved maximized: the next Show maximizes
    WndSplitter* m_splitter = nullptr;
    OutlookBar* m_bar = nullptr;
    FolderTab* m_folderTab = nullptr;
    FolderMain* m_folderMain = nullptr;
    FavoriteTab* m_favoriteTab = nullptr;
    FavoriteMain* m_favoriteMain = nullptr;
    SkyLkrTab* m_skyLkrTab = nullptr;
    SkyLkrMain* m_skyLkrMain = nullptr;
    HubTab* m_hubTab = nullptr;
    HubMainWnd* m_hubMain = nullptr;
    std::array<std::optional<PageSlot>, PageCount> m_slots;
    int m_visiblePageButtons = 0;
};

// Writes the saved cloud logins and the save folder to the host's state file: 1; 0 when there is
// no window or the file cannot be written (the user is told, with the code and the path).
int SaveSkyLkrState();

// Writes the Log Hub server list of the window to the host's state file: 1; 0 when there is no
// window or the file cannot be written (the user is told, with the code and the path).
int SaveHubState();

// The settings text of a profile file's bytes: up to the first zero byte, UTF-8 after a
// byte-order mark, else CP932.
QString DecodeProfileText(const QByteArray& bytes);

}  // namespace vnadvopen
