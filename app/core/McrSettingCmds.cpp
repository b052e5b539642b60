/*
 * Setting commands compare the current value with the new one in Prepare. An equal value marks the
 * command ineffective and adds no sub-command. Otherwise one CmdLambda is added, whose do and undo
 * lambdas write the new and old values kept in fields. The date commands also tell the application
 * services, when there are any, that the date format changed. Their OnAfterChange hooks refresh
 * the panes that show dates.
 */
#include "app/core/McrSettingCmds.h"

#include "app/core/AppDateInfo.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/CmdLambda.h"
#include "app/core/IAppServices.h"
#include "app/core/McrRefresh.h"
#include "core/base/SeriousError.h"

namespace {

// Without installed services the model still changes; only the notification is skipped.
void NotifyDateFormatChanged()
{
    if (IAppServices* services = GetAppServices())
        services->NotifyDateFormatChanged();
}

}  // namespace

McrSetAddChWithList::McrSetAddChWithList(int value) : Mcr(QStringLiteral("McrSetAddChWithList")), m_newValue(value) {}

McrSetAddChWithList::~McrSetAddChWithList() = default;

void McrSetAddChWithList::Prepare()
{
    m_oldValue = GetAppModel().layoutInfo->addChWithList;
    if (m_oldValue == m_newValue) {
        SetEffective(false);
        return;
    }
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrSetAddChWithList"), [this] { GetAppModel().layoutInfo->addChWithList = m_newValue; },
        [this] { GetAppModel().layoutInfo->addChWithList = m_oldValue; }));
}

McrSetDateInfo::McrSetDateInfo(AppDateInfo* dateInfo, int formatIndex, bool daylight)
    : Mcr(QStringLiteral("McrSetDateInfo")), m_dateInfo(dateInfo), m_newDaylight(daylight),
      m_newFormatIndex(formatIndex)
{
    if (m_dateInfo == nullptr)
        throw SeriousError("Cmd\\McrSetDateInfo", 23);
}

McrSetDateInfo::~McrSetDateInfo() = default;

void McrSetDateInfo::Prepare()
{
    m_oldDaylight = m_dateInfo->daylight;
    m_oldDaylightBias = m_dateInfo->daylightBiasSec;
    m_oldFormatIndex = m_dateInfo->pattern.style;
    // The bias counts too: with daylight and format unchanged, an old bias other than 3600 still
    // makes an undo step, which sets the bias to 3600.
    if (m_oldDaylight == m_newDaylight && m_oldDaylightBias == m_newDaylightBias
        && m_oldFormatIndex == m_newFormatIndex) {
        SetEffective(false);
        return;
    }
    // Do and undo share this lambda, so both write the same three fields in the same order, the
    // format last, and then notify.
    const auto apply = [this](bool daylight, int bias, int formatIndex) {
        m_dateInfo->daylight = daylight;
        m_dateInfo->daylightBiasSec = bias;
        m_dateInfo->SetDateTimeFormat(formatIndex);
        NotifyDateFormatChanged();
    };
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrDaylightSaving_daylight"),
        [this, apply] { apply(m_newDaylight, m_newDaylightBias, m_newFormatIndex); },
        [this, apply] { apply(m_oldDaylight, m_oldDaylightBias, m_oldFormatIndex); }));
}

void McrSetDateInfo::OnAfterChange()
{
    using enum RefreshStep;
    // DateLabels comes first so the time axis has its new labels before the graph repaints;
    // Channels adds Thinning and DataTableChannels after these steps.
    static constexpr RefreshStep kSteps[] = {DateLabels, Graph, Channels, Cursors, Property, DataTable};
    RunRefreshSteps(kSteps);
}

McrDaylightSaving::McrDaylightSaving(int value) : Mcr(QStringLiteral("McrDaylightSaving")), m_newValue(value) {}

McrDaylightSaving::~McrDaylightSaving() = default;

void McrDaylightSaving::Prepare()
{
    // Stored as 0 or 1; the lambdas turn either stored value back into a bool with != 0.
    m_oldValue = GetAppModel().dateInfo.daylight ? 1 : 0;
    if (m_oldValue == m_newValue) {
        SetEffective(false);
        return;
    }
    const auto apply = [](bool daylight) {
        GetAppModel().dateInfo.daylight = daylight;
        NotifyDateFormatChanged();
    };
    Add(std::make_shared<CmdLambda>(
        QStringLiteral("McrDaylightSaving_daylight"), [this, apply] { apply(m_newValue != 0); },
        [this, apply] { apply(m_oldValue != 0); }));
}

void McrDaylightSaving::OnAfterChange()
{
    using enum RefreshStep;
    static constexpr RefreshStep kSteps[] = {Graph, Channels, Cursors, Property, DataTable};
    RunRefreshSteps(kSteps);
}
