/*
 * Builds the Log Hub search page and ties its controls together. The server list chooses the
 * server through SetServer; OnSearch turns the page's settings into a HubApiChartList call, runs
 * it in a modal HubDlgChartList and passes the charts to ShowCharts, which keeps all of them and
 * shows the ones that match the keywords through ApplyFilter. m_lastRequest holds the settings of
 * the last fetch that succeeded and m_lastAttempt those of the last fetch tried, so focusing the
 * result list refetches only after the period, merge or type changed. A filter on the child
 * controls routes Tab and Enter, and an application-wide filter follows the maintenance letter
 * that, together with Ctrl+Shift during a resize, reveals the data-type controls.
 */
#include "libs/advancedopen/loghub/HubMainWnd.h"

#include "VnGraphAdvancedOpen.h"
#include "libs/advancedopen/loghub/HubDlgChartList.h"
#include "libs/advancedopen/loghub/HubTab.h"
#include "libs/advancedopen/loghub/HubTabLc.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/PeriodCtrl.h"
#include "libs/advancedopen/window/ResModule.h"
#include "libs/advancedopen/window/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace vnadvopen {

namespace {

// GetPrm reads any period type above this as 0.
constexpr std::uint32_t MaxPeriodType = 8;
// Held with Ctrl+Shift while the page is resized, it shows the data-type controls.
constexpr int MaintenanceKey = Qt::Key_H;

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Whether one of the words is part of the chart's model, serial text or name.
// What a fetch with these settings would ask.
HubLastRequest RequestOf(const LogHubInfo& server, const PrmSearch& prm)
{
    // The server is copied by value, so the request does not change when the stored server is
    // renamed after a fetch.
    return HubLastRequest{server, prm.merge_ch != 0, prm.start_time, prm.end_time, prm.data_type};
}

bool SameFetch(const HubLastRequest& a, const HubLastRequest& b)
{
    // The server is left out because SetServer clears both requests when it changes; only merge,
    // period and type decide a refetch.
    return a.merge == b.merge && a.first == b.first && a.last == b.last && a.type == b.type;
}

bool Matches(const HubLoggerInfo& chart, const std::vector<QString>& words)
{
    // With no words, every chart is kept.
    if (words.empty())
        return true;
    const QString serial = FormatSerialHex(chart.serial);
    // One word found in any of the three texts is enough, and case counts; e.g. the words {"AB",
    // "99"} match a chart named "Lab 99" through "99" alone.
    return std::any_of(words.begin(), words.end(), [&](const QString& word) {
        return chart.model.contains(word) || serial.contains(word) || chart.name.contains(word);
    });
}

// Follows the maintenance letter in every key event of the program.
class ChordWatch : public QObject {
public:
    using QObject::QObject;
    bool held = false;

protected:
    // Auto-repeats are ignored, so held follows only the real press and release; the event is
    // always passed on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            && static_cast<QKeyEvent*>(event)->key() == MaintenanceKey && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            held = event->type() == QEvent::KeyPress;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

HubMainWnd::HubMainWnd(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : QWidget(parent), m_host(host)
{
    setObjectName(QString::number(DialogId));
    const auto texts = LoadResDialog(DialogId);
    m_keywordsLabel = new QLabel(texts->ControlText(QStringLiteral("keywords")), this);
    m_keywords = new CbKeywords(this);
    m_keywords->setObjectName(QString::number(IdKeywords));
    m_search = new QPushButton(texts->ControlText(IdSearch), this);
    m_search->setObjectName(QString::number(IdSearch));
    m_merge = new QCheckBox(texts->ControlText(IdMergeCh), this);
    m_merge->setObjectName(QString::number(IdMergeCh));
    // Merging starts on.
    m_merge->setChecked(true);
    m_typeLabel = new QLabel(texts->ControlText(IdTypeLabel), this);
    m_typeLabel->setObjectName(QString::number(IdTypeLabel));
    m_type = new QComboBox(this);
    m_type->setObjectName(QString::number(IdType));
    m_type->addItems({texts->ControlText(QStringLiteral("recorded")), texts->ControlText(QStringLiteral("current"))});
    m_type->setCurrentIndex(0);
    // The data-type controls start hidden; only resizeEvent with the maintenance chord held shows
    // them.
    m_typeLabel->hide();
    m_type->hide();
    m_period = new PeriodCtrl(this, host);
    m_result = new HubMainLc(this, host);
    m_result->Init();
    m_result->SetMainPage(this);

    setTabOrder(m_keywords, m_search);
    setTabOrder(m_search, m_period);
    setTabOrder(m_period, m_merge);
    setTabOrder(m_merge, m_type);
    setTabOrder(m_type, m_result);
    // Keys reach the keyword box itself, which hands them to its edit field by a direct call that
    // no event filter sees: the page watches the box.
    for (QWidget* child : std::initializer_list<QWidget*>{m_keywords, m_search, m_merge, m_type, m_result})
        child->installEventFilter(this);
    // The watcher is a child of the page, so it is deleted with the page, and Qt drops a deleted
    // object from the application's filters; the lambda reads its flag through the pointer.
    auto* chord = new ChordWatch(this);
    qApp->installEventFilter(chord);
    m_chordHeld = [chord] { return chord->held; };
    PlaceControls();
    connect(m_search, &QPushButton::clicked, this, &HubMainWnd::OnSearch);
}

void HubMainWnd::PlaceControls()
{
    // The margin m is half the search button's height, and every gap below is m or a fraction of
    // it; e.g. a 24-pixel button gives m = 12 and a 6-pixel gap between label and box.
    const int m = m_search->sizeHint().height() / 2;
    const QSize label = m_keywordsLabel->sizeHint();
    const QSize combo = m_keywords->sizeHint();
    m_keywordsLabel->setGeometry(m, m + (combo.height() - label.height()) / 2, label.width(), label.height());
    m_keywords->setGeometry(m + label.width() + m / 2, m, combo.width(), combo.height());
    const QSize period = m_period->sizeHint();
    m_period->setGeometry(m, m + combo.height() + m, period.width(), period.height());
    const QSize button = m_search->sizeHint();
    m_search->setGeometry(m_period->geometry().right() + m, m_period->y(), button.width(), button.height());
    // QRect::bottom is one less than y plus height, hence the +1.
    const int optionsTop = m_period->geometry().bottom() + 1 + m / 2;
    const QSize merge = m_merge->sizeHint();
    m_merge->setGeometry(m, optionsTop, merge.width(), merge.height());
    const QSize typeLabel = m_typeLabel->sizeHint();
    const QSize type = m_type->sizeHint();
    const int typeLeft = m_merge->geometry().right() + 2 * m;
    m_typeLabel->setGeometry(typeLeft, optionsTop + (type.height() - typeLabel.height()) / 2, typeLabel.width(),
                             typeLabel.height());
    m_type->setGeometry(typeLeft + typeLabel.width() + m / 2, optionsTop, type.width(), type.height());
    // The list is only placed here; resizeEvent gives it its size.
    m_result->move(m, optionsTop + std::max(merge.height(), type.height()) + m);
}

void HubMainWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // The letter must be held (ChordWatch) while Ctrl and Shift are both down right now; once
    // shown, the controls stay shown.
    if (m_chordHeld() && (QGuiApplication::queryKeyboardModifiers() & both) == both) {
        m_typeLabel->show();
        m_type->show();
    }
    // The margin is worked out again from the button's current height, to match PlaceControls.
    const int m = m_search->height() / 2;
    m_keywords->resize(std::max(width() - m - m_keywords->x(), 1), m_keywords->height());
    m_period->move(m, m_keywords->geometry().bottom() + 1 + m);
    // std::max with 1 keeps the sizes positive when the page is squeezed.
    m_result->resize(std::max(width() - 2 * m, 1), std::max(height() - m - m_result->y(), 1));
    update();
}

void HubMainWnd::SetPrm(const PrmSearch& prm)
{
    m_prm = prm;
    m_keywords->setEditText(prm.keywords);
    m_period->SetPeriod(prm.period_num, prm.period_type, prm.start_time, prm.end_time);
    m_merge->setChecked(prm.merge_ch != 0);
    // A data type out of range leaves the combo with no selection, which GetPrm then reads back as
    // -1.
    m_type->setCurrentIndex(prm.data_type >= 0 && prm.data_type < m_type->count() ? prm.data_type : -1);
}

PrmSearch HubMainWnd::GetPrm()
{
    // Starting from the stored settings keeps the fields that the page has no control for.
    PrmSearch prm = m_prm;
    prm.keywords = m_keywords->currentText();
    const std::uint32_t type = m_period->GetPeriodType();
    prm.period_type = type > MaxPeriodType ? 0 : type;
    prm.period_num = m_period->GetCount();
    prm.start_time = m_period->GetStart();
    prm.end_time = m_period->GetEnd();
    prm.merge_ch = m_merge->isChecked() ? 1 : 0;
    prm.data_type = m_type->currentIndex();
    return prm;
}

void HubMainWnd::Redraw()
{
    m_result->Redraw();
}

void HubMainWnd::SetServer(const LogHubInfoPtr& server)
{
    // Choosing the same server again keeps the fetch and the lists.
    if (server == m_server)
        return;
    m_lastRequest.reset();
    m_lastAttempt.reset();
    m_server = server;
    m_allCharts.clear();
    // Forced, so the list empties without the no-data message.
    ApplyFilter(true);
}

void HubMainWnd::OnSearch()
{
    if (!m_server)
        return;
    const HubLastRequest request = RequestOf(*m_server, GetPrm());
    // Both are set before the dialog runs; a failed run clears only m_lastRequest, so
    // m_lastAttempt still stops a focus from refetching the same settings.
    m_lastRequest = request;
    m_lastAttempt = request;
    auto call = std::make_shared<HubApiChartList>();
    call->unknownVersion = request.server.isUnknownVersion ? 1 : 0;
    call->name = request.server.name;
    call->addr = request.server.addr;
    call->port = request.server.port;
    call->majorVersion = request.server.majorVersion;
    call->minorVersion = request.server.minorVersion;
    call->revisionVersion = request.server.revisionVersion;
    call->merge = request.merge ? 1 : 0;
    call->first = request.first;
    call->last = request.last;
    call->type = request.type;
    HubDlgChartList dialog(window(), m_host);
    if (dialog.Run(call) != HubDlgChartList::ResultOk) {
        m_lastRequest.reset();
        return;
    }
    const QString& hostName = dialog.Env()->hostName;
    // A host name sent by the server renames the stored server, is saved and refreshes the texts
    // of the server list.
    if (!hostName.isEmpty() && hostName != m_server->name) {
        m_server->name = hostName;
        SaveHubState();
        if (m_tab)
            m_tab->List()->RefreshTexts();
    }
    ShowCharts(call->charts);
}

void HubMainWnd::PostSearch()
{
    // Queued, so the search starts only after the events already waiting, such as the
    // double-click's, have run.
    QMetaObject::invokeMethod(this, &HubMainWnd::OnSearch, Qt::QueuedConnection);
}

void HubMainWnd::OnResultFocus()
{
    if (!m_server)
        return;
    // A fetch happens when there was no attempt yet or when the settings differ from the last
    // attempt.
    if (!m_lastAttempt || !SameFetch(*m_lastAttempt, RequestOf(*m_server, GetPrm())))
        OnSearch();
}

void HubMainWnd::ShowCharts(const HubLoggerInfos& charts)
{
    m_allCharts = charts;
    ApplyFilter(true);
}

void HubMainWnd::ApplyFilter(bool forced)
{
    const WaitCursor wait;
    const std::vector<QString> words = SplitKeywords(GetPrm().keywords);
    // A nonzero answer from AddHistory has the history saved to the host's keyword path.
    if (CbKeywords::AddHistory(words) != 0 && m_host != nullptr)
        CbKeywords::SaveHistory(m_host->GetKeywordsPath());
    // The history is updated before this early return, so a repeated Enter still records the
    // words.
    if (!forced && m_lastWords && *m_lastWords == words)
        return;
    m_shownCharts.clear();
    std::copy_if(m_allCharts.begin(), m_allCharts.end(), std::back_inserter(m_shownCharts),
                 [&](const auto& chart) { return Matches(*chart, words); });
    m_result->SetCharts(m_shownCharts);
    // Only an unforced filter (Enter in the keyword box) reports an empty result; the forced
    // refreshes after a fetch or a server change stay silent.
    if (!forced && m_shownCharts.empty() && m_host != nullptr)
        m_host->ShowInfo(QString(), LoadResString(IdsNoData), window());
    m_lastWords = words;
}

bool HubMainWnd::eventFilter(QObject* watched, QEvent* event)
{
    // Focus is checked before the key test, so a refetch follows however the list gets the focus.
    if (watched == m_result && event->type() == QEvent::FocusIn)
        OnResultFocus();
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab is redirected: from the search button into the period control's type box, from the list
    // to the server tab, and otherwise to the next control in the page; the key is consumed.
    if (key->key() == Qt::Key_Tab) {
        if (watched == m_search)
            m_period->TypeCombo()->setFocus(Qt::TabFocusReason);
        else if (watched == m_result && m_tab)
            m_tab->setFocus(Qt::TabFocusReason);
        else
            FocusNextWithin(this, static_cast<QWidget*>(watched));
        return true;
    }
    // Enter is consumed on every watched control, but it acts only on the keyword box.
    if (IsEnter(*key)) {
        if (watched == m_keywords)
            ApplyFilter(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vnadvopen
