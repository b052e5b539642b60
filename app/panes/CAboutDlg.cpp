/*
 * Builds the about dialog, which shows the program title, the version and an update check whose
 * progress a small picture widget displays. The widget draws one of four state bitmaps and steps
 * through the checking frames once per repaint. Pressing the check button sends a request through
 * the Service callbacks and starts a timer. Each tick then polls for an answer until it is final
 * and the minimum checking time has passed. The dialog then shows a result text or, for a newer
 * version, a link in the same cell that opens only web addresses.
 */
#include "app/panes/CAboutDlg.h"

#include "app/core/AppModel.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr unsigned int kStringChecking = 2422;
constexpr unsigned int kStringUpToDate = 2423;
constexpr unsigned int kStringNewer = 2424;
constexpr unsigned int kStringFailed = 2425;

// The pictures of states 1 to 4 and the size of one frame.
struct Picture {
    unsigned int bitmap;
    QSize frame;
};
// Indexed by state minus 1: state 1 is up to date, 2 newer, 3 checking and 4 failed. The checking
// picture is read as kCheckingFrames frames of 16 by 16 placed side by side.
constexpr Picture kPictures[] = {{572, {16, 16}}, {571, {32, 16}}, {569, {16, 16}}, {574, {16, 16}}};
constexpr int kCheckingFrames = 6;

// The picture with white as its transparent colour.
QImage WhiteTransparent(const QImage& bitmap)
{
    QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Pixels whose red, green and blue are all 255 become fully transparent, whatever their
        // alpha; every other pixel is kept.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace_if(line, line + image.width(), [](QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFFFFFF; },
                        QRgb(0));
    }
    return image;
}

// An absolute http or https address with a host.
bool IsWebAddress(const QString& text)
{
    // Strict parsing fails on malformed text. The host check rejects forms such as http:/path, and
    // mailto: addresses fail on the scheme.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

}  // namespace

CAboutDlg::RecvImageWnd::RecvImageWnd(QWidget* parent) : QWidget(parent)
{
    setFixedSize(32, 16);
}

bool CAboutDlg::RecvImageWnd::LoadBitmaps()
{
    m_counter = 0;
    const ResourceModule& resources = ResourceDll::ProgramModule();
    for (std::size_t i = 0; i < m_bitmaps.size(); ++i) {
        const QImage bitmap = resources.LoadBitmap(kPictures[i].bitmap);
        // The loop stops at the first bitmap that fails to load, leaving the later ones as they
        // were.
        if (bitmap.isNull())
            return false;
        m_bitmaps[i] = WhiteTransparent(bitmap);
    }
    return true;
}

void CAboutDlg::RecvImageWnd::DrawItem(QPainter& painter)
{
    if (m_state >= 1 && m_state <= 4) {
        const QSize size = kPictures[m_state - 1].frame;
        // Only the checking state animates. The source rectangle starts at (counter mod 6) times
        // 16, so counter 7 gives frame 1 at x = 16.
        const int frame = m_state == 3 ? m_counter % kCheckingFrames : 0;
        if (m_layer.width() < size.width() || m_layer.height() < size.height())
            m_layer = QImage(m_layer.size().expandedTo(size), QImage::Format_ARGB32_Premultiplied);
        // Filling with the window colour first lets the transparent white pixels show the dialog
        // background.
        m_layer.fill(palette().color(QPalette::Window));
        QPainter layer(&m_layer);
        layer.drawImage(QPoint(0, 0), m_bitmaps[m_state - 1],
                        QRect(QPoint((frame % kCheckingFrames) * size.width(), 0), size));
        layer.end();
        painter.drawImage(QPoint(0, 0), m_layer);
    }
    ++m_counter;
}

void CAboutDlg::RecvImageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawItem(painter);
}

CAboutDlg::Service CAboutDlg::AppService()
{
    // The clock starts on the first call and is shared by every service made later, so tick counts
    // are milliseconds since then.
    static const QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    // The model is looked up on each call, so a missing model makes request do nothing and
    // readAnswer return a default Answer.
    const auto updates = [] {
        AppModel* model = FindAppModel();
        return model ? model->updateInfo : nullptr;
    };
    return {[updates] {
                if (const auto service = updates())
                    service->Request();
            },
            [updates] {
                const auto service = updates();
                return service ? service->ReadAnswer() : AppRecvUpdateInfo::Answer();
            },
            [] { return static_cast<std::uint32_t>(clock.elapsed()); }};
}

CAboutDlg::CAboutDlg(QWidget* parent, Service service)
    : QDialog(parent),
      m_service(std::move(service)),
      m_picture(new RecvImageWnd(this)),
      m_title(new QLabel(this)),
      m_result(new QLabel(this)),
      m_link(new QLabel(this)),
      m_check(new QPushButton(this)),
      m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("CAboutDlg"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    const auto text = [&](const QString& name) { return texts ? texts->ControlText(name) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(ResourceDll::ProgramModule().LoadIconImage(kIcon)));
    m_title->setObjectName(QString::number(IdTitle));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(text(QString::number(IdTitle)));
    auto* notice = new QLabel(text(QStringLiteral("notice")), this);
    notice->setTextFormat(Qt::PlainText);
    m_picture->setObjectName(QString::number(IdPicture));
    m_result->setObjectName(QString::number(IdResult));
    m_result->setTextFormat(Qt::PlainText);
    m_link->setObjectName(QString::number(IdLink));
    connect(m_link, &QLabel::linkActivated, this, &CAboutDlg::OpenLink);
    m_check->setObjectName(QString::number(IdCheck));
    m_check->setText(text(QString::number(IdCheck)));
    m_check->setAutoDefault(false);
    connect(m_check, &QPushButton::clicked, this, &CAboutDlg::OnCheckVersion);
    auto* ok = new QPushButton(text(QStringLiteral("1")), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    m_timer->setInterval(kTimerMs);
    connect(m_timer, &QTimer::timeout, this, &CAboutDlg::OnTimer);

    // The link lies over the result text: the two share one place.
    auto* grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_title, 0, 1, 1, 2);
    grid->addWidget(notice, 1, 1, 1, 2);
    grid->addWidget(m_picture, 2, 0, Qt::AlignCenter);
    grid->addWidget(m_result, 2, 1, 1, 2);
    grid->addWidget(m_link, 2, 1, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_check);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(12);
    setMinimumWidth(400);
    // Runs last, after every control exists, and replaces the title text from the resource with
    // the program title and version.
    OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::OnInitDialog()
{
    IAppServices* services = GetAppServices();
    m_title->setText((services ? services->GetAppTitle() : QString()) + u' ' + GetVersionText());
    m_result->clear();
    m_result->hide();
    m_link->hide();
    // State 0 draws no picture until a check or a final answer sets one.
    m_picture->LoadBitmaps();
    m_picture->SetState(0);
    // An answer that is already final is shown at once. Otherwise the dialog stays blank, because
    // no check has started.
    PollUpdateInfo();
}

bool CAboutDlg::IsTimerActive() const
{
    return m_timer->isActive();
}

void CAboutDlg::ShowResult(unsigned int text)
{
    m_result->setText(LoadResString(text));
    m_result->show();
    m_link->hide();
}

void CAboutDlg::OnCheckVersion()
{
    m_check->setEnabled(false);
    m_picture->SetState(3);
    ShowResult(kStringChecking);
    m_service.request();
    m_timer->start();
    // The start tick is taken after the request, so the minimum checking time counts from there.
    m_checkStart = m_service.tickCount();
    m_checkStarted = true;
}

void CAboutDlg::OnTimer()
{
    PollUpdateInfo();
}

void CAboutDlg::PollUpdateInfo()
{
    const AppRecvUpdateInfo::Answer answer = m_service.readAnswer();
    // Unsigned subtraction keeps the elapsed time right across a wrap of the 32-bit tick count: a
    // start of 0xFFFFFF00 and a current tick of 0x100 give 0x200 ms.
    const bool animating = m_checkStarted && std::uint32_t(m_service.tickCount() - m_checkStart) < kMinimumCheckMs;
    // Until the minimum time has passed, or while the service is busy, each tick only repaints,
    // which advances the animation by one frame.
    if (animating || answer.busy) {
        m_picture->update();
        return;
    }
    if (answer.valid) {
        m_timer->stop();
        if (answer.upToDate) {
            m_picture->SetState(1);
            ShowResult(kStringUpToDate);
        } else {
            m_picture->SetState(2);
            m_result->hide();
            ShowLink(answer.downloadInfoUrl);
        }
    } else {
        // Before any check, an invalid answer is not a failure, and the dialog keeps its idle
        // look.
        if (!m_checkStarted)
            return;
        m_timer->stop();
        m_picture->SetState(4);
        ShowResult(kStringFailed);
    }
    m_check->setEnabled(true);
    m_picture->update();
}

void CAboutDlg::ShowLink(const QString& url)
{
    // The text is escaped because it goes into rich text; the plain-text branch loads it
    // unescaped.
    const QString text = LoadResString(kStringNewer).toHtmlEscaped();
    if (IsWebAddress(url)) {
        m_link->setTextFormat(Qt::RichText);
        m_link->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text));
        m_link->setToolTip(url);
    } else {
        m_link->setTextFormat(Qt::PlainText);
        m_link->setText(LoadResString(kStringNewer));
        m_link->setToolTip(QString());
    }
    m_link->show();
    m_link->adjustSize();
}

void CAboutDlg::OpenLink(const QString& url)
{
    // The address is checked again here because this slot receives whatever address the label's
    // link reports.
    if (IsWebAddress(url))
        QDesktopServices::openUrl(QUrl(url));
}
