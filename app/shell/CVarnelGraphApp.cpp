#include "app/shell/CVarnelGraphApp.h"

#include "app/core/AppFileManager.h"
#include "app/core/AppMacroManager.h"
#include "app/core/AppModel.h"
#include "app/core/AppProfile.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/AppStuff.h"
#include "app/core/DlgMessage.h"
#include "app/core/FileAssociation.h"
#include "app/core/FileListQueue.h"
#include "app/core/McrInitApp.h"
#include "app/core/ProxySettings.h"
#include "kits/http/WinHttpHelper.h"
#include "app/shell/CodecKeys.h"
#include "app/shell/FileListServer.h"
#include "app/shell/TerminationSignals.h"
#include "core/io/StringUtils.h"
#include "platform/widgets/CancelledByClose.h"
#include "platform/widgets/LineFieldPasteGuard.h"

#include <QDialog>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

#include <exception>

#include <unistd.h>

namespace {

constexpr unsigned int kStringMakeFolderFailed = 2117;  // "フォルダの作成が失敗しました。"
constexpr unsigned int kStringHelpFile = 1036;          // "VNGraph.chm"
constexpr unsigned int kStringCompany = 1003;           // "VARNEL CORPORATION"
constexpr unsigned int kStringAppTitle = 57344;         // "Varnel Graph"
constexpr unsigned int kIconMainFrame = 128;

constexpr char kUserModelId[] = "VarnelGraph.AppID.NoVersion";
// The face of the list font, then the one the program ships with.
constexpr char16_t kUiFontFace[] = u"メイリオ";
constexpr char kUiFontFallback[] = "Noto Sans CJK JP";

// The tooltip colours (red, green, blue).
constexpr QRgb kToolTipFill = 0xFFFFFF;
constexpr QRgb kToolTipText = 0x3D5350;

// The language tag of a version text: from its first "(" to the end, "(" and ")" trimmed off
// both ends; empty when there is no "(" or it comes first.
QString LanguageTag(const QString& version)
{
    const qsizetype open = version.indexOf(u'(');
    if (open <= 0)
        return {};
    QString tag = version.mid(open);
    qsizetype first = 0;
    qsizetype last = tag.size();
    const auto isParen = [&](qsizetype i) { return tag[i] == u'(' || tag[i] == u')'; };
    while (first < last && isParen(first))
        ++first;
    while (last > first && isParen(last - 1))
        --last;
    return tag.mid(first, last - first);
}

}  // namespace

CVarnelGraphApp::CVarnelGraphApp(int& argc, char** argv)
    : QApplication(argc, argv),
      programFile(QCoreApplication::applicationFilePath()),
      m_dlgMessageBox(std::make_unique<DlgMessageBox>())
{
    messageBox = m_dlgMessageBox.get();
    closeMainWindow = [this] { return m_frame && m_frame->close(); };
    startProcess = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    setDesktopFileName(QString::fromLatin1(kUserModelId));
    InstallAppServices(&m_services);
    InstallMessageBox(messageBox);
    LineFieldPasteGuard::Install(*this);
    // Its settings records belong to the installed application.
    m_state = std::make_unique<AppModel>();
}

CVarnelGraphApp::~CVarnelGraphApp()
{
    DestroyFrame();
    m_fileListServer.reset();
    m_fileListQueue.reset();
    m_httpSession.reset();
    // The state saves its date settings while the services are still there.
    m_state.reset();
    resourceDll.Free();
    if (GetAppServices() == &m_services)
        InstallAppServices(nullptr);
    if (GetMessageBox() == messageBox)
        InstallMessageBox(nullptr);
}

CVarnelGraphApp* CVarnelGraphApp::Instance()
{
    return qobject_cast<CVarnelGraphApp*>(QCoreApplication::instance());
}

// Steps without a counterpart here are left out: the screen resolution (Qt gives each window
// its screen's), the C library's locale (texts are Qt's; numbers stay in the C locale), the
// program's location in a VirtualStore, GDI+, the common controls, OLE and the framework's menu
// and keyboard managers.
bool CVarnelGraphApp::InitInstance(const QStringList& arguments)
{
    m_exitCode = 1;
    try {
        return RunStartup(arguments);
    } catch (const std::exception& error) {
        qWarning("Varnel Graph: the start-up failed: %s", error.what());
    } catch (...) {
        qWarning("Varnel Graph: the start-up failed");
    }
    return false;
}

bool CVarnelGraphApp::RunStartup(const QStringList& arguments)
{
    InstallAppServices(&m_services);
    InstallMessageBox(messageBox);
    resourceDll.Load({kPopupMenus, kShapePopupMenus});
    LoadQtTranslation();
    // The data folder's location follows the organization and the application name.
    setOrganizationName(LoadResString(kStringCompany));
    setApplicationName(GetAppTitle());
    m_profile = std::make_unique<vngApp::AppProfile>();
    vngApp::InstallAppProfile(m_profile.get());
    m_profile->LoadAndReport();
    m_profile->SaveAfterChanges(true);
    commandLine.Parse(arguments);

    const QString dataFolder = GetDataFolder();
    if (!CreateFolderRecursive(dataFolder)) {
        ShowError(QString(), LoadResString(kStringMakeFolderFailed) + QStringLiteral("\r\n") + dataFolder, nullptr);
        return false;
    }
    helpFile.path = GetFolderOfPath(programFile) + u'/' + LoadResString(kStringHelpFile);
    CreateUiFont();

    QString value;
    if (commandLine.Get(QStringLiteral("reg"), &value) && value == u"CLEAR_WORKSPACE")
        ResetWorkspace();
    if (commandLine.Get(QStringLiteral("acc_ext"), &value) && value == u"*") {
        // The process ends here; its status tells a script whether the types are registered.
        m_exitCode = RegisterAllAssociations(value) ? 0 : 1;
        return false;
    }

    CheckStoredVersion();
    if (!m_state->Initialize())
        return false;
    m_stateStarted = true;

    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(kToolTipFill));
    tips.setColor(QPalette::ToolTipText, QColor(kToolTipText));
    QToolTip::setPalette(tips);

    m_frame = frameFactory ? frameFactory(*this) : nullptr;
    if (!m_frame) {
        qWarning("Varnel Graph: the main window cannot be made");
        return false;
    }
    if (auto* frameServices = dynamic_cast<IAppServices*>(m_frame.get()))
        InstallAppServices(frameServices);
    if (const QIcon icon = ResourceDll::ProgramModule().LoadIcon(kIconMainFrame); !icon.isNull())
        m_frame->setWindowIcon(icon);
    m_frame->show();
    m_terminationSignals = std::make_unique<TerminationSignals>([this](int signals) { CloseOnSignal(signals); });

    // The first empty document; the reset cannot be undone, so it is not recorded.
    std::make_shared<McrInitApp>()->Do();

    StartFileListServer();
    if (!commandLine.files.isEmpty()) {
        const std::vector<QString> files(commandLine.files.begin(), commandLine.files.end());
        GuardEntry([&] { m_state->LoadFiles(files); });
    }

    AppRecvUpdateInfo& updates = *m_state->updateInfo;
    if (updates.confirmedAutoRecv == 0)
        updates.ConfirmAutoRecv();
    if (updates.autoRecv != 0 && updates.IsDue())
        updates.Request();
    m_exitCode = 0;
    return true;
}

void CVarnelGraphApp::StartFileListServer()
{
    m_fileListQueue = std::make_unique<FileListQueue>(
        [this](const std::vector<QString>& paths) { GuardEntry([&] { m_state->LoadFiles(paths); }); },
        [this] { return m_state->fileManager.IsLoading() || m_state->macroManager->IsRunning(); });
    m_fileListServer = std::make_unique<FileListServer>(*m_fileListQueue);
    // Another program of the user serves the name already: this one opens only what it is given.
    m_fileListServer->Listen();
}

int CVarnelGraphApp::ExitInstance()
{
    m_fileListServer.reset();
    m_fileListQueue.reset();
    DestroyFrame();
    // A state whose start-up never read the user's files must not write over them.
    if (m_stateStarted)
        m_state->Finalize();
    m_stateStarted = false;
    // Written in one pass, before a restarted program reads the file. What is written later (the
    // state writes its settings again as it goes) goes to the file at once, and changes nothing.
    if (m_profile) {
        m_profile->SaveAfterChanges(false);
        m_profile->SaveAndReport();
        vngApp::InstallAppProfile(nullptr);
    }
    resourceDll.Free();
    if (m_restart) {
        m_restart = false;
        startProcess(programFile, {QString::fromUtf16(kClearWorkspaceArgument)});
    }
    m_terminationSignals.reset();
    m_closeOnSignal = false;
    return m_exitCode;
}

int CVarnelGraphApp::Run()
{
    if (!InitInstance(arguments().mid(1)))
        return ExitInstance();
    m_exitCode = exec();
    return ExitInstance();
}

void CVarnelGraphApp::RestartClearingWorkspace()
{
    m_restart = closeMainWindow && closeMainWindow();
}

void CVarnelGraphApp::CloseOnSignal(int signals)
{
    if (m_closeOnSignal || signals > 1) {
        EndOnSignal();
        return;
    }
    m_closeOnSignal = true;
    TryCloseOnSignal();
}

void CVarnelGraphApp::EndOnSignal()
{
    // No window is closed and nothing they use is destroyed: the modal windows and loads that hold
    // the close run in event loops below this call, which never returns to them.
    Q_EMIT EndingOnSignal();
    if (m_stateStarted) {
        m_state->SaveSettings();
        // Written by the state's destruction otherwise.
        m_state->popupValueInfo.Save();
    }
    QString reason;
    if (m_profile && !m_profile->Save(&reason))
        qWarning("Varnel Graph: the settings were not saved: %s", qUtf8Printable(reason));
    // Its socket is removed as at the exit.
    m_fileListServer.reset();
    ::_exit(0);
}

void CVarnelGraphApp::TryCloseOnSignal()
{
    // A retry left over from an earlier run of the start-up and exit; or the exit runs, the main
    // window gone: that is the close.
    if (!m_closeOnSignal || !m_frame)
        return;
    // Closing under a running load or macro, a modal window or a menu would pull the window from
    // under them. A modal window that a close may cancel goes first.
    QWidget* modal = activeModalWidget();
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && IsCancelledByClose(*dialog))
        dialog->reject();
    if (m_state->fileManager.IsLoading() || m_state->macroManager->IsRunning() || modal || activePopupWidget()) {
        QTimer::singleShot(kCloseRetryMs, this, [this] { TryCloseOnSignal(); });
        return;
    }
    // A close that went through leads to the exit, which is still this close.
    m_closeOnSignal = closeMainWindow && closeMainWindow();
}

void CVarnelGraphApp::DestroyFrame()
{
    if (GetAppServices() != &m_services && GetAppServices() == dynamic_cast<IAppServices*>(m_frame.get()))
        InstallAppServices(&m_services);
    m_frame.reset();
}

QString CVarnelGraphApp::LoadResString(unsigned int id) const
{
    return resourceDll.LoadString(id);
}

QString CVarnelGraphApp::GetAppTitle() const
{
    return LoadResString(kStringAppTitle);
}

QString CVarnelGraphApp::GetDataFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString CVarnelGraphApp::GetVersionText()
{
    return ::GetVersionText();
}

IAppServices::CodecKeys CVarnelGraphApp::GetCodecKeys()
{
    return {QByteArrayLiteral(VG_CODEC_KEY1), QByteArrayLiteral(VG_CODEC_KEY2)};
}

WinHttpHelper::Session* CVarnelGraphApp::GetHttpSession()
{
    // The same object opened again: the update check and the feedback dialog keep its address.
    if (!m_httpSession)
        m_httpSession = std::make_unique<WinHttpHelper::Session>();
    if (m_httpSession->IsOpen())
        return m_httpSession.get();
    const ProxySettings proxy;
    if (m_httpSession->Initialize(GetAppTitle() + u' ' + GetVersionText(), proxy.GetProxyText(proxy.Load())) != 0)
        return nullptr;
    return m_httpSession.get();
}

void CVarnelGraphApp::CloseHttpSession()
{
    // A running update check still uses the handle: the close waits for its end.
    m_state->updateInfo->RunWhenIdle([this] {
        if (m_httpSession)
            m_httpSession->Close();
    });
}

void CVarnelGraphApp::CheckStoredVersion()
{
    const QString section = QStringLiteral("Version");
    const QString stored = vngApp::GetProfileString(section, section, QString());
    const QString running = GetVersionText();
    if (LanguageTag(stored) != LanguageTag(running))
        ResetWorkspace();
    vngApp::WriteProfileString(section, section, running);
}

void CVarnelGraphApp::ResetWorkspace()
{
    DeleteRegistryKeyRecursive(QString(), QStringLiteral("Workspace"));
}

bool CVarnelGraphApp::RegisterAllAssociations(const QString& value)
{
    if (value != u"*")
        return true;
    QString token;
    bool registered = true;
    for (const QString& filter : AppFileManager::GetAssociableFilterTexts()) {
        registered = AppFileManager::RefreshFileAssociations(token, AppFileManager::ParseFilterExtension(filter));
        if (!registered)
            break;
    }
    NotifyAssociationsChanged();
    return registered;
}

void CVarnelGraphApp::LoadQtTranslation()
{
    if (m_qtTranslation)
        return;
    auto translation = std::make_unique<QTranslator>();
    if (!translation->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    installTranslator(translation.get());
    m_qtTranslation = std::move(translation);
}

void CVarnelGraphApp::CreateUiFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(QFontInfo(font).pixelSize() + 1);
    font.setFamilies({QString::fromUtf16(kUiFontFace), QString::fromLatin1(kUiFontFallback)});
    uiFont = font;
}
