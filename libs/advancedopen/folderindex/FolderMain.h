#pragma once

#include "libs/advancedopen/folderindex/WorkerSearchFiles.h"
#include "libs/advancedopen/window/RedrawWndInterface.h"
#include "libs/advancedopen/window/SearchRecords.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class CbKeywords;
class FolderMainLcResult;
class PeriodCtrl;

// The folder page: keywords, a period and options over the target folders that the folder tree
// (or a favorite) gives; "検索" runs the search worker (after an index update when asked), the
// result list shows one row per logger and opens chosen rows in the host.
class FolderMain : public QWidget, public PrmMainWndInterface, public RedrawWndInterface {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 568;
    static constexpr int IdKeywords = 520;
    static constexpr int IdSearch = 517;
    static constexpr int IdMergeCh = 526;
    static constexpr int IdAdjustTime = 523;
    static constexpr int IdUpdateDatabase = 529;
    static constexpr int IdSubFolder = 528;
    static constexpr int IdUpperLimit = 530;
    static constexpr int IdLowerLimit = 525;
    static constexpr int IdInvalidData = 524;
    static constexpr int IdResetDatabase = 510;
    static constexpr int IdResult = 545;

    FolderMain(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);
    // Ends a running search first: an update dialog it shows is cancelled.
    ~FolderMain() override;

    void SetPrm(const PrmSearch& prm) override;
    PrmSearch GetPrm() override;
    // The result list's time columns.
    void Redraw() override;

    // The settings a search of the page would use now.
    PrmFavorite GetSearchSettings();
    // Shows the base settings (keywords, period, the options but the sub-folder one).
    void ApplySettings();
    // The folder tree's new folder (empty: none, the page disabled).
    void SetTargetFolder(const QString& path);
    // Starts a search when none runs and, unless forced, the settings changed since the last one
    // started; otherwise only the merge and round-time choices reach the shown results. Without a
    // folder nothing starts and the shown results stay.
    void Search(int force);
    // Asks, then deletes the index file and its journals.
    void OnResetDatabase();
    // Cancels an update dialog of the running search and waits for the search to end; its
    // results are dropped.
    void StopSearch();
    // From the start of a search until the page has taken its end (its thread is over by then).
    bool IsSearching() const { return m_searching; }

    // The end of search number `search`, on the page's thread: the thread joined, then
    // OnSearchDone; nothing for a search that StopSearch ended.
    void EndSearch(unsigned int search, int result, std::deque<Extract::SearchResult>& rows);
    // Shows the rows of a search (or why it failed).
    void OnSearchDone(int result, std::deque<Extract::SearchResult>& rows);

    // The target folders, name and memo from the tree or the favorite (with the favorite's values
    // that ApplySettings shows); folders of an empty path are dropped, and "検索" is enabled only
    // while a folder is left.
    void SetBaseSettings(const PrmFavorite& settings);
    const PrmFavorite& BaseSettings() const { return m_baseSettings; }

    CbKeywords* Keywords() const { return m_keywords; }
    QPushButton* SearchButton() const { return m_search; }
    QPushButton* ResetButton() const { return m_reset; }
    QCheckBox* CheckBox(int id) const;
    PeriodCtrl* Period() const { return m_period; }
    FolderMainLcResult* Result() const { return m_result; }
    const PrmFavorite& LastStarted() const { return m_lastStarted; }
    Extract::WorkerSearchFiles& Worker() { return m_worker; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Enter as the page's keys: Tab goes round the page and on to the window, Enter in
    // the keyword box searches and does nothing elsewhere.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Whether the sub-folder box decides for the folders (the tree's page) or the folders keep
    // their own flags (a favorite's page).
    bool m_ownSubFolder = true;

private:
    // The initial places of the controls; the list below them.
    void PlaceControls();
    // Combo, period control and list follow the page's size.
    void Layout();
    void SetBusy(bool busy);

    VnGraphAdvancedOpenCallbacks* m_host;
    PrmSearch m_prm;
    PrmFavorite m_baseSettings;
    QLabel* m_keywordsLabel;
    CbKeywords* m_keywords;
    QPushButton* m_search;
    QCheckBox* m_mergeCh;
    QCheckBox* m_adjustTime;
    QCheckBox* m_updateDatabase;
    QCheckBox* m_subFolder;
    QCheckBox* m_upperLimit;
    QCheckBox* m_lowerLimit;
    QCheckBox* m_invalidData;
    QPushButton* m_reset;
    PeriodCtrl* m_period;
    FolderMainLcResult* m_result;
    Extract::WorkerSearchFiles m_worker;
    PrmFavorite m_current;
    PrmFavorite m_lastStarted;
    bool m_stopping = false;
    bool m_searching = false;
    // Of the last search started; its worker reads it, and it changes only once that is joined.
    unsigned int m_searchNumber = 0;
};

// The folder page bound to a favorite: the same page without the sub-folder box.
class FavoriteMain : public FolderMain {
    Q_OBJECT
public:
    FavoriteMain(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);
};

// Whether a search with `now` would differ from one with `last`: the target folders (paths and
// flags), period, keywords, update and filter flags; name, memo, merge and round-time do not
// count.
bool SearchSettingsChanged(const PrmFavorite& now, const PrmFavorite& last);

}  // namespace vnadvopen
