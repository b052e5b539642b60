/*
 * Answers the macro engine's callbacks for one run: message boxes, application information,
 * read-only channel views and channel changes. SetCh and DeleteCh return at once while m_macro is
 * null, so OnBeginMacro must come first. Each change runs immediately through DoAndAdd and joins
 * the current McrMacro, which OnEndMacro hands to the model's history as a single command. Views
 * from GetCh are owned by m_views, so the pointers the engine holds stay valid until the next
 * OnBeginMacro or OnEndMacro.
 */
#include "app/core/AppMacroCallbacks.h"

#include "app/core/AppCh.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppMacroCh.h"
#include "app/core/AppModel.h"
#include "app/core/AppUtility.h"
#include "app/core/CmdAppAddCh.h"
#include "app/core/CmdAppDeleteCh.h"
#include "app/core/CmdAppSetVisibleDataTable.h"
#include "app/core/IAppServices.h"
#include "app/core/IMessageBox.h"
#include "app/core/McrChCmds.h"
#include "app/core/McrMacro.h"
#include "app/core/UserCh.h"
#include "core/filelib/GCh.h"

#include <algorithm>
#include <utility>

namespace {


// Runs the command at once and appends it to the macro.
void DoAndAdd(McrMacro& macro, const std::shared_ptr<Cmd>& command)
{
    // The macro keeps the commands in the order they ran, so the history receives them as one step
    // in that order.
    command->Do();
    macro.Add(command);
}

}  // namespace

AppMacroCallbacks::AppMacroCallbacks() = default;

AppMacroCallbacks::~AppMacroCallbacks() = default;

void AppMacroCallbacks::OnBeginMacro()
{
    // A macro left over from an earlier run is replaced without being recorded.
    m_views.clear();
    m_macro = std::make_shared<McrMacro>();
}

void AppMacroCallbacks::OnEndMacro()
{
    // No macro stays current after a run, so that nothing outside a run reaches an unrecorded one.
    const std::shared_ptr<McrMacro> macro = std::exchange(m_macro, nullptr);
    // A run that reached no command leaves the history untouched.
    if (macro && !macro->GetCmds().empty())
        GetAppModel().ExecuteCmd(true, macro);
    // Pointers handed out by GetCh are no longer valid from here on.
    m_views.clear();
}

int AppMacroCallbacks::Alert(const QString& text)
{
    // The caption is left empty, so MessageBox shows the application title.
    return MessageBox(text, QString(), 0, 1);
}

int AppMacroCallbacks::Confirm(const QString& text)
{
    const int answer = MessageBox(text, QString(), 1, 3);
    // The stop answer passes through unchanged. Otherwise OK gives 1 and any other button gives 0.
    return answer == kStopAnswer ? answer : answer == IMessageBox::PressedOk ? 1 : 0;
}

int AppMacroCallbacks::MessageBox(const QString& text, const QString& caption, int buttons, int icon)
{
    IMessageBox* box = GetMessageBox();
    // With no box installed, nothing is shown and the answer is PressedOther.
    if (!box)
        return IMessageBox::PressedOther;
    IAppServices* services = GetAppServices();
    // Codes outside the enum ranges fall back to the OK box and no icon instead of being cast.
    const auto shown = buttons >= IMessageBox::Ok && buttons <= IMessageBox::YesNo ? IMessageBox::Buttons(buttons)
                                                                                  : IMessageBox::Ok;
    const auto kind = icon >= IMessageBox::IconExclamation && icon <= IMessageBox::IconError ? IMessageBox::Icon(icon)
                                                                                             : IMessageBox::NoIcon;
    const IMessageBox::Pressed pressed = box->ShowButtons(caption.isEmpty() ? GetAppTitleText() : caption, text,
                                                          shown, kind, services ? services->GetDialogOwner() : nullptr);
    // Every answer except stop is returned as the enum's integer value.
    return pressed == IMessageBox::PressedStop ? kStopAnswer : pressed;
}

QString AppMacroCallbacks::GetAppInfo()
{
    const QString versionText = GetVersionText();
    // For "1.16.0 (JPN)", open is 7, the version is "1.16.0", and the language starts as "JPN)".
    // The trailing loop strips the ")". Text with no "(" is all version, with an empty language.
    const qsizetype open = versionText.indexOf(u'(');
    const QString version = (open < 0 ? versionText : versionText.left(open)).trimmed();
    QString language = open < 0 ? QString() : versionText.mid(open + 1);
    while (!language.isEmpty() && (language.front() == u' ' || language.front() == u')'))
        language.remove(0, 1);
    while (!language.isEmpty() && (language.back() == u' ' || language.back() == u')'))
        language.chop(1);
    const AppModel* model = FindAppModel();
    // Without a model the unit reads as celsius. With one, any view unit other than 13 reads as
    // fahrenheit.
    const bool fahrenheit = model && model->layoutInfo->viewTemperatureUnit != 13;
    QString info = QStringLiteral("{");
    const std::pair<const char*, QString> entries[] = {
        {"appName", GetAppTitleText()},
        {"appVersion", version},
        {"language", language},
        {"viewTemperatureUnit", fahrenheit ? QStringLiteral("fahrenheit") : QStringLiteral("celsius")},
    };
    // Each pair is appended as "key":"value" followed by a comma, in the array's order.
    for (const auto& [key, value] : entries)
        info += u'"' + QLatin1String(key) + QStringLiteral("\":\"") + value + QStringLiteral("\",");
    return info + u'}';
}

int AppMacroCallbacks::GetChCount()
{
    return static_cast<int>(GetAppModel().channels.size());
}

VnGraphMacroCh* AppMacroCallbacks::GetCh(int index)
{
    const std::shared_ptr<AppCh> channel = GetChByIndex(index);
    if (!channel)
        return nullptr;
    // Every call makes a fresh view, even for an index already asked for. m_views keeps each one
    // alive for the rest of the run.
    m_views.push_back(std::make_shared<AppMacroCh>(channel));
    return m_views.back().get();
}

bool AppMacroCallbacks::IsChSelected(int index)
{
    IAppServices* services = GetAppServices();
    if (!services)
        return false;
    const std::vector<int> selected = services->GetSelectedChannels();
    return std::find(selected.begin(), selected.end(), index) != selected.end();
}

int AppMacroCallbacks::SetCh(int index, const VnGraphMacroCh* data)
{
    // Outside a run, or with null data, nothing is added and the answer is still 0.
    if (!m_macro || !data)
        return 0;
    AppModel& model = GetAppModel();
    UserCh user;
    user.FromMacroCh(*data);
    const std::shared_ptr<AppCh> channel = AppCh::Create(VnGraphFileLib::MakeGCh(user));
    model.ApplyNextChStyle(*channel);
    channel->kind = AppCh::Kind{false, 0, data->GetKind()};
    // A stored temperature is shown in the display unit like any other.
    channel->SetViewUnit(model.layoutInfo->viewTemperatureUnit == kFahrenheitUnit ? kFahrenheitUnit : 13);

    // The add runs first because last is read from the count after it. With 3 channels, last
    // becomes 3: index 1 moves the new channel to place 1, while index 3 or -1 leaves it at the
    // end.
    DoAndAdd(*m_macro, std::make_shared<CmdAppAddCh>(std::vector{channel}));
    const int last = static_cast<int>(model.channels.size()) - 1;
    if (index >= 0 && index < last)
        DoAndAdd(*m_macro, std::make_shared<McrChReplace>(last, index));
    if (model.layoutInfo->addChWithList != 0)
        DoAndAdd(*m_macro, std::make_shared<CmdAppSetVisibleDataTable>(std::vector{channel}));
    return 0;
}

void AppMacroCallbacks::DeleteCh(int index)
{
    // A missing channel or no current run records nothing.
    if (!m_macro || !GetChByIndex(index))
        return;
    DoAndAdd(*m_macro, std::make_shared<CmdAppDeleteCh>(std::vector{index}, true));
}
