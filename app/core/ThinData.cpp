/*
 * Connects the thin-data window to the application. ThinDataCallbacksImpl answers the window's
 * calls with the favorites path, the channel list, and functors that run the thinning and the
 * message boxes. ThinData owns the window: it creates the window on demand with those callbacks
 * and deletes it when destroyed.
 */
#include "app/core/ThinData.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ThinDataFunctor.h"

#include <cstdint>
#include <utility>
#include <vector>

ThinDataCallbacksImpl::~ThinDataCallbacksImpl() = default;

QString ThinDataCallbacksImpl::GetFavoritePath()
{
    // The path is cached once found. While there are no services or no data folder, it stays empty
    // and is looked up again on the next call.
    if (m_favoritePath.isEmpty()) {
        IAppServices* services = GetAppServices();
        const QString folder = services ? services->GetDataFolder() : QString();
        if (!folder.isEmpty())
            m_favoritePath = folder + QStringLiteral("/ThinData.favorite");
    }
    return m_favoritePath;
}

void ThinDataCallbacksImpl::EnumChs(VnThinDataSrcChannels* sink)
{
    std::vector<std::pair<QString, std::int64_t>> records;
    // The model is read inside RunOnUiThread into copied records, and the sink is filled from
    // those copies afterwards, outside the lambda.
    RunOnUiThread([&records] {
        const AppModel* model = FindAppModel();
        if (!model)
            return;
        const std::vector<std::shared_ptr<AppCh>> channels = model->channels;
        for (const std::shared_ptr<AppCh>& channel : channels)
            records.emplace_back(FormatChNumber(*channel) + u' ' + channel->GetName(), channel->GetInterval());
    });
    for (const auto& [name, interval] : records)
        sink->Add(name, interval);
}

int ThinDataCallbacksImpl::Execute(const VnThinDataCondition* condition)
{
    ThinDataFunctor functor(condition);
    RunFunctor(functor);
    // Returns 1 whatever the functor did.
    return 1;
}

int ThinDataCallbacksImpl::ShowConfirm(const QString& caption, const QString& text, QWidget* owner)
{
    ShowConfirmFunctor functor(owner, caption, text);
    RunFunctor(functor);
    return functor.answer;
}

void ThinDataCallbacksImpl::ShowFailed(const QString& caption, const QString& text, QWidget* owner)
{
    ShowFaildFunctor functor(owner, caption, text);
    RunFunctor(functor);
}

ThinData::ThinData() = default;

ThinData::~ThinData()
{
    DeleteWnd();
}

bool ThinData::CreateWnd()
{
    // Repeated calls reuse the existing window.
    if (window)
        return true;
    window = VnGraphThinDataCreateWnd(nullptr, &callbacks);
    // A new window lists nothing until it is refreshed; later changes refresh it (Refresh).
    if (window)
        window->Refresh();
    return window != nullptr;
}

void ThinData::ShowWnd()
{
    if (CreateWnd())
        window->Show();
}

void ThinData::DeleteWnd()
{
    // `window` is reset to null so that Refresh and CreateWnd treat the window as gone.
    VnGraphThinDataDeleteWnd(window);
    window = nullptr;
}

void ThinData::Refresh()
{
    if (window)
        window->Refresh();
}
