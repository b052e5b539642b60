/*
 * The cloud search page: it builds its controls from resource texts, places them by hand, and
 * lists the downloads found by the period task that the last login handed over. Searching reruns
 * that task under a progress dialog when the period's bounds differ from those of its last run,
 * then keeps only the downloads matching the keywords. m_boundsKnown, m_lastWords and m_fromLogin
 * decide whether the result rows are replaced or left as shown. The event filter steers Tab and
 * Enter, starts a search when the result list gains focus, and saves state when the folder text
 * was edited.
 */
#include "libs/advancedopen/cloud/SkyLkrMain.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/cloud/SkyLkrDlgPeriod.h"
#include "libs/advancedopen/cloud/SkyLkrDownload.h"
#include "libs/advancedopen/cloud/SkyLkrMainLcResult.h"
#include "libs/advancedopen/cloud/SkyLkrSearch.h"
#include "libs/advancedopen/cloud/SkyLkrTab.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/advancedopen/window/ResModule.h"
#include "libs/advancedopen/window/WaitCursor.h"
#include "platform/widgets/FileDialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vnadvopen {

namespace {

constexpr unsigned int IdsChooseFolder = 126;
constexpr unsigned int IdsNoPeriodData = 167;
constexpr unsigned int IdsFetchFailed = 174;
// GetPrm stores any period type above this as 0.
constexpr std::uint32_t MaxPeriodType = 8;

// A task is kept when any word is a case-sensitive substring of any of its four names. With
// {"abc","xyz"}, a task whose device name contains "xyz" stays. An empty word list keeps every
// task.
bool Matches(const SkyLkr::AsyncDownload& task, const std::vector<QString>& words)
{
    if (words.empty())
        return true;
    const QString texts[] = {task.GetModelName(), task.GetDeviceName(), task.GetBaseName(), task.GetGroupName()};
    return std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return std::any_of(std::begin(texts), std::end(texts), [&](const QString& text) { return text.contains(word); });
    });
}

}  // namespace

SkyLkrMain::SkyLkrMain(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : QWidget(parent), m_host(host)
{
    setObjectName(QString::number(DialogId));
    const auto texts = LoadResDialog(DialogId);
    m_keywordsLabel = new QLabel(texts->ControlText(QStringLiteral("keywords")), this);
    m_keywords = new CbKeywords(this);
    m_keywords->setObjectName(QString::number(IdKeywords));
    m_search = new QPushButton(texts->ControlText(IdSearch), this);
    m_search->setObjectName(QString::number(IdSearch));
    // Each check box gets its resource id as object name, the same as the other controls.
    const auto check = [&](int id, bool checked) {
        auto* box = new QCheckBox(texts->ControlText(id), this);
        box->setObjectName(QString::number(id));
        box->setChecked(checked);
        return box;
    };
    m_merge = check(IdMergeCh, true);
    m_roundTime = check(IdRoundTime, true);
    m_save = check(IdSave, false);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QString::number(IdSaveFolder));
    m_browse = new QPushButton(texts->ControlText(IdBrowse), this);
    m_browse->setObjectName(QString::number(IdBrowse));
    m_default = new QPushButton(texts->ControlText(IdDefault), this);
    m_default->setObjectName(QString::number(IdDefault));
    m_period = new PeriodCtrl(this, host);
    m_result = new SkyLkrMainLcResult(this, host);
    m_result->Init();
    m_result->SetMainPage(this);

    // This chain orders focus for programmatic moves. Tab presses themselves are taken over in
    // eventFilter.
    setTabOrder(m_keywords, m_search);
    setTabOrder(m_search, m_period);
    setTabOrder(m_period, m_merge);
    setTabOrder(m_merge, m_roundTime);
    setTabOrder(m_roundTime, m_save);
    setTabOrder(m_save, m_folder);
    setTabOrder(m_folder, m_browse);
    setTabOrder(m_browse, m_default);
    setTabOrder(m_default, m_result);
    // Keys reach the keyword box itself, which hands them to its edit field by a direct call that
    // no event filter sees: the page watches the box.
    for (QWidget* child : std::initializer_list<QWidget*>{m_keywords, m_search, m_merge, m_roundTime, m_save,
                                                          m_folder, m_browse, m_default, m_result})
        child->installEventFilter(this);
    connect(m_search, &QPushButton::clicked, this, &SkyLkrMain::OnSearch);
    connect(m_save, &QCheckBox::toggled, this, &SkyLkrMain::ApplySaveCheck);
    connect(m_browse, &QPushButton::clicked, this, &SkyLkrMain::OnBrowse);
    connect(m_default, &QPushButton::clicked, this, &SkyLkrMain::OnDefault);
    connect(m_folder, &QLineEdit::textChanged, this, [this](const QString& text) { m_saveFolder = text; });

    // The margin m is half the search button's hinted height. With a height of 24, m is 12: the
    // label sits at x 12, and the keyword box starts 6 pixels after the label.
    const int m = m_search->sizeHint().height() / 2;
    const QSize label = m_keywordsLabel->sizeHint();
    const QSize combo = m_keywords->sizeHint();
    m_keywordsLabel->setGeometry(m, m + (combo.height() - label.height()) / 2, label.width(), label.height());
    m_keywords->setGeometry(m + label.width() + m / 2, m, combo.width(), combo.height());
    const QSize period = m_period->sizeHint();
    m_period->setGeometry(m, m + combo.height() + m, period.width(), period.height());
    const QSize button = m_search->sizeHint();
    m_search->setGeometry(m_period->geometry().right() + m, m_period->y(), button.width(), button.height());
    // bottom() is inclusive, hence the +1 before adding the gap.
    int y = m_period->geometry().bottom() + 1 + m / 2;
    int x = m;
    for (QCheckBox* box : {m_merge, m_roundTime}) {
        box->setGeometry(x, y, box->sizeHint().width(), box->sizeHint().height());
        x = box->geometry().right() + 2 * m;
    }
    y = m_merge->geometry().bottom() + 1 + m / 2;
    m_save->setGeometry(m, y, m_save->sizeHint().width(), m_save->sizeHint().height());
    y = m_save->geometry().bottom() + 1 + m / 4;
    m_folder->setGeometry(m, y, m_folder->sizeHint().width(), m_folder->sizeHint().height());
    // The Browse button is made twice as wide as it is tall.
    m_browse->resize(m_browse->sizeHint().height() * 2, m_browse->sizeHint().height());
    m_default->resize(m_default->sizeHint());
    m_browse->move(m_folder->geometry().right() + m, y);
    m_default->move(m_browse->geometry().right() + m, y);
    m_result->move(m, m_default->geometry().bottom() + 1 + m);
    // Sets the initial enabled state. toggled fires only on a change, and the save box starts
    // unchecked.
    ApplySaveCheck();
}

QWidget* SkyLkrMain::FirstControl() const
{
    return m_keywords;
}

void SkyLkrMain::SetSaveFolder(const QString& folder)
{
    m_saveFolder = folder;
    // setText also fires textChanged, whose handler stores the same value into m_saveFolder again.
    m_folder->setText(folder);
}

void SkyLkrMain::ApplySaveCheck()
{
    const bool on = m_save->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_folder, m_browse, m_default})
        control->setEnabled(on);
}

void SkyLkrMain::OnBrowse()
{
    const QString folder = ChooseFolder(window(), LoadResString(IdsChooseFolder), m_folder->text());
    // A cancelled chooser returns empty and leaves the folder text unchanged; state is saved
    // either way.
    if (!folder.isEmpty())
        m_folder->setText(folder);
    m_folder->setFocus();
    SaveSkyLkrState();
}

void SkyLkrMain::OnDefault()
{
    // With no host, the folder text is cleared.
    m_folder->setText(m_host ? m_host->GetDefaultSaveFolder() : QString());
    SaveSkyLkrState();
}

void SkyLkrMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Uses the button's actual height, not its hint as in the constructor. Widths and heights are
    // kept at 1 or more for very small pages. The keyword box stretches to the right edge; Default
    // and Browse are pinned right and the folder edit fills the gap; the result list takes the
    // remaining area.
    const int m = m_search->height() / 2;
    m_keywords->resize(std::max(width() - m - m_keywords->x(), 1), m_keywords->height());
    m_period->move(m, m_keywords->geometry().bottom() + 1 + m);
    m_default->move(width() - m - m_default->width(), m_default->y());
    m_browse->move(m_default->x() - m - m_browse->width(), m_browse->y());
    m_folder->resize(std::max(m_browse->x() - m - m_folder->x(), 1), m_folder->height());
    m_result->resize(std::max(width() - 2 * m, 1), std::max(height() - m - m_result->y(), 1));
    update();
}

void SkyLkrMain::SetPrm(const PrmSearch& prm)
{
    m_prm = prm;
    m_keywords->setEditText(prm.keywords);
    m_period->SetPeriod(prm.period_num, prm.period_type, prm.start_time, prm.end_time);
    m_merge->setChecked(prm.merge_ch != 0);
    m_roundTime->setChecked(prm.adjust_time != 0);
}

PrmSearch SkyLkrMain::GetPrm()
{
    // Starts from the stored m_prm, so fields the page has no control for keep their values.
    PrmSearch prm = m_prm;
    prm.keywords = m_keywords->currentText();
    const std::uint32_t type = m_period->GetPeriodType();
    prm.period_type = type > MaxPeriodType ? 0 : type;
    prm.period_num = m_period->GetCount();
    prm.start_time = m_period->GetStart();
    prm.end_time = m_period->GetEnd();
    prm.merge_ch = m_merge->isChecked() ? 1 : 0;
    prm.save_files = m_save->isChecked() ? 1 : 0;
    prm.adjust_time = m_roundTime->isChecked() ? 1 : 0;
    return prm;
}

SkyLkrDlgDownload::Prm SkyLkrMain::GetDownloadPrm()
{
    const PrmSearch prm = GetPrm();
    SkyLkrDlgDownload::Prm download;
    download.words = SplitKeywords(prm.keywords);
    // The 64-bit times are narrowed to 32 bits here; OnSearch compares these narrowed values with
    // the task's bounds.
    download.start = std::int32_t(prm.start_time);
    download.end = std::int32_t(prm.end_time);
    download.merge = prm.merge_ch;
    download.roundTime = prm.adjust_time;
    download.save = prm.save_files;
    download.saveFolder = m_saveFolder;
    return download;
}

void SkyLkrMain::Redraw()
{
    m_result->Redraw();
}

void SkyLkrMain::SetPeriodTask(const std::shared_ptr<SkyLkr::AsyncPeriod>& task)
{
    m_task = task;
    // Treats the handed-over task's outputs as current, and m_prm captures the controls as they
    // are. If the page's period differs from the task's bounds, OnSearch still reruns it.
    // m_fromLogin forces the rows to be replaced even when nothing else changed.
    m_boundsKnown = true;
    m_prm = GetPrm();
    m_fromLogin = true;
    OnSearch();
    m_fromLogin = false;
}

bool SkyLkrMain::RunPeriod(std::int64_t first, std::int64_t last)
{
    // Writes the bounds into the shared task before the modal dialog runs it. Only kFinished marks
    // the bounds as known.
    m_task->first = first;
    m_task->last = last;
    SkyLkrDlgPeriod dialog(window(), m_task);
    dialog.exec();
    m_boundsKnown = m_task->GetState() == SkyLkr::SkyLkrAsync::kFinished;
    return m_boundsKnown;
}

void SkyLkrMain::OnSearch()
{
    // The button is disabled while searching; the guard puts back its earlier state on every
    // return, including the early ones.
    const bool enabled = m_search->isEnabled();
    m_search->setEnabled(false);
    const auto restore = qScopeGuard([this, enabled] { m_search->setEnabled(enabled); });
    if (!m_task)
        return;
    const SkyLkrDlgDownload::Prm prm = GetDownloadPrm();
    bool refresh = m_fromLogin;
    QString failure;
    // Reruns when the last run did not finish, or when either bound changed.
    if (!m_boundsKnown || std::int64_t(prm.start) != m_task->first || std::int64_t(prm.end) != m_task->last) {
        if (!RunPeriod(prm.start, prm.end)) {
            // A cancelled run leaves the rows as they were; a failed one shows what it found.
            if (m_task->GetState() != SkyLkr::SkyLkrAsync::kFailed)
                return;
            const auto& errors = m_task->Errors();
            failure = SkyLkrFailureText(errors.empty() ? QString() : errors.front().second, IdsFetchFailed);
        }
        refresh = true;
    }
    const WaitCursor wait;
    if (CbKeywords::AddHistory(prm.words) != 0 && m_host != nullptr)
        CbKeywords::SaveHistory(m_host->GetKeywordsPath());
    // New words also force a refresh. The same words with unchanged bounds leave the rows as they
    // are.
    if (!m_lastWords || *m_lastWords != prm.words)
        refresh = true;
    SkyLkrDownloads kept;
    for (const auto& task : m_task->MakeDownloads())
        if (Matches(*task, prm.words))
            kept.push_back(task);
    if (refresh) {
        m_result->SetResults(kept);
        // A failure message takes precedence over the no-data notice. No notice appears without a
        // host.
        if (m_host && !failure.isEmpty())
            m_host->ShowError(QString(), failure, window());
        else if (m_host && kept.empty())
            m_host->ShowInfo(QString(), LoadResString(IdsNoPeriodData), window());
    }
    // Remembered even when the rows were not refreshed.
    m_lastWords = prm.words;
}

bool SkyLkrMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_result && event->type() == QEvent::FocusIn) {
        // Gaining focus on the result list starts a search. It is queued, so it runs after the
        // focus event has been handled.
        QMetaObject::invokeMethod(this, &SkyLkrMain::OnSearch, Qt::QueuedConnection);
    } else if (watched == m_folder && event->type() == QEvent::FocusIn) {
        m_folderOnFocus = m_saveFolder;
    } else if (watched == m_folder && event->type() == QEvent::FocusOut) {
        // State is saved only when the folder text differs from what it was when the edit gained
        // focus.
        if (m_saveFolder != m_folderOnFocus)
            SaveSkyLkrState();
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab is always consumed. From Search it goes to the period's type box, from the result list
    // to the login page when one is set, and elsewhere to the next control within the page.
    if (key->key() == Qt::Key_Tab) {
        if (watched == m_search)
            m_period->TypeCombo()->setFocus(Qt::TabFocusReason);
        else if (watched == m_result && m_tab)
            m_tab->setFocus(Qt::TabFocusReason);
        else
            FocusNextWithin(this, static_cast<QWidget*>(watched));
        return true;
    }
    // Return and Enter are consumed for every watched control, so they go no further. Only in the
    // keyword box do they queue a search.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (watched == m_keywords)
            QMetaObject::invokeMethod(this, &SkyLkrMain::OnSearch, Qt::QueuedConnection);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vnadvopen
