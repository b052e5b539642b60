#include "libs/advancedopen/folderindex/DlgUpdateDataBase.h"

#include "core/io/CallOnThreadOf.h"
#include "core/io/WaitWithMessagePump.h"
#include "libs/advancedopen/window/ResModule.h"
#include "platform/res/FormatText.h"
#include "platform/widgets/CancelledByClose.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace vnadvopen {

namespace {

constexpr unsigned int UpdateDataBaseDialogId = 571;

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
    // Cancelled, the update keeps the rows written so far.
    SetCancelledByClose(*this);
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
    // Destroyed while its update runs, the dialog goes with its parent (a close of the window):
    // the workers end without events dispatched, which would reach the parent half destroyed.
    m_timer.stop();
    m_update.StopAndJoin();
    m_database.Close();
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
    m_timer.start(ProgressTimerMs);
    // The events that the dialog's run and then the end of its workers dispatch may destroy it
    // with its parent (a close of the window), its update ended by the destructor. Destroyed, the
    // dialog answers IdCancel and touches nothing more, nor starts a further event loop: the
    // close that destroyed it may have asked the program to end, which that loop would undo.
    const QPointer<DlgUpdateDataBase> alive(this);
    const int result = exec();
    if (!alive || !OnDestroy())
        return IdCancel;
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
    // A cancel that came through an event loop above the dialog's returns to it only later: the
    // update's end, meanwhile, must not close it again as done.
    m_timer.stop();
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
        m_timer.start(ProgressTimerMs);
}

bool DlgUpdateDataBase::OnDestroy()
{
    m_timer.stop();
    m_update.stop = 1;
    const QPointer<DlgUpdateDataBase> alive(this);
    WaitWithMessagePumpWhile(
        [&] { return alive && (m_update.workerA.IsRunning() || m_update.workerB.IsRunning()); });
    if (!alive)
        return false;
    m_update.StopAndJoin();
    m_database.Close();
    return true;
}

int RunUpdateOnThreadOf(QWidget* parent, const QString& databasePath, const PrmFavorite& settings)
{
    QObject* context = parent != nullptr ? static_cast<QObject*>(parent) : QCoreApplication::instance();
    // The call may outlive this wait (given up while it runs): it owns what it uses.
    const auto answer = std::make_shared<int>(DlgUpdateDataBase::IdCancel);
    const auto run = [parent, databasePath, settings, answer] {
        const QPointer<DlgUpdateDataBase> dialog = new DlgUpdateDataBase(parent);
        *answer = dialog->Run(databasePath, settings);
        delete dialog.data();
    };
    if (context == nullptr)
        run();
    else if (!CallOnThreadOf(context, run))
        return DlgUpdateDataBase::IdCancel;
    return *answer;
}

}  // namespace vnadvopen
