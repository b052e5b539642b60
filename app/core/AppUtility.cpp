/*
 * Free helpers that look up the application state or the current graph on every call. Most of them
 * return empty, -1 or 0 when that state is absent; GetChsByIndexes, GetFirstTimeAxis and
 * GetGraphXRange throw instead. Channel lookups compare pointers by identity against
 * AppModel::channels. The context-menu helpers track a QMenu at the cursor and send the chosen id
 * to the owner's OnCommand. The property-grid factories build rows from resource strings and set
 * their changed colours to black so that edited values are not highlighted.
 */
#include "app/core/AppUtility.h"

#include "app/core/AppCh.h"
#include "app/core/AppModel.h"
#include "app/core/IAppServices.h"
#include "app/core/IPaneRefresh.h"
#include "app/core/PrmScaleExpr.h"
#include "core/base/SeriousError.h"
#include "core/base/TextConv.h"
#include "core/filelib/ChDataIterator.h"
#include "core/filelib/ICh.h"
#include "core/graph/Axis.h"
#include "core/graph/AxisStuff.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/ScrollBar.h"
#include "core/io/StringUtils.h"
#include "app/core/ResourceDll.h"
#include "kits/propgrid/PGPColor.h"
#include "kits/propgrid/PGPNumber.h"
#include "kits/propgrid/PGPString.h"
#include "platform/widgets/CMFCPropertyGridCtrl.h"
#include "platform/widgets/CmdTarget.h"
#include "platform/widgets/Menus.h"

#include <QCursor>
#include <QDateEdit>
#include <QDateTime>
#include <QMenu>
#include <QTimeEdit>

#include <QLocale>

#include <algorithm>
#include <limits>
#include <stdexcept>

int GetChIndex(const AppCh& channel)
{
    const AppModel* model = FindAppModel();
    if (model == nullptr)
        return -1;
    const auto& channels = model->channels;
    // Compares addresses, so only the very object held in the list matches, never an equal copy.
    const auto found = std::find_if(channels.begin(), channels.end(),
                                    [&](const std::shared_ptr<AppCh>& ch) { return ch.get() == &channel; });
    return found == channels.end() ? -1 : static_cast<int>(found - channels.begin());
}

std::shared_ptr<AppCh> GetChByIndex(int index)
{
    const AppModel* model = FindAppModel();
    // The negative check must come before the cast, because casting -1 to size_t gives a huge
    // value.
    if (model == nullptr || index < 0 || static_cast<std::size_t>(index) >= model->channels.size())
        return nullptr;
    return model->channels[static_cast<std::size_t>(index)];
}

void GetChsByIndexes(const std::vector<int>& indexes, std::vector<std::shared_ptr<AppCh>>& channels)
{
    // Cleared first, so after a throw the vector holds only the channels that came before the bad
    // place.
    channels.clear();
    for (const int index : indexes) {
        std::shared_ptr<AppCh> channel = GetChByIndex(index);
        if (!channel)
            throw SeriousError("AppStuff.cpp", 412);
        channels.push_back(std::move(channel));
    }
}

bool HasSubSecondInterval()
{
    const AppModel* model = FindAppModel();
    if (model == nullptr)
        return false;
    return std::any_of(model->channels.begin(), model->channels.end(), [](const std::shared_ptr<AppCh>& ch) {
        // Hidden channels are skipped however fast they record; for example an interval of 500
        // counts and 1000 does not.
        const std::int64_t interval = ch->GetInterval();
        return ch->IsVisible() && interval != -1 && interval < 1000;
    });
}

std::shared_ptr<vngGraph::Axis> GetFirstAxisY()
{
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    if (!graph)
        return nullptr;
    // The axis list is held by value here, and the returned shared pointer keeps its axis alive
    // after the list is gone.
    const vngGraph::GraphAxes::AxisList axes = vngGraph::GraphStuff::GetYAxes(*graph);
    return axes.empty() ? nullptr : axes.front();
}

std::shared_ptr<vngGraph::Axis> FindFirstTimeAxis()
{
    const std::shared_ptr<vngGraph::Graph> graph = GetCurrentGraph();
    // GetAxes is checked for null before its time-axis list is read.
    if (!graph || !graph->GetAxes() || graph->GetAxes()->GetTimeXAxes().empty())
        return nullptr;
    return graph->GetAxes()->GetTimeXAxes().front();
}

std::shared_ptr<vngGraph::Axis> GetFirstTimeAxis()
{
    std::shared_ptr<vngGraph::Axis> axis = FindFirstTimeAxis();
    if (!axis)
        throw std::out_of_range("invalid vector<T> subscript");
    return axis;
}

void GetGraphXRange(double& start, double& end)
{
    // When there is no time axis, GetFirstTimeAxis throws before either output is written, so
    // start and end keep their old values.
    const std::shared_ptr<vngGraph::ScrollBar> bar = GetFirstTimeAxis()->GetScrollBar();
    start = bar->GetDisplayMin();
    end = bar->GetDisplayMax();
}

QString FormatAxisCaption(const std::shared_ptr<vngGraph::Axis>& axis)
{
    // For example the title "Voltage" with the unit "V" gives "Voltage [V]"; with an empty unit it
    // gives just "Voltage".
    QString caption = vngGraph::AxisStuff::GetTitleText(axis);
    const QString unit = vngGraph::AxisStuff::GetUnitText(axis);
    if (!unit.isEmpty())
        caption += QStringLiteral(" [") + unit + u']';
    return caption;
}

int GetLocaleMeasureSystem()
{
    // A static local, so the locale is read on the first call, and later changes of the system
    // setting are not seen. C++ makes its initialisation thread-safe.
    static const int measure = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? 1 : 0;
    return measure;
}

std::shared_ptr<PrmScaleExpr> ParseScaleExprText(const QString& text)
{
    // Lines after the fourth are ignored.
    const QStringList parts = SplitString(text, u"\n");
    if (parts.size() < 4)
        return nullptr;
    auto expression = std::make_shared<PrmScaleExpr>();
    expression->inputMode = 1;
    expression->inputSlope = parts[0];
    expression->inputIntercept = parts[1];
    expression->expression.significantFigures = ParseCInt(parts[2]);
    expression->unit = parts[3];
    // Computed before the flag is set, so a definition that fails to compute is dropped rather
    // than returned half-filled.
    if (expression->Compute() != PrmScaleExpr::kComputed)
        return nullptr;
    expression->fromRecordedData = 1;
    return expression;
}

std::int64_t GetTimeDiffSeconds(const VnGraphFileLib::ICh& channel)
{
    const std::int64_t timeDiff = channel.GetTimeDiff();
    // The int64 maximum marks a channel without a recorded difference; otherwise, for example,
    // 32400000 ms gives 32400 s.
    if (timeDiff != std::numeric_limits<std::int64_t>::max())
        return timeDiff / 1000;
    const AppModel* model = FindAppModel();
    // The bias is in minutes with the opposite sign, so a bias of -540 gives 32400 s.
    return model ? model->dateInfo.timeZoneBias * std::int64_t{-60} : 0;
}

std::size_t DataIteratorDistance(const VnGraphFileLib::ChDataIterator& begin, const VnGraphFileLib::ChDataIterator& end)
{
    std::size_t distance = 0;
    // Only == is used to test for the end; the count takes time linear in the number of positions.
    for (VnGraphFileLib::ChDataIterator it = begin; !(it == end); it.Next())
        ++distance;
    return distance;
}

std::int64_t SnapOffsetToInterval(std::int64_t time, std::int64_t interval)
{
    if (interval == 0 || interval == -1)
        return 0;
    // Intervals above a minute snap to whole minutes; for example 120000 acts as 60000.
    interval = std::min<std::int64_t>(interval, 60000);
    // The floor remainder: times before 1970 land on the nearest multiple too.
    const std::int64_t r = ((time % interval) + interval) % interval;
    // With an interval of 1000: time 1234 gives r 234 and offset -234 (to 1000); 1700 gives 300
    // (to 2000); a tie at r 500 gives +500; time -300 gives r 700 and offset 300 (to 0).
    return r >= interval / 2 ? interval - r : -r;
}

unsigned int TrackContextMenu(CCmdTarget* owner, QMenu& menu)
{
    return CContextMenuManager::TrackPopupMenu(menu, QCursor::pos(), owner);
}

int ShowContextMenu(CCmdTarget* owner, QMenu* menu)
{
    if (menu == nullptr)
        return 1;
    const unsigned int id = TrackContextMenu(owner, *menu);
    // An id of 0 means the menu was dismissed, so nothing is dispatched; with a null owner the
    // menu is still shown but no command runs.
    if (id != 0 && owner != nullptr)
        owner->OnCommand(id);
    return 0;
}

namespace {

// The window the owner's menus belong to: the owner when it is a widget, else the widget it lives
// in; null for an owner outside any widget.
QWidget* OwnerWindow(CCmdTarget* owner)
{
    // dynamic_cast gives null for an owner that is not a QObject, which ends the walk at once.
    for (QObject* object = dynamic_cast<QObject*>(owner); object != nullptr; object = object->parent())
        if (object->isWidgetType())
            return static_cast<QWidget*>(object);
    return nullptr;
}

}  // namespace

unsigned int TrackContextMenuByName(CCmdTarget* owner, const QString& name)
{
    // Menu 553 holds the context menus of the tables, the graph and the editors.
    const auto resource = ResourceDll::ProgramModule().LoadMenu(553);
    if (!resource)
        return 1;
    // Item texts are compared as a 256-character buffer holds them.
    constexpr qsizetype MaxItemText = 255;
    const auto item = std::find_if(resource->items.begin(), resource->items.end(), [&](const MenuItemResource& i) {
        return i.kind == MenuItemResource::Popup && i.text.left(MaxItemText) == name;
    });
    if (item == resource->items.end())
        return 2;
    // Owned by the owner's window, so that the window knows the menu for its own.
    QMenu menu(OwnerWindow(owner));
    // The popup's own items are appended, not the popup itself, so its entries open as the top
    // level of the menu.
    AppendMenuItems(menu, item->items);
    return TrackContextMenu(owner, menu);
}

void ResetPropertyPane()
{
    IAppServices* services = GetAppServices();
    if (services == nullptr)
        return;
    // The object window is closed before the grid is shown, so the pane is left showing the grid.
    // The layout is adjusted last, and only when the pane is visible.
    services->CloseObjectWindow();
    services->ShowGrid();
    PaneRefresh().RefreshProperty();
    if (services->IsPropertyPaneVisible())
        services->AdjustLayout();
}

vngMFC::PGPString* NewPGPString(unsigned int nameId, unsigned int descriptionId)
{
    return new vngMFC::PGPString(LoadResString(nameId), QString(), LoadResString(descriptionId), nameId);
}

vngMFC::PGPNumber* NewPGPNumber(unsigned int nameId, unsigned int descriptionId)
{
    // The number starts at 0.
    auto* item = new vngMFC::PGPNumber(LoadResString(nameId), 0, LoadResString(descriptionId), nameId);
    item->EnableSpinControl(true, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return item;
}

vngMFC::PGPColor* NewPGPColor(unsigned int nameId, unsigned int descriptionId)
{
    auto* item = new vngMFC::PGPColor(LoadResString(nameId), 0, LoadResString(descriptionId), nameId);
    item->changedName = 0;
    item->changedValue = 0;
    item->EnableAutomaticButton(QStringLiteral("m_name_transparent_button"), CLR_NONE);
    item->automaticLabel = QStringLiteral("m_name_transparent_button");
    item->EnableOtherButton(LoadResString(2267), true);
    return item;
}

namespace {

// Black changed colours on the row and, for a group, on its rows at any depth.
void ClearChangedColors(CMFCPropertyGridProperty& row)
{
    // PGPBase is tried first. A row that matches neither cast keeps its colours, but its sub-items
    // are still visited.
    if (auto* item = dynamic_cast<vngMFC::PGPBase*>(&row)) {
        item->changedName = 0;
        item->changedValue = 0;
    } else if (auto* color = dynamic_cast<vngMFC::PGPColor*>(&row)) {
        color->changedName = 0;
        color->changedValue = 0;
    }
    // The recursion goes as deep as the groups are nested.
    for (int i = 0; i < row.GetSubItemsCount(); ++i)
        ClearChangedColors(*row.GetSubItem(i));
}

}  // namespace

void ResetPropertyGridSubItems(CMFCPropertyGridCtrl& grid)
{
    for (int i = 0; i < grid.GetPropertyCount(); ++i)
        ClearChangedColors(*grid.GetProperty(i));
}

std::int64_t GetDateTimeFromCtrls(const QDateEdit& date, const QTimeEdit& time)
{
    const QDate day = date.date();
    const QTime clock = time.time();
    if (!day.isValid() || !clock.isValid())
        return 0;
    // The QTime is rebuilt from hour, minute and second, so milliseconds are dropped. Qt::UTC
    // means no time-zone shift is applied to the shown values.
    return QDateTime(day, QTime(clock.hour(), clock.minute(), clock.second()), Qt::UTC).toSecsSinceEpoch();
}
