/*
 * Builds and runs the advanced-open window: OnInitDialog creates the splitter and the page bar,
 * then the four page pairs into m_slots (folder, favorites, cloud storage, Log Hub), gives every
 * main page the same starting search settings, and applies the profile's settings text. Choosing a
 * bar page calls ShowMainPage, which shows that page's main page and hands it the search settings
 * of the main page shown before. The settings text goes through SetSettingsText and
 * GetSettingsText, is read by LoadProfile and written by SaveProfile when the window is destroyed.
 * m_initialised is set partway through OnInitDialog; until then Layout does nothing and nothing is
 * saved. The free functions reach the window through VnGraphAdvancedOpenWndImpl::Instance() to
 * write the cloud and Log Hub state files.
 */
#include "libs/advancedopen/window/DlgAdvOpen.h"

#include "VnGraphAdvancedOpen.h"
#include "core/base/TextConv.h"
#include "core/io/SaveFile.h"
#include "libs/advancedopen/cloud/SkyLkrMain.h"
#include "libs/advancedopen/cloud/SkyLkrMainLcResult.h"
#include "libs/advancedopen/cloud/SkyLkrState.h"
#include "libs/advancedopen/cloud/SkyLkrTab.h"
#include "libs/advancedopen/favorites/FavoriteTab.h"
#include "libs/advancedopen/folderindex/FolderMain.h"
#include "libs/advancedopen/folderindex/FolderTab.h"
#include "libs/advancedopen/loghub/HubMainWnd.h"
#include "libs/advancedopen/loghub/HubSerialize.h"
#include "libs/advancedopen/loghub/HubTab.h"
#include "libs/advancedopen/loghub/HubTabLc.h"
#include "libs/advancedopen/window/AdvOpenHelpers.h"
#include "libs/advancedopen/window/ResModule.h"
#include "libs/advancedopen/window/SettingsText.h"
#include "libs/advancedopen/window/VnGraphAdvancedOpenWndImpl.h"
#include "libs/advancedopen/window/WndSplitter.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QStringDecoder>

#include <functional>

namespace vnadvopen {

namespace {

// Resource ids passed to the resource helpers; the two sizes are the side, in pixels, of each
// square picture in the page-button strip and the small-image strip.
constexpr unsigned int IdsCaption = 104;
constexpr unsigned int IdsFolderPage = 105;
constexpr unsigned int IdsPasswordNotKept = 173;
constexpr unsigned int IdsFavoritePage = 108;
constexpr unsigned int IdsHubWriteFailed = 160;
constexpr unsigned int IdsHubReadFailed = 161;
// "設定ファイルを保存できませんでした。\n%s\n%s" (the path, the reason)
constexpr unsigned int IdsProfileWriteFailed = 190;
// "設定ファイルが壊れていたため、既定の設定で開きます。\n%s\n壊れたファイルは次の名前で残しました。\n%s"
// (the path, the copy); without a copy "…\n%s\n壊れたファイルを残すことはできませんでした。"
constexpr unsigned int IdsProfileDamaged = 191;
constexpr unsigned int IdsProfileDamagedNoCopy = 192;
constexpr unsigned int IconWindow = 103;
constexpr unsigned int BitmapPageButtons = 504;
constexpr unsigned int BitmapSmallImages = 505;
constexpr int PageButtonSize = 24;
constexpr int SmallImageSize = 16;

// The UTF-8 byte-order mark: DecodeProfileText strips it when reading, and WriteProfile puts it
// before the text.
const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Image `index` of a strip of square pictures, magenta transparent.
QPixmap StripImage(const QImage& strip, int size, int index)
{
    // A null strip or an index whose picture would pass the right edge gives a null pixmap. For
    // example, size 24 and index 2 need a strip at least 72 wide and copy columns 48 to 71. A
    // strip shorter than `size` gives a shorter picture.
    if (strip.isNull() || (index + 1) * size > strip.width())
        return QPixmap();
    QPixmap image = QPixmap::fromImage(strip.copy(index * size, 0, size, std::min(size, strip.height())));
    image.setMask(image.createMaskFromColor(QColor(255, 0, 255)));
    return image;
}

// A file that does not load is copied beside itself, its name followed by "." and the time in
// seconds (never over an existing file), before a save can replace it; the user is told the text
// that `message` makes of the copy's path (empty when no copy could be made).
void SetAsideUnreadable(VnGraphAdvancedOpenCallbacks& host, QWidget* owner, const QString& path,
                        const std::function<QString(const QString& copy)>& message)
{
    // The copy is made before the text is built, so `message` receives the copy's path, or an
    // empty string when no copy was made.
    host.ShowError(QString(), message(SetAsideDamagedFile(path)), owner);
}

}  // namespace

// Works only while the window, its dialog, the cloud tab and the host all exist. It reads the
// logins from the tab and the save folder from the main page.
int SaveSkyLkrState()
{
    VnGraphAdvancedOpenWndImpl* wnd = VnGraphAdvancedOpenWndImpl::Instance();
    DlgAdvOpen* dialog = wnd ? wnd->GetDialog() : nullptr;
    VnGraphAdvancedOpenCallbacks* host = wnd ? wnd->GetCallbacks() : nullptr;
    if (!dialog || !dialog->GetSkyLkrTab() || !host)
        return 0;
    const SkyLkrState state{dialog->GetSkyLkrTab()->GetLogins(), dialog->GetSkyLkrMain()->SaveFolder()};
    bool dropped = false;
    const int code =
        SerializeState::Save(host->GetSkyLkrStatePath(), state, *dialog->GetSkyLkrTab()->secretStore, &dropped);
    if (code != 0) {
        host->ShowError(QString(), FormatResString(IdsWriteFailed, code, host->GetSkyLkrStatePath()), dialog);
        return 0;
    }
    // A save that succeeded still returns 1 when a password was left out; the user is only told
    // that the password was not kept.
    if (dropped)
        host->ShowError(QString(), LoadResString(IdsPasswordNotKept), dialog);
    return 1;
}

int SaveHubState()
{
    VnGraphAdvancedOpenWndImpl* wnd = VnGraphAdvancedOpenWndImpl::Instance();
    DlgAdvOpen* dialog = wnd ? wnd->GetDialog() : nullptr;
    VnGraphAdvancedOpenCallbacks* host = wnd ? wnd->GetCallbacks() : nullptr;
    if (!dialog || !dialog->GetHubTab() || !host)
        return 0;
    // Code 0 means written. Any other code is shown to the user together with the path.
    const int code = HubSerialize::Save(host->GetHubStatePath(), dialog->GetHubTab()->GetServers());
    if (code == 0)
        return 1;
    host->ShowError(QString(), FormatResString(IdsHubWriteFailed, code, host->GetHubStatePath()), dialog);
    return 0;
}

QString DecodeProfileText(const QByteArray& bytes)
{
    // A zero byte ends the text, and everything after it is dropped. For example, EF BB BF 'a' 00
    // 'b' decodes to "a".
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    if (text.startsWith(Utf8Bom))
        return QString::fromUtf8(text.mid(Utf8Bom.size()));
    // Bytes without the byte-order mark are read as Windows code page 932.
    QStringDecoder cp932("windows-31j");
    return cp932(text);
}

DlgAdvOpen::DlgAdvOpen(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : QDialog(parent), m_host(host)
{
    // The object name is the dialog id. The title from the dialog resource lasts only until
    // OnInitDialog sets the caption string.
    setObjectName(QString::number(DialogId));
    setModal(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(LoadResDialog(DialogId)->caption);
}

DlgAdvOpen::~DlgAdvOpen()
{
    // The searches end before their pages and the settings they would change go.
    if (m_folderMain)
        m_folderMain->StopSearch();
    if (m_favoriteMain)
        m_favoriteMain->StopSearch();
    // Only a window that got through OnInitDialog saves, since GetSettingsText reads the bar, the
    // splitter and the pages built there.
    if (m_initialised)
        SaveProfile();
}

void DlgAdvOpen::CreateSplitter()
{
    // The 1-by-1 geometry is a placeholder until Layout places the splitter.
    m_splitter = new WndSplitter(this, 1);
    m_splitter->setGeometry(0, 0, 1, 1);
    // Only moves during a drag reposition the splitter. The final notification (`ended`) is
    // ignored, so the last intermediate position stays.
    m_splitter->onMoved = [this](int offset, bool ended) {
        if (!ended)
            OnSplitterMoved(offset);
    };
}

void DlgAdvOpen::CreateOutlookBar()
{
    m_bar = new OutlookBar(this);
    m_bar->setObjectName(QString::number(IdBar));
    // This is a placeholder size; Layout replaces it once the window is initialised.
    m_bar->setGeometry(0, 0, 200, 32000);
    connect(m_bar, &QToolBox::currentChanged, this, [this](int index) {
        // Choosing a page focuses it, which brings its main page forward.
        if (QWidget* page = m_bar->widget(index)) {
            page->setFocus();
            // The page whose bar page matches brings its main page forward through ShowMainPage,
            // which hides the others.
            for (const auto& slot : m_slots)
                if (slot && slot->barPage == page)
                    ShowMainPage(slot->id);
        }
    });
}

bool DlgAdvOpen::OnInitDialog()
{
    setWindowIcon(LoadResIcon(IconWindow));
    // The splitter and the bar come first: each Create…Page inserts its bar page into the bar, and
    // SelectPage(1) needs the pages in it.
    CreateSplitter();
    CreateOutlookBar();
    if (!CreateFolderPage() || !CreateFavoritePage())
        return false;
    if (!CreateSkyLkrPages() || !CreateHubPages())
        return false;
    SelectPage(1);
    // The starting search settings for every main page: update the database, include subfolders,
    // merge on, time adjustment off. AdjustTime and MergeCh in the profile later override the last
    // two on the folder and cloud pages only.
    PrmSearch prm;
    prm.update_database = 1;
    prm.sub_folder = 1;
    prm.merge_ch = 1;
    prm.adjust_time = 0;
    for (const auto& slot : m_slots)
        if (slot)
            slot->prm->SetPrm(prm);
    setWindowTitle(LoadResString(IdsCaption));
    // This is set before the profile is read, so the Layout call inside SetSettingsText takes
    // effect and the destructor will save.
    m_initialised = true;
    // When there is no profile path, or the file does not open, the default text applies.
    if (!LoadProfile())
        SetSettingsText(DefaultSettingsText);
    Layout();
    return true;
}

bool DlgAdvOpen::CreateFolderPage()
{
    m_folderTab = new FolderTab(m_bar);
    m_folderMain = new FolderMain(this, m_host);
    // Each main page stays hidden until its bar page brings it forward.
    m_folderMain->hide();
    m_folderTab->SetMainPage(m_folderMain);
    m_folderTab->onFocus = [this](int id) { ShowMainPage(id); };
    m_folderTab->onAddFavorite = [this](const PrmFavorite& settings) {
        // Adding a favorite from the folder page switches the bar to the favorites page (page 1).
        AddFavoriteFromFolderPage(settings, *m_favoriteTab, m_host, this, [this] { SelectPage(1); });
    };
    // For the folder page, one FolderMain object serves as main page, settings holder and redraw
    // target; its image index is 0.
    m_slots[0] = PageSlot{m_folderTab,       IdFolderTab,  LoadResString(IdsFolderPage), 0,
                          m_folderMain,      m_folderMain, m_folderMain};
    AddToBar(*m_slots[0], 0);
    return true;
}

bool DlgAdvOpen::CreateFavoritePage()
{
    m_favoriteTab = new FavoriteTab(m_bar, m_host);
    m_favoriteTab->onFocus = [this](int id) { ShowMainPage(id); };
    // The slot enters the bar before the favorites main page exists. Its main, prm and redraw
    // pointers are filled in right after.
    m_slots[1] = PageSlot{m_favoriteTab, IdFavoriteTab, LoadResString(IdsFavoritePage), 1, nullptr, nullptr, nullptr};
    AddToBar(*m_slots[1], 1);
    m_favoriteMain = new FavoriteMain(this, m_host);
    m_favoriteMain->hide();
    m_slots[1]->mainPage = m_favoriteMain;
    m_slots[1]->prm = m_favoriteMain;
    m_slots[1]->redraw = m_favoriteMain;
    // Choosing a favorite shows its settings on the favorites main page.
    m_favoriteTab->onItemChanged = [this](const Favorite::Node* node) { ShowFavoriteOnPage(node, *m_favoriteMain); };
    m_favoriteTab->Load();
    return true;
}

bool DlgAdvOpen::CreateHubPages()
{
    m_hubTab = new HubTab(m_bar, m_host);
    m_hubTab->onFocus = [this](int id) { ShowMainPage(id); };
    m_hubMain = new HubMainWnd(this, m_host);
    m_hubMain->hide();
    m_slots[3] = PageSlot{m_hubTab,  IdHubTab,  EscapeAmpersand(LoadResString(IdsHubPage)), 3,
                          m_hubMain, m_hubMain, m_hubMain};
    AddToBar(*m_slots[3], 3);
    LogHubInfos servers;
    // The state file is read only when the host gives a path and a file exists there. Otherwise
    // the page starts with no servers.
    const QString path = m_host ? m_host->GetHubStatePath() : QString();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (const int code = HubSerialize::Load(path, servers); code != 0)
            SetAsideUnreadable(*m_host, this, path, [&](const QString&) { return FormatResString(IdsHubReadFailed, code, path); });
    }
    m_hubTab->SetMainPage(m_hubMain);
    m_hubTab->List()->SetServers(servers);
    // The first server, when there is one, starts selected and focused.
    if (m_hubTab->List()->GetItemCount() > 0)
        m_hubTab->List()->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_hubMain->SetServerPage(m_hubTab);
    return true;
}

bool DlgAdvOpen::CreateSkyLkrPages()
{
    m_skyLkrTab = new SkyLkrTab(m_bar, m_host);
    m_skyLkrTab->onFocus = [this](int id) { ShowMainPage(id); };
    m_skyLkrMain = new SkyLkrMain(this, m_host);
    m_skyLkrMain->hide();
    m_slots[2] = PageSlot{m_skyLkrTab,  IdSkyLkrTab,  EscapeAmpersand(LoadResString(IdsSkyLkrPage)), 2,
                          m_skyLkrMain, m_skyLkrMain, m_skyLkrMain};
    AddToBar(*m_slots[2], 2);
    SkyLkrState state;
    const QString path = m_host ? m_host->GetSkyLkrStatePath() : QString();
    // The cloud state file is handled like the Log Hub file: read only when it exists, set aside
    // and reported when Load fails.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (const int code = SerializeState::Load(path, state); code != 0)
            SetAsideUnreadable(*m_host, this, path, [&](const QString&) { return FormatResString(IdsReadFailed, code, path); });
    }
    m_skyLkrTab->SetLogins(m_skyLkrMain, state.logins);
    m_skyLkrMain->SetLoginPage(m_skyLkrTab);
    m_skyLkrMain->SetSaveFolder(state.save_folder);
    return true;
}

void DlgAdvOpen::AddToBar(const PageSlot& slot, unsigned int page)
{
    QIcon icon;
    // Both icon sizes come from the same picture index in their strips, so the bar can use
    // whichever size it draws.
    icon.addPixmap(StripImage(LoadResBitmap(BitmapPageButtons), PageButtonSize, slot.image));
    icon.addPixmap(StripImage(LoadResBitmap(BitmapSmallImages), SmallImageSize, slot.image));
    // The bar's items keep the page order even when a page between them has no slot.
    int index = 0;
    // The insert position counts the earlier pages already in the bar. For example, with pages 0
    // and 1 present and page 2 absent, page 3 goes in at index 2.
    for (unsigned int before = 0; before < page; ++before)
        index += m_slots[before] && m_slots[before]->barPage && m_bar->indexOf(m_slots[before]->barPage) >= 0 ? 1 : 0;
    m_bar->insertItem(index, slot.barPage, icon, slot.caption);
}

int DlgAdvOpen::BarIndexOf(unsigned int page) const
{
    // This also gives -1 when the slot's bar page is not in the bar, since indexOf returns -1.
    if (page >= PageCount || !m_slots[page])
        return -1;
    return m_bar->indexOf(m_slots[page]->barPage);
}

bool DlgAdvOpen::SelectPage(unsigned int page)
{
    const int index = BarIndexOf(page);
    if (index < 0)
        return false;
    m_bar->setCurrentIndex(index);
    return true;
}

int DlgAdvOpen::ActivePage() const
{
    QWidget* current = m_bar ? m_bar->currentWidget() : nullptr;
    // The lookup falls back to 0 when no slot's bar page is current, for example while the bar is
    // empty.
    for (int page = 0; page < PageCount; ++page)
        if (m_slots[std::size_t(page)] && m_slots[std::size_t(page)]->barPage == current)
            return page;
    return 0;
}

void DlgAdvOpen::ShowMainPage(int id)
{
    // The settings come from the first visible main page. For example, with the folder page shown
    // and the favorites id given, the favorites main page receives the folder page's settings.
    // When nothing is visible, the target keeps its own.
    std::optional<PrmSearch> prm;
    for (const auto& slot : m_slots) {
        if (slot && !slot->mainPage->isHidden()) {
            prm = slot->prm->GetPrm();
            break;
        }
    }
    for (const auto& slot : m_slots)
        if (slot)
            slot->mainPage->setVisible(slot->id == id);
    for (const auto& slot : m_slots)
        if (slot && slot->id == id && prm)
            slot->prm->SetPrm(*prm);
    Layout();
}

void DlgAdvOpen::ShowOnPage(unsigned int page)
{
    // A number of PageCount or more leaves the current page selected.
    if (page < PageCount)
        SelectPage(page);
    const QWidget* active = QApplication::activeWindow();
    // The target screen is the active window's screen, or the primary screen when no window of the
    // application is active.
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    // A maximized window on screen stays as it is.
    if (screen && !(isVisible() && isMaximized())) {
        // For a maximized window the normal geometry is re-centred, so the size it returns to is
        // kept.
        QRect normal = isMaximized() ? normalGeometry() : geometry();
        normal.moveCenter(screen->availableGeometry().center());
        RestoreWindowPlacement(*this, normal, true, isMaximized() || m_showMaximized);
    }
    // The saved maximized state applies to the first Show only.
    m_showMaximized = false;
    show();
    raise();
    activateWindow();
    if (QWidget* current = m_bar->currentWidget())
        current->setFocus();
}

void DlgAdvOpen::Redraw()
{
    // Only the first visible main page is redrawn.
    for (const auto& slot : m_slots) {
        if (slot && !slot->mainPage->isHidden()) {
            slot->redraw->Redraw();
            return;
        }
    }
}

void DlgAdvOpen::Layout()
{
    if (!m_initialised)
        return;
    // The splitter's current geometry is the input that places the bar left of it and the pages
    // right of it.
    const AdvOpenLayout layout = ComputeAdvOpenLayout(size(), m_splitter->geometry());
    m_bar->setGeometry(layout.bar);
    m_splitter->setGeometry(layout.splitter);
    for (const auto& slot : m_slots)
        if (slot)
            slot->mainPage->setGeometry(layout.pages);
}

void DlgAdvOpen::OnSplitterMoved(int offset)
{
    const int x = SplitterDragX(m_splitter->x(), offset, width());
    // The splitter moves horizontally only; Layout then fits the bar and the pages to the new
    // position.
    m_splitter->move(x, m_splitter->y());
    update();
    Layout();
}

int DlgAdvOpen::SetSettingsText(const QString& text)
{
    SettingsText settings;
    // The mandatory keys are VisiblePageButtons, ActiveTab, DlgWidth and DlgHeight,
    // OutlookBarWidth and Folder, applied in that order. A missing key returns 0 with the earlier
    // ones already applied. DlgMaximized, SkyLkrLc, AdjustTime and MergeCh are optional.
    if (settings.Parse(text) == 0)
        return 0;
    const QString* buttons = settings.Find(QStringLiteral("VisiblePageButtons"));
    if (!buttons)
        return 0;
    m_visiblePageButtons = ParseCInt(*buttons);
    const QString* activeTab = settings.Find(QStringLiteral("ActiveTab"));
    if (!activeTab)
        return 0;
    // A page with no slot falls back to page 0. A negative value becomes a large unsigned number
    // and falls back the same way.
    if (!SelectPage(static_cast<unsigned int>(ParseCInt(*activeTab))))
        SelectPage(0);
    const QString* width = settings.Find(QStringLiteral("DlgWidth"));
    const QString* height = settings.Find(QStringLiteral("DlgHeight"));
    if (!width || !height)
        return 0;
    // The size is applied only when both values are positive. A zero or unreadable value keeps the
    // current size but does not fail the text.
    if (ParseCInt(*width) > 0 && ParseCInt(*height) > 0)
        resize(ParseCInt(*width), ParseCInt(*height));
    // The sizes are those of the normal window; a window saved maximized is shown maximized.
    if (const QString* maximized = settings.Find(QStringLiteral("DlgMaximized")))
        m_showMaximized = ParseCInt(*maximized) != 0;
    const QString* barWidth = settings.Find(QStringLiteral("OutlookBarWidth"));
    if (!barWidth)
        return 0;
    // Within the window: the layout's arithmetic takes the splitter's place as it comes.
    if (ParseCInt(*barWidth) > 0)
        m_splitter->move(std::min(ParseCInt(*barWidth), this->width()), 0);
    Layout();
    const QString* folder = settings.Find(QStringLiteral("Folder"));
    if (!folder)
        return 0;
    m_folderTab->SelectPath(*folder);
    if (const QString* layout = settings.Find(QStringLiteral("SkyLkrLc")))
        m_skyLkrMain->Result()->SetLayoutText(*layout);
    // Each key present changes one field of the page's current settings and leaves the rest.
    for (PrmMainWndInterface* page : {static_cast<PrmMainWndInterface*>(m_folderMain), static_cast<PrmMainWndInterface*>(m_skyLkrMain)}) {
        if (const QString* adjust = settings.Find(QStringLiteral("AdjustTime"))) {
            PrmSearch prm = page->GetPrm();
            prm.adjust_time = ParseCInt(*adjust);
            page->SetPrm(prm);
        }
        if (const QString* merge = settings.Find(QStringLiteral("MergeCh"))) {
            PrmSearch prm = page->GetPrm();
            prm.merge_ch = ParseCInt(*merge);
            page->SetPrm(prm);
        }
    }
    return 1;
}

QString DlgAdvOpen::GetSettingsText()
{
    SettingsValues values;
    // A maximized window keeps the size it has when made normal again.
    const bool maximized = windowState().testFlag(Qt::WindowMaximized);
    // While minimized, the size kept is the last non-minimized size recorded by resizeEvent.
    const QSize kept = maximized ? normalGeometry().size() : isMinimized() ? m_size : size();
    values.dlgWidth = kept.width();
    values.dlgHeight = kept.height();
    values.dlgMaximized = maximized;
    // The bar's width is written as OutlookBarWidth, and SetSettingsText reads it back as the
    // splitter's x.
    values.outlookBarWidth = m_bar->width();
    values.visiblePageButtons = m_visiblePageButtons;
    values.activeTab = ActivePage();
    values.folder = m_folderTab->GetPath();
    values.skyLkrLc = m_skyLkrMain->Result()->GetLayoutText();
    // The folder page's choices whichever page is active: they are what the next start reads back.
    const PrmSearch prm = m_folderMain->GetPrm();
    values.adjustTime = prm.adjust_time;
    values.mergeCh = prm.merge_ch;
    return WriteSettingsText(values);
}

bool DlgAdvOpen::LoadProfile()
{
    const QString path = m_host ? m_host->GetProfilePath() : QString();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The window writes every key it needs: a text that lacks one or does not read was damaged
    // (cut by a full disk, say). It gives way to the defaults once the user can still find it.
    if (SetSettingsText(DecodeProfileText(file.readAll())) == 0) {
        SetAsideUnreadable(*m_host, this, path, [&](const QString& copy) {
            return copy.isEmpty() ? FormatResString(IdsProfileDamagedNoCopy, path)
                                  : FormatResString(IdsProfileDamaged, path, copy);
        });
        SetSettingsText(DefaultSettingsText);
    }
    return true;
}

bool DlgAdvOpen::WriteProfile(QString* reason)
{
    const QString path = m_host ? m_host->GetProfilePath() : QString();
    // UTF-8 keeps every folder name; the old file stays until the new one is complete.
    return path.isEmpty() || SaveFileBytes(path, Utf8Bom + GetSettingsText().toUtf8(), reason);
}

void DlgAdvOpen::SaveProfile()
{
    QString reason;
    // A successful write stays silent.
    if (WriteProfile(&reason))
        return;
    // The window is on its way out: the message stands over its owner.
    hide();
    m_host->ShowError(QString(), FormatResString(IdsProfileWriteFailed, m_host->GetProfilePath(), reason), parentWidget());
}

bool DlgAdvOpen::SaveState()
{
    if (!m_initialised)
        return true;
    // The favorites are written before the profile and separately, so a profile failure does not
    // skip them. Both results must succeed.
    const bool favorites = !m_favoriteTab || m_favoriteTab->WriteIfChanged() == 0;
    QString reason;
    return WriteProfile(&reason) && favorites;
}

void DlgAdvOpen::reject()
{
    // QDialog::reject is not called: the window only hides, and the host is told first.
    if (m_host)
        m_host->OnWndCancel();
    hide();
}

void DlgAdvOpen::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // m_size keeps the last normal size, which GetSettingsText uses while the window is minimized.
    if (!isMinimized())
        m_size = size();
    Layout();
}

void DlgAdvOpen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bool anyShown = false;
    for (const auto& slot : m_slots)
        anyShown = anyShown || (slot && !slot->mainPage->isHidden());
    if (!anyShown) {
        const int page = ActivePage();
        // Folder and favorites both show the folder main page (slot 0) when nothing is visible.
        // For example, with favorites active, FolderMain appears; with page 3 active, the Log Hub
        // main page appears.
        const int shown = page <= 1 ? 0 : page;
        if (m_slots[std::size_t(shown)])
            m_slots[std::size_t(shown)]->mainPage->show();
    }
    Layout();
}

void DlgAdvOpen::keyPressEvent(QKeyEvent* event)
{
    // The window has no default button: Enter belongs to the pages.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

}  // namespace vnadvopen
