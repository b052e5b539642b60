/*
 * Builds the Log Hub server page: five picture buttons in one row at the right edge, over the
 * server list. The constructor makes the buttons and wires remove, up and down to the list's own
 * commands. It then makes the list and lets the list's selection changes refresh the buttons;
 * buttons are found again later by their id as object name. A server added by hand or by LAN
 * search goes into the list through AddOrUpdateServer, followed by SaveHubState. The page also
 * filters the list's events to report focus and to steer Tab and Enter.
 */
#include "libs/advancedopen/loghub/HubTab.h"

#include "libs/advancedopen/loghub/HubDlgAddServer.h"
#include "libs/advancedopen/loghub/HubDlgSearchServer.h"
#include "libs/advancedopen/loghub/HubMainWnd.h"
#include "libs/advancedopen/loghub/HubTabLc.h"
#include "libs/advancedopen/window/DlgAdvOpen.h"
#include "libs/advancedopen/window/KeywordHistory.h"
#include "libs/advancedopen/window/ResModule.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vnadvopen {

namespace {

constexpr unsigned int PictureLanSearch = 555;
constexpr unsigned int PictureAdd = 500;
constexpr unsigned int PictureRemove = 501;
constexpr unsigned int PictureDown = 502;
constexpr unsigned int PictureUp = 503;

}  // namespace

HubTab::HubTab(QWidget* parent, VnGraphAdvancedOpenCallbacks* host) : QWidget(parent), m_host(host)
{
    setObjectName(QString::number(DialogId));
    connect(MakeButton(IdLanSearch, PictureLanSearch), &QPushButton::clicked, this, &HubTab::OnLanSearch);
    connect(MakeButton(IdAdd, PictureAdd), &QPushButton::clicked, this, &HubTab::OnAdd);
    // OnDelete sets the focus back to the list itself in every case, so this handler, unlike up
    // and down, does not.
    connect(MakeButton(IdRemove, PictureRemove), &QPushButton::clicked, this, [this] {
        m_list->OnCommand(HubTabLc::IdDelete);
        UpdateButtons();
    });
    for (const auto& [id, picture, command] : {std::tuple{IdUp, PictureUp, HubTabLc::IdUp},
                                              std::tuple{IdDown, PictureDown, HubTabLc::IdDown}}) {
        // The command is copied into the lambda, since the tuple list it comes from is gone once
        // the loop ends.
        connect(MakeButton(id, picture), &QPushButton::clicked, this, [this, command = command] {
            m_list->OnCommand(command);
            m_list->setFocus();
            UpdateButtons();
        });
    }
    m_list = new HubTabLc(this, host);
    m_list->onSelectionChanged = [this] { UpdateButtons(); };
    m_list->installEventFilter(this);
    // The page's focus is its list's.
    setFocusProxy(m_list);
    // This runs after the list exists; with nothing selected yet, remove, up and down start
    // disabled.
    UpdateButtons();
}

QPushButton* HubTab::MakeButton(int id, unsigned int picture)
{
    auto* button = new QPushButton(this);
    button->setObjectName(QString::number(id));
    const QImage image = LoadResBitmap(picture);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
    button->resize(button->sizeHint());
    return button;
}

QPushButton* HubTab::Button(int id) const
{
    return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void HubTab::SetMainPage(HubMainWnd* page)
{
    m_main = page;
    m_list->SetMainPage(page);
}

LogHubInfos HubTab::GetServers() const
{
    return m_list->Servers();
}

void HubTab::UpdateButtons()
{
    const bool selected = m_list->SelectedRow() >= 0;
    for (const int id : {IdRemove, IdUp, IdDown})
        Button(id)->setEnabled(selected);
}

void HubTab::OnAdd()
{
    HubDlgAddServer dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    LogHubInfo server;
    server.isUnknownVersion = true;
    server.addr = dialog.address;
    server.port = dialog.port;
    m_list->AddOrUpdateServer(server);
    UpdateButtons();
    SaveHubState();
}

void HubTab::OnLanSearch()
{
    // Guards calls that do not come from the button itself.
    if (!Button(IdLanSearch)->isEnabled())
        return;
    HubDlgSearchServer dialog(window());
    // The dialog's result is not checked, so every record it found is added, however it was
    // closed.
    dialog.exec();
    for (const auto& record : dialog.found) {
        const HubSearchRecord& bytes = *record;
        LogHubInfo server;
        server.isUnknownVersion = false;
        // Bytes 12 to 15 give the address one number each, and bytes 20 to 23 give the port least
        // significant byte first: 0x90, 0x1F, 0, 0 gives 8080.
        server.addr = QStringLiteral("%1.%2.%3.%4").arg(bytes[12]).arg(bytes[13]).arg(bytes[14]).arg(bytes[15]);
        server.port = std::int32_t(std::uint32_t(bytes[20]) | std::uint32_t(bytes[21]) << 8 | std::uint32_t(bytes[22]) << 16
                                   | std::uint32_t(bytes[23]) << 24);
        server.majorVersion = bytes[24];
        server.minorVersion = bytes[25];
        server.revisionVersion = bytes[26];
        m_list->AddOrUpdateServer(server);
    }
    UpdateButtons();
    SaveHubState();
}

void HubTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPushButton* add = Button(IdAdd);
    // Worked example: a 24 by 24 button gives a gap of 6 and a step of 30. On a page 400 wide the
    // five buttons then start at 250 and the last ends at 394, and the list starts 36 below the
    // top.
    const int a = add->height() / 4;
    const int step = add->width() + a;
    int x = width() - 5 * step;
    for (const int id : {IdLanSearch, IdAdd, IdRemove, IdUp, IdDown}) {
        Button(id)->move(x, a);
        x += step;
    }
    const int top = 2 * a + add->height();
    // The height is kept at least 1 for a page shorter than the button row.
    m_list->setGeometry(0, top, width(), std::max(height() - top, 1));
}

bool HubTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::FocusIn && onFocus)
        onFocus(int(DialogId));
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab leaves the list for the main page's keyword field, and the event is eaten so the
        // list does not handle it.
        if (key->key() == Qt::Key_Tab && m_main) {
            m_main->Keywords()->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Return and Enter are eaten before the list sees them; a search starts on a double-click
        // instead.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vnadvopen
