/*
 * Builds the folder search page: a keyword box, a period control, option boxes, the search and
 * reset buttons and a result list, placed by hand and resized with the page. A search reads the
 * controls into a PrmFavorite and compares it with the settings of the last started search. If
 * they differ, or the search is forced, it hands the settings to the worker thread. The worker's
 * end is posted back to the page's thread, where EndSearch drops ends that are out of date by
 * search number, joins the thread and passes the rows to the result list. StopSearch cancels a
 * visible update dialog and waits for the worker, and the reset button deletes the index file and
 * its journals while no search runs. The favorite variant hides the sub-folder box so that each
 * folder keeps its own flag.
 */
#include "libs/advancedopen/folderindex/FolderMain.h"

#include "VnGraphAdvancedOpen.h"
#include "core/io/CallOnThreadOf.h"
#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"
#include "libs/advancedopen/folderindex/FolderMainLcResult.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/advancedopen/window/ResModule.h"
#include "libs/advancedopen/window/WaitCursor.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <deque>

namespace vnadvopen {

namespace {

// Resource string ids: the reset question, its success and failure messages, and the query-failure
// text that is formatted with the worker's error.
constexpr unsigned int IdsResetQuestion = 151;
constexpr unsigned int IdsResetDone = 152;
constexpr unsigned int IdsResetFailed = 153;
constexpr unsigned int IdsQueryFailed = 172;

// The box takes its text from the dialog resource and its id as object name; CheckBox(id) finds it
// again by that name among the page's direct children.
QCheckBox* MakeCheckBox(QWidget* page, const DialogResource& texts, int id)
{
    auto* box = new QCheckBox(texts.ControlText(id), page);
    box->setObjectName(QString::number(id));
    return box;
}

// Both the main Return key and the keypad Enter key count.
bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

// Any one differing field makes a new search needed. merge_ch and adjust_time are left out because
// Search applies them to the shown results without searching again.
bool SearchSettingsChanged(const PrmFavorite& now, const PrmFavorite& last)
{
    return now.folders != last.folders || now.period_type != last.period_type || now.keywords != last.keywords
           || now.start_time != last.start_time || now.end_time != last.end_time || now.period_num != last.period_num
           || now.update_database != last.update_database || now.upper_limit != last.upper_limit
           || now.lower_limit != last.lower_limit || now.invalid_data != last.invalid_data;
}

// Builds every control from dialog resource DialogId and names each with its control id. It then
// sets the tab order, watches every control, places them, and wires the buttons and the worker
// callbacks.
FolderMain::FolderMain(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : QWidget(parent), m_host(host)
{
    setObjectName(QString::number(DialogId));
    const auto texts = LoadResDialog(DialogId);
    m_keywordsLabel = new QLabel(texts->ControlText(QStringLiteral("keywords")), this);
    m_keywords = new CbKeywords(this);
    m_keywords->setObjectName(QString::number(IdKeywords));
    m_search = new QPushButton(texts->ControlText(IdSearch), this);
    m_search->setObjectName(QString::number(IdSearch));
    m_mergeCh = MakeCheckBox(this, *texts, IdMergeCh);
    m_adjustTime = MakeCheckBox(this, *texts, IdAdjustTime);
    m_updateDatabase = MakeCheckBox(this, *texts, IdUpdateDatabase);
    m_subFolder = MakeCheckBox(this, *texts, IdSubFolder);
    m_upperLimit = MakeCheckBox(this, *texts, IdUpperLimit);
    m_lowerLimit = MakeCheckBox(this, *texts, IdLowerLimit);
    m_invalidData = MakeCheckBox(this, *texts, IdInvalidData);
    m_reset = new QPushButton(texts->ControlText(IdResetDatabase), this);
    m_reset->setObjectName(QString::number(IdResetDatabase));
    m_period = new PeriodCtrl(this, host);
    m_result = new FolderMainLcResult(this, host);
    m_result->setObjectName(QString::number(IdResult));
    m_result->Init();

    // The tab chain follows the visual order: keywords, search, period, the option boxes column by
    // column, reset, then the list. eventFilter moves the focus along it through FocusNextWithin.
    setTabOrder(m_keywords, m_search);
    setTabOrder(m_search, m_period);
    setTabOrder(m_period, m_mergeCh);
    setTabOrder(m_mergeCh, m_adjustTime);
    setTabOrder(m_adjustTime, m_updateDatabase);
    setTabOrder(m_updateDatabase, m_subFolder);
    setTabOrder(m_subFolder, m_upperLimit);
    setTabOrder(m_upperLimit, m_lowerLimit);
    setTabOrder(m_lowerLimit, m_invalidData);
    setTabOrder(m_invalidData, m_reset);
    setTabOrder(m_reset, m_result);
    // Keys reach the keyword box itself, which hands them to its edit field by a direct call that
    // no event filter sees: the page watches the box.
    for (QWidget* child : std::initializer_list<QWidget*>{m_keywords, m_search, m_mergeCh, m_adjustTime,
                                                          m_updateDatabase, m_subFolder, m_upperLimit, m_lowerLimit,
                                                          m_invalidData, m_reset, m_result})
        child->installEventFilter(this);
    // Places the controls once here from their size hints; afterwards resizeEvent only stretches
    // the combo and the list and moves the period control.
    PlaceControls();

    // SetBaseSettings enables it again once a folder with a non-empty path remains.
    m_search->setEnabled(false);  // until a folder is chosen
    // The button always forces a search (force 1), so it runs even when the settings match those
    // of the last started search.
    connect(m_search, &QPushButton::clicked, this, [this] { Search(1); });
    connect(m_reset, &QPushButton::clicked, this, &FolderMain::OnResetDatabase);

    // The worker gets the host and two callbacks. runUpdate runs the index update through
    // RunUpdateOnThreadOf with the page as target, passing the database path and the condition.
    m_worker.host = host;
    m_worker.runUpdate = [this](const QString& databasePath, const PrmFavorite& condition) {
        return RunUpdateOnThreadOf(this, databasePath, condition);
    };
    // The worker's last act: its end goes to the page, which takes it once the thread is over.
    m_worker.handOver = [this](int result, std::deque<Extract::SearchResult>& rows) {
        // The search number is read when handOver runs, while it still belongs to this search, so
        // EndSearch can drop an end that StopSearch already gave up. The rows are moved into the
        // posted call rather than copied.
        PostToThreadOf(this, [this, search = m_searchNumber, result, rows = std::move(rows)]() mutable {
            EndSearch(search, result, rows);
        });
    };
}

// Waits for the worker before the members that its callbacks reach through this are destroyed.
FolderMain::~FolderMain()
{
    StopSearch();
}

// Null when no direct child carries that id as its name.
QCheckBox* FolderMain::CheckBox(int id) const
{
    return findChild<QCheckBox*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void FolderMain::PlaceControls()
{
    // The margin m is half the search button's height. For example, a 24-pixel button gives 12
    // pixels around the controls and a 6-pixel gap between the label and the combo. The label is
    // centred on the combo: a 22-pixel combo and a 16-pixel label put the label at 12 + 3 = 15.
    const int m = m_search->sizeHint().height() / 2;
    const QSize label = m_keywordsLabel->sizeHint();
    const QSize combo = m_keywords->sizeHint();
    m_keywordsLabel->setGeometry(m, m + (combo.height() - label.height()) / 2, label.width(), label.height());
    m_keywords->setGeometry(m + label.width() + m / 2, m, combo.width(), combo.height());
    const QSize period = m_period->sizeHint();
    m_period->setGeometry(m, m + combo.height() + m, period.width(), period.height());

    // The buttons right of the period control, the options below it in three columns.
    const int x = m_period->geometry().right() + m;
    const int top = m_period->y();
    // Both buttons get the wider of their two widths so that they line up.
    const int buttonWidth = std::max(m_search->sizeHint().width(), m_reset->sizeHint().width());
    m_search->setGeometry(x, top, buttonWidth, m_search->sizeHint().height());
    m_reset->setGeometry(x, top + m_search->height() + m / 2, buttonWidth, m_reset->sizeHint().height());
    int left = m;
    // The options start half a margin below the lower of the period control and the reset button.
    // The +1 turns QRect::bottom, which is the last pixel row, into the first row below it.
    const int optionsTop = std::max(m_period->geometry().bottom(), m_reset->geometry().bottom()) + 1 + m / 2;
    // bottom gathers the lowest box edge over all three columns, so the list starts below the
    // tallest column.
    int bottom = optionsTop;
    for (const auto& column : {std::initializer_list<QCheckBox*>{m_mergeCh, m_adjustTime, m_updateDatabase},
                               std::initializer_list<QCheckBox*>{m_subFolder, m_upperLimit, m_lowerLimit},
                               std::initializer_list<QCheckBox*>{m_invalidData}}) {
        int y = optionsTop;
        int width = 0;
        for (QCheckBox* box : column) {
            const QSize size = box->sizeHint();
            box->setGeometry(left, y, size.width(), size.height());
            y += size.height();
            width = std::max(width, size.width());
            bottom = std::max(bottom, y);
        }
        // Each next column starts one margin right of the widest box of the column before.
        left += width + m;
    }
    // Only the list's top-left corner is set here; Layout gives it its size.
    m_result->move(m, bottom + m);
    Layout();
}

// Takes the margin from the button's actual height, not its size hint. Widths and heights are
// clamped to at least 1 pixel, so a very small page never yields a negative size.
void FolderMain::Layout()
{
    const int m = m_search->height() / 2;
    const QRect client = rect();
    // The combo stretches to one margin short of the right edge; the list fills the rest of the
    // page below its top, less the margins.
    m_keywords->resize(std::max(client.width() - m - m_keywords->x(), 1), m_keywords->height());
    m_period->move(m, m_keywords->geometry().bottom() + 1 + m);
    m_result->resize(std::max(client.width() - 2 * m, 1), std::max(client.height() - m - m_result->y(), 1));
}

void FolderMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

// Keeps the whole PrmSearch, so GetPrm returns the fields that have no control unchanged. Each
// option box shows checked when its flag is non-zero.
void FolderMain::SetPrm(const PrmSearch& prm)
{
    m_prm = prm;
    m_keywords->setEditText(prm.keywords);
    m_period->SetPeriod(prm.period_num, prm.period_type, prm.start_time, prm.end_time);
    m_mergeCh->setChecked(prm.merge_ch != 0);
    m_adjustTime->setChecked(prm.adjust_time != 0);
    m_updateDatabase->setChecked(prm.update_database != 0);
    m_subFolder->setChecked(prm.sub_folder != 0);
    m_upperLimit->setChecked(prm.upper_limit != 0);
    m_lowerLimit->setChecked(prm.lower_limit != 0);
    m_invalidData->setChecked(prm.invalid_data != 0);
}

// Starts from the stored copy and overwrites every field the controls show; a checked box becomes
// 1 and a cleared box becomes 0.
PrmSearch FolderMain::GetPrm()
{
    PrmSearch prm = m_prm;
    prm.keywords = m_keywords->currentText();
    prm.period_type = m_period->GetPeriodType();
    prm.period_num = m_period->GetCount();
    prm.start_time = m_period->GetStart();
    prm.end_time = m_period->GetEnd();
    prm.merge_ch = m_mergeCh->isChecked() ? 1 : 0;
    prm.adjust_time = m_adjustTime->isChecked() ? 1 : 0;
    prm.update_database = m_updateDatabase->isChecked() ? 1 : 0;
    prm.sub_folder = m_subFolder->isChecked() ? 1 : 0;
    prm.upper_limit = m_upperLimit->isChecked() ? 1 : 0;
    prm.lower_limit = m_lowerLimit->isChecked() ? 1 : 0;
    prm.invalid_data = m_invalidData->isChecked() ? 1 : 0;
    return prm;
}

void FolderMain::Redraw()
{
    m_result->Redraw();
}

PrmFavorite FolderMain::GetSearchSettings()
{
    // Name, memo and folders come from the base settings; everything else comes from the controls.
    const PrmSearch prm = GetPrm();
    PrmFavorite settings;
    settings.name = m_baseSettings.name;
    settings.memo = m_baseSettings.memo;
    settings.folders = m_baseSettings.folders;
    settings.keywords = m_keywords->currentText();
    settings.period_type = prm.period_type;
    settings.period_num = prm.period_num;
    settings.update_database = prm.update_database;
    settings.merge_ch = prm.merge_ch;
    settings.adjust_time = prm.adjust_time;
    settings.upper_limit = prm.upper_limit;
    settings.lower_limit = prm.lower_limit;
    settings.invalid_data = prm.invalid_data;
    // The period's start and end times are cast to std::int32_t for the favorite.
    settings.start_time = static_cast<std::int32_t>(prm.start_time);
    settings.end_time = static_cast<std::int32_t>(prm.end_time);
    // On the tree's page the sub-folder box overrides every folder's own flag; a favorite's page
    // leaves the stored flags as they are.
    if (m_ownSubFolder)
        for (TargetFolder& folder : settings.folders)
            folder.sub_folder = prm.sub_folder != 0;
    return settings;
}

// Changes only the controls. Nothing is searched, and m_lastStarted still holds the previous
// search, so the next unforced search starts only if these values differ from it.
void FolderMain::ApplySettings()
{
    m_keywords->setEditText(m_baseSettings.keywords);
    m_period->SetPeriod(m_baseSettings.period_num, m_baseSettings.period_type, m_baseSettings.start_time,
                        m_baseSettings.end_time);
    m_mergeCh->setChecked(m_baseSettings.merge_ch != 0);
    m_adjustTime->setChecked(m_baseSettings.adjust_time != 0);
    m_updateDatabase->setChecked(m_baseSettings.update_database != 0);
    m_upperLimit->setChecked(m_baseSettings.upper_limit != 0);
    m_lowerLimit->setChecked(m_baseSettings.lower_limit != 0);
    m_invalidData->setChecked(m_baseSettings.invalid_data != 0);
}

void FolderMain::SetBaseSettings(const PrmFavorite& settings)
{
    m_baseSettings = settings;
    // An empty path names no folder; searched, it would stand for every folder of the index.
    std::erase_if(m_baseSettings.folders, [](const TargetFolder& folder) { return folder.path.isEmpty(); });
    // The button follows whether any folder is left after empty paths are dropped.
    m_search->setEnabled(!m_baseSettings.folders.empty());
}

// Replaces all target folders with one folder whose flag is true. An empty path disables the whole
// page and leaves no folder, so Search returns early.
void FolderMain::SetTargetFolder(const QString& path)
{
    setEnabled(!path.isEmpty());
    PrmFavorite settings = m_baseSettings;
    settings.folders = {TargetFolder{path, true}};
    SetBaseSettings(settings);
}

void FolderMain::Search(int force)
{
    // Without a folder there is nothing to search nor to index (the button, Enter, the tree's
    // menu and the result list taking the focus all come here).
    if (m_searching || m_stopping || m_baseSettings.folders.empty())
        return;
    // m_current is kept for OnSearchDone, which gives it to the result list together with the
    // rows.
    m_current = GetSearchSettings();
    // Example: the list taking the focus calls Search(0). If only merge_ch changed since the last
    // start, no thread starts, and only the list's merge and round-time flags are updated.
    if (force != 0 || SearchSettingsChanged(m_current, m_lastStarted)) {
        const std::vector<QString> words = SplitKeywords(m_current.keywords);
        // The keyword history is saved to the host's file only when AddHistory returns non-zero.
        if (!words.empty() && CbKeywords::AddHistory(words) != 0 && m_host != nullptr)
            CbKeywords::SaveHistory(m_host->GetKeywordsPath());
        m_worker.condition = m_current;
        // Numbered before the thread starts, so handOver, which reads the number when the search
        // ends, posts this search's number.
        ++m_searchNumber;
        // When the thread does not start, the page stays idle. Because m_lastStarted is still
        // updated below, only a forced search tries the same settings again.
        if (m_worker.StartThread()) {
            m_searching = true;
            SetBusy(true);
        }
    } else {
        m_result->settings.merge_ch = m_current.merge_ch;
        m_result->settings.adjust_time = m_current.adjust_time;
    }
    // Recorded on both branches, so the next unforced call compares against these settings.
    m_lastStarted = m_current;
}

void FolderMain::SetBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    // The index must not go while a search reads or updates it.
    m_reset->setEnabled(!busy);
}

void FolderMain::EndSearch(unsigned int search, int result, std::deque<Extract::SearchResult>& rows)
{
    // The end of a search that StopSearch ended already.
    if (!m_searching || search != m_searchNumber)
        return;
    // Nothing is left on the thread but its return: once it is joined, the page is idle before
    // the rows show, and a search started from here (or while a message of OnSearchDone is up)
    // is not refused.
    m_worker.Join();
    m_searching = false;
    OnSearchDone(result, rows);
}

// Shows nothing during a stop or without a host. A cancelled search shows only the worker's error,
// if any, and keeps the old rows. A failed query still shows whatever rows came back, then the
// error. A successful search with no rows gets the no-data note.
void FolderMain::OnSearchDone(int result, std::deque<Extract::SearchResult>& rows)
{
    SetBusy(false);
    if (m_stopping || m_host == nullptr)
        return;
    if (result == Extract::SearchCancelled) {
        if (!m_worker.error.isEmpty())
            m_host->ShowError(QString(), m_worker.error, window());
        return;
    }
    m_result->SetResults(m_current, rows);
    if (result == Extract::SearchQueryFailed)
        m_host->ShowError(QString(), FormatResString(IdsQueryFailed, m_worker.error), window());
    else if (rows.empty())
        m_host->ShowInfo(QString(), LoadResString(IdsNoData), window());
}

void FolderMain::OnResetDatabase()
{
    // Refused while a search runs; an answer of 0 to the question means no and leaves the files
    // alone.
    if (m_host == nullptr || m_searching)
        return;
    if (m_host->AskYesNo(QString(), LoadResString(IdsResetQuestion), window()) == 0)
        return;
    const QString path = m_host->GetDatabasePath();
    bool deleted = true;
    // The journals of an interrupted update belong to the file: left behind, they would be
    // played back into the next index of that name.
    for (const QString& file : {path, path + QStringLiteral("-journal"), path + QStringLiteral("-wal"),
                                path + QStringLiteral("-shm")})
        if (QFileInfo::exists(file) && !QFile::remove(file))
            deleted = false;
    if (deleted) {
        // With m_lastStarted cleared, the next unforced search compares against default settings,
        // not those of the deleted index.
        m_lastStarted = PrmFavorite();
        m_host->ShowInfo(QString(), LoadResString(IdsResetDone), window());
    } else {
        m_host->ShowError(QString(), LoadResString(IdsResetFailed), window());
    }
}

void FolderMain::StopSearch()
{
    // While set, Search refuses to start and OnSearchDone shows nothing, for as long as the wait
    // below takes.
    m_stopping = true;
    // A showing update dialog is cancelled. When the stop came through its event loops, the call
    // that runs it lies lower on this thread's stack and returns only after this: the worker's
    // wait for that call is given up (WaitForEnd).
    for (auto* update : findChildren<DlgUpdateDataBase*>())
        if (update->isVisible())
            update->reject();
    m_worker.WaitForEnd();
    if (m_searching) {
        // Its end is still queued: EndSearch drops it.
        m_searching = false;
        SetBusy(false);
    }
    // Cleared only after the worker has ended, so no search can start during the wait.
    m_stopping = false;
}

bool FolderMain::eventFilter(QObject* watched, QEvent* event)
{
    // Focus reaching the result list runs an unforced search, so changed settings are searched
    // before the list is used. The event is not consumed, and the wait cursor covers the start.
    if (watched == m_result && event->type() == QEvent::FocusIn) {
        const WaitCursor wait;
        Search(0);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Backtab are consumed on every watched control, so the page decides where the focus
    // goes.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        FocusNextWithin(this, static_cast<QWidget*>(watched));
        return true;
    }
    // Enter is consumed on every watched control; only in the keyword box does it become a click
    // of the search button, which is ignored while the button is disabled.
    if (IsEnter(*key)) {
        if (watched == m_keywords)
            m_search->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Clearing m_ownSubFolder keeps each favorite folder's own flag in GetSearchSettings. The box is
// hidden rather than deleted, so CheckBox still finds it.
FavoriteMain::FavoriteMain(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : FolderMain(parent, host)
{
    m_ownSubFolder = false;
    CheckBox(IdSubFolder)->hide();
}

}  // namespace vnadvopen
