#include "app/core/AppMacroManager.h"

#include "VnGraphMacro.h"
#include "app/core/AppProfile.h"
#include "app/core/AppStuff.h"
#include "app/core/DlgMacroRun.h"
#include "app/core/IAppServices.h"
#include "app/core/IMessageBox.h"
#include "app/core/ResourceDll.h"
#include "core/io/SaveFile.h"
#include "core/io/StringUtils.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/Menus.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace {

constexpr unsigned int kStringRunError = 2571;   // "マクロ実行中にエラーが発生しました。"
constexpr unsigned int kStringSamples = 2572;    // "サンプル"
constexpr unsigned int kStringNoEngine = 2602;   // "マクロエンジンを作成できませんでした。"
constexpr unsigned int kStringWriteFailed = 2404;  // "書き込みに失敗しました。(%d)"
constexpr unsigned int kStringTimeLimit = 2620;  // "マクロの実行時間が60秒を超えたため、停止しました。"
constexpr unsigned int kStringMemoryLimit = 2621;  // "マクロが使うメモリが上限を超えたため、停止しました。"
constexpr unsigned int kStringStopped = 2622;    // "マクロを停止しました。"
constexpr unsigned int kStringUnreadable = 2623;  // "マクロファイルを読み込めませんでした。(%s)"

// A script by its path below the macro folder, taken apart at "/".
struct Script {
    QStringList parts;
    int index;
};

// Folders before scripts at every level, then the names in code-unit order.
bool MenuOrder(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0;; ++i) {
        const bool aFolder = i + 1 < a.size();
        const bool bFolder = i + 1 < b.size();
        if (aFolder != bFolder)
            return aFolder;
        if (a[i] != b[i])
            return a[i] < b[i];
        if (!aFolder)
            return false;
    }
}

// A menu text shows "&" as it is.
QString Label(const QString& name)
{
    return GetFileTitle(name).replace(u'&', QStringLiteral("&&"));
}

// Adds the items of `scripts` (in menu order, all below the same folder of depth `depth`) to the
// menu, in front of `before` (null: at the end). The level ends at the script of the last id.
void AddLevel(QMenu& menu, QAction* before, std::span<const Script> scripts, qsizetype depth)
{
    for (std::size_t i = 0; i < scripts.size();) {
        const Script& script = scripts[i];
        if (script.parts.size() > depth + 1) {
            const QString& folder = script.parts[depth];
            std::size_t end = i + 1;
            while (end < scripts.size() && scripts[end].parts.size() > depth + 1 && scripts[end].parts[depth] == folder)
                ++end;
            auto* sub = new QMenu(Label(folder), &menu);
            AddLevel(*sub, nullptr, scripts.subspan(i, end - i), depth + 1);
            // A folder whose scripts all lie past the last id gets no empty sub-menu.
            if (sub->isEmpty())
                delete sub;
            else
                menu.insertMenu(before, sub);
            i = end;
            continue;
        }
        const unsigned int id = AppMacroManager::kFirstCommand + static_cast<unsigned int>(script.index);
        if (id > AppMacroManager::kLastCommand)
            return;
        auto* item = new QAction(Label(script.parts.back()), &menu);
        SetCommandId(item, id);
        menu.insertAction(before, item);
        if (id == AppMacroManager::kLastCommand)
            return;
        ++i;
    }
}

// A copy whose target could not be written; the old target is left as it was.
struct FailedCopy {
    QString target;
    QFileDevice::FileError error;
    QString reason;
};

// Copies the file over the target through a temporary file, with the source's modification time.
// A source that cannot be read is passed over.
std::optional<FailedCopy> CopyWithTime(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    CheckedSaveFile out(target);
    if (!out.Open() || !out.Write(in.readAll()) || !out.Commit())
        return FailedCopy{target, out.Error(), out.ErrorString()};
    QFile written(target);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
    return std::nullopt;
}

}  // namespace

AppMacroManager::Library AppMacroManager::EngineLibrary()
{
    return {VnGraphMacroInitialize, VnGraphMacroCreate, VnGraphMacroDelete, VnGraphMacroFinalize};
}

AppMacroManager::AppMacroManager(Library library) : m_library(library)
{
    m_library.initialize();
}

AppMacroManager::~AppMacroManager()
{
    SaveRunCount();
    if (m_engine)
        m_library.remove(m_engine);
    m_library.finalize();
}

void AppMacroManager::SaveRunCount() const
{
    // Only a count read from the profile goes back: a manager never initialised would write 0
    // over the stored count.
    if (m_initialized)
        vngApp::WriteProfileInt(m_profileSection, m_profileEntry, m_runCount);
}

void AppMacroManager::Initialize()
{
    IAppServices* services = GetAppServices();
    m_macroFolder = (services ? services->GetDataFolder() : QString()) + QStringLiteral("/macro");
    m_userSampleFolder = m_macroFolder + u'/' + LoadResString(kStringSamples);
    m_shippedSampleFolder = (services ? services->GetProgramFolder() : QString()) + QStringLiteral("/sample_macro");
    m_runCount = vngApp::GetProfileInt(m_profileSection, m_profileEntry, kDefaultRunCount);
    m_initialized = true;
    if (m_engine)
        m_library.remove(m_engine);
    m_engine = m_library.create(&m_callbacks);
}

void AppMacroManager::Refresh(QMenu& menu)
{
    if (!m_engine)
        return;
    CreateFolderRecursive(m_userSampleFolder);
    SyncSamples();
    std::vector<Script> scripts;
    for (QStringList& parts : CollectScripts())
        scripts.push_back({std::move(parts), static_cast<int>(scripts.size())});
    const QList<QAction*> items = menu.actions();
    AddLevel(menu, items.isEmpty() ? nullptr : items.first(), scripts, 0);
}

void AppMacroManager::SyncSamples() const
{
    QStringList shipped;
    if (QFileInfo(m_shippedSampleFolder).isDir())
        ListFilesRecursive(shipped, m_shippedSampleFolder);
    std::set<QString> shippedNames;
    for (const QString& path : shipped)
        shippedNames.insert(GetFileNameFromPathCStr(path));

    QStringList present;
    ListFilesRecursive(present, m_userSampleFolder);
    for (const QString& path : present) {
        if (!shippedNames.count(GetFileNameFromPathCStr(path)) && GetFileExtensionCStr(path) == u"js")
            QFile::remove(path);
    }

    std::vector<FailedCopy> failed;
    for (const QString& source : shipped) {
        const QString target = m_userSampleFolder + u'/' + GetFileNameFromPathCStr(source);
        const QFileInfo from(source);
        const QFileInfo to(target);
        if (!from.exists() || !to.exists() || from.lastModified() != to.lastModified()) {
            if (std::optional<FailedCopy> failure = CopyWithTime(source, target))
                failed.push_back(std::move(*failure));
        }
    }
    if (failed.empty())
        return;
    // One box for the whole refresh: a full disk fails every sample alike.
    QString text = FormatText(LoadResString(kStringWriteFailed), int(failed.front().error));
    for (const FailedCopy& failure : failed)
        text += u'\n' + failure.target + u'\n' + failure.reason;
    IAppServices* services = GetAppServices();
    ::ShowError(QString(), text, services ? services->GetDialogOwner() : nullptr);
}

std::vector<QStringList> AppMacroManager::CollectScripts()
{
    QStringList files;
    ListFilesRecursive(files, m_macroFolder);
    m_scripts.clear();
    std::vector<QStringList> relative;
    for (const QString& path : files) {
        if (GetFileExtensionCStr(path) == u"js" && path.startsWith(m_macroFolder + u'/'))
            relative.push_back(path.mid(m_macroFolder.size() + 1).split(u'/'));
    }
    // The menu's order, so that a script's index (and the last id's limit) does not depend on the
    // order in which the file system lists the files.
    std::sort(relative.begin(), relative.end(), MenuOrder);
    for (const QStringList& parts : relative)
        m_scripts << m_macroFolder + u'/' + parts.join(u'/');
    return relative;
}

void AppMacroManager::Run(int index)
{
    const QString noEngine = LoadResString(kStringRunError) + u'\n' + LoadResString(kStringNoEngine);
    if (!m_engine)
        return ShowError(noEngine);
    // The events a run handles do not start another.
    if (m_running || index < 0 || index >= m_scripts.size())
        return;
    const QString path = m_scripts[index];
    ++m_runCount;
    m_library.remove(m_engine);
    m_engine = m_library.create(&m_callbacks);
    if (!m_engine)
        return ShowError(noEngine);

    m_callbacks.OnBeginMacro();
    {
        const QScopedValueRollback running(m_running, true);
        IAppServices* services = GetAppServices();
        const DlgMacroRun window(GetFileTitle(path), [this] { m_engine->Stop(); },
                                 services ? services->GetDialogOwner() : nullptr);
        m_engine->Run(path, 0);
    }
    m_callbacks.OnEndMacro();
    if (m_engine->HasError())
        ShowError(ErrorText(path));
}

QString AppMacroManager::ErrorText(const QString& path) const
{
    QString reason;
    switch (m_engine->GetErrorKind()) {
    case VnGraphMacroEngine::TimeLimit:
        reason = LoadResString(kStringTimeLimit);
        break;
    case VnGraphMacroEngine::MemoryLimit:
        reason = LoadResString(kStringMemoryLimit);
        break;
    case VnGraphMacroEngine::Stopped:
        reason = LoadResString(kStringStopped);
        break;
    case VnGraphMacroEngine::Unreadable:
        reason = FormatText(LoadResString(kStringUnreadable), {m_engine->GetErrorMessage()});
        break;
    default:
        reason = m_engine->GetErrorMessage();
        break;
    }
    QString text = LoadResString(kStringRunError) + u'\n' + reason + QStringLiteral("\n\n") + QStringLiteral("Path:") +
                   GetFolderOfPathCStr(path) + u'\n' + QStringLiteral("File:") + GetFileNameFromPathCStr(path) + u'\n';
    // A stop, or a file that cannot be read, has no line.
    if (m_engine->GetErrorLine() > 0)
        text += QStringLiteral("Line ") + QString::number(m_engine->GetErrorLine()) + u':' + m_engine->GetErrorColumn() +
                u'\n';
    return text;
}

void AppMacroManager::ShowError(const QString& text) const
{
    IMessageBox* box = GetMessageBox();
    if (!box)
        return;
    IAppServices* services = GetAppServices();
    box->ShowExclamation(GetAppTitleText(), text, services ? services->GetDialogOwner() : nullptr);
}
