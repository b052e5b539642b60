#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"

#include "core/io/WaitWithMessagePump.h"
#include "libs/advancedopen/window/CallOnThreadOf.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/res/FormatText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace vnadvopen {

namespace {

constexpr unsigned int UpdateDataBaseDialogId = 571;
constexpr int TimerMs = 300;
constexpr int UpdateWaitRoundMs = 100;

// The item a queue is at: its first pending item while it has pending items that differ in
// number from those done.
template <typename Queue>
bool IsAtWork(const Queue& queue)
{
    const auto counts = queue.GetCounts();
    return counts.pending != 0 && counts.pending != counts.done;
}

}  // namespace

DlgUpdateDataBase::DlgUpdateDataBase(QWidget* parent) : QDialog(parent)
{
    const auto texts = LoadResDialog(UpdateDataBaseDialogId);
    setWindowTitle(texts->caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* column = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("progress"));
    m_text->setTextFormat(Qt::PlainText);
    // A long path is cut at the dialog's edge rather than widening it.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    column->addWidget(m_text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(texts->ControlText(IdCancel), this);
    cancel->setDefault(true);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &DlgUpdateDataBase::reject);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DlgUpdateDataBase::OnTimer);
}

DlgUpdateDataBase::~DlgUpdateDataBase()
{
    OnDestroy();
}

int DlgUpdateDataBase::Run(const QString& databasePath, const PrmFavorite& settings)
{
    m_settings = settings;
    if (m_database.Open(databasePath) == 0)
        return m_database.IsBusy() ? IdIndexInUse : IdCancel;
    m_update.database = &m_database;
    if (Extract::Start(m_update, m_settings.folders) == 0) {
        OnDestroy();
        return IdCancel;
    }
    m_update.pause = 0;
    m_update.phase = Extract::PhaseFolders;
    m_text->setText(ProgressText());
    m_timer.start(TimerMs);
    const int result = exec();
    OnDestroy();
    // Also when the index stayed locked at the commit, after the dialog closed.
    return m_update.indexInUse.load() != 0 ? IdIndexInUse : result;
}

QString DlgUpdateDataBase::ProgressText() const
{
    const auto folders = m_update.folders.GetCounts();
    const auto files = m_update.files.GetCounts();
    const auto links = m_update.links.GetCounts();
    QString current;
    if (IsAtWork(m_update.files))
        current = Extract::FullPathOf(m_update.files.Front());
    else if (IsAtWork(m_update.folders))
        current = m_update.folders.Front().path;
    else if (IsAtWork(m_update.links))
        current = m_update.links.Front().link;
    const auto total = [](const auto& counts) { return counts.done + counts.pending; };
    return FormatText(u"folders %d/%d, files %d/%d, links %d/%d\n", folders.done, total(folders), files.done,
                      total(files), links.done, total(links))
           + current;
}

void DlgUpdateDataBase::reject()
{
    done(IdCancel);
}

void DlgUpdateDataBase::OnTimer()
{
    m_text->setText(ProgressText());
    if (m_update.indexInUse.load() != 0)
        done(IdIndexInUse);
    else if (m_update.phase.load() == Extract::PhaseFinished)
        done(IdOk);
    else
        m_timer.start(TimerMs);
}

void DlgUpdateDataBase::OnDestroy()
{
    m_timer.stop();
    m_update.stop = 1;
    while (m_update.workerA.IsRunning() || m_update.workerB.IsRunning())
        WaitWithMessagePump(UpdateWaitRoundMs);
    m_update.StopAndJoin();
    m_database.Close();
}

int RunUpdateOnThreadOf(QWidget* parent, const QString& databasePath, const PrmFavorite& settings)
{
    QObject* context = parent != nullptr ? static_cast<QObject*>(parent) : QCoreApplication::instance();
    int answer = DlgUpdateDataBase::IdCancel;
    const auto run = [&] {
        const auto dialog = std::make_unique<DlgUpdateDataBase>(parent);
        answer = dialog->Run(databasePath, settings);
    };
    if (context == nullptr)
        run();
    else
        CallOnThreadOf(context, run);
    return answer;
}

}  // namespace vnadvopen
