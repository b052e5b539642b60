/*
 * Runs the main frame's status bar, whose text pane also receives QStatusBar's own messages. For a
 * minute after start-up it shows a link to a newer version, if there is one. Start-up time comes
 * from an injectable clock and is fixed at construction. Each SetStatusText call re-decides the
 * link's visibility. A link click leaves the status bar as a signal, and the frame answers with
 * OpenLink, which checks the address before handing it to the opener.
 */
#include "app/shell/StatusbarGraph.h"

#include "app/core/AppModel.h"
#include "app/core/AppRecvUpdateInfo.h"
#include "app/core/ResourceDll.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QUrl>

#include <ctime>

namespace {

constexpr unsigned int kStringNewVersion = 2424;
constexpr std::int64_t kLinkSeconds = 60;

// Whole seconds, as std::time gives them.
std::int64_t SystemClock()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

StatusbarGraph::StatusbarGraph(QWidget* parent, Clock clock)
    : QStatusBar(parent), urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_clock(clock ? std::move(clock) : Clock(SystemClock)), createdAt(m_clock())
{
    // Routes showMessage and clearMessage into the text pane, since the permanent widgets cover
    // QStatusBar's own message area.
    connect(this, &QStatusBar::messageChanged, this, &StatusbarGraph::OnMessageChanged);
}

StatusbarGraph::~StatusbarGraph() = default;

void StatusbarGraph::InitElements()
{
    // Both are permanent widgets, so that a message of showMessage neither hides them nor is
    // painted over them: it reaches the text pane through OnMessageChanged.
    if (!m_pane) {
        m_pane = new QLabel(this);
        m_pane->setObjectName(QStringLiteral("StatusPane%1").arg(kIdPane));
        m_pane->setTextFormat(Qt::PlainText);
        addPermanentWidget(m_pane, 1);
    }
    if (!m_link) {
        m_link = new QLabel(this);
        m_link->setObjectName(QStringLiteral("StatusLink%1").arg(kIdLink));
        m_link->setTextFormat(Qt::RichText);
        m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // The href is only a placeholder; the click becomes LinkClicked, and OpenLink uses
        // m_linkAddress instead.
        m_link->setOpenExternalLinks(false);
        connect(m_link, &QLabel::linkActivated, this, [this] { Q_EMIT LinkClicked(); });
        addPermanentWidget(m_link);
        m_link->hide();
    }
}

int StatusbarGraph::SetStatusText(int flag, const QString& text, bool /*redraw*/)
{
    const QString trimmed = text.trimmed();
    if (m_pane) {
        m_pane->setVisible(!trimmed.isEmpty());
        m_pane->setText(trimmed);
    }
    const AppModel* model = FindAppModel();
    // With any other flag, or without a newer version, the link keeps whatever visibility it had.
    if (flag == 0 && model && model->updateInfo && model->updateInfo->HasNewerVersion()) {
        // For example, createdAt 1000 and a clock at 1060 gives 60, so the link shows; at 1061 it
        // hides. A negative value also shows it.
        const std::int64_t elapsed = m_clock() - createdAt;
        if (elapsed <= kLinkSeconds) {
            // The label is loaded only once; later calls reuse it.
            if (trimmed.isEmpty() && linkText.isEmpty())
                linkText = LoadResString(kStringNewVersion);
            if (m_link) {
                m_linkAddress = model->updateInfo->GetDownloadInfoUrl();
                // Escaped because the label is rich text.
                m_link->setText(QStringLiteral("<a href=\"link\">%1</a>").arg(linkText.toHtmlEscaped()));
                m_link->setToolTip(m_linkAddress);
                m_link->show();
            }
        } else if (m_link) {
            m_link->hide();
        }
    }
    // Showing or hiding the pane or link changes the widths, so the layout is recomputed.
    if (layout())
        layout()->invalidate();
    update();
    return 1;
}

bool StatusbarGraph::OpenLink()
{
    const QUrl url(m_linkAddress, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return false;
    // False when no opener is set.
    return urlOpener && urlOpener(url);
}

void StatusbarGraph::OnMessageChanged(const QString& text)
{
    SetStatusText(0, text, true);
}
