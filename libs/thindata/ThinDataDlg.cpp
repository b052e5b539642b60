/*
 * Builds the extraction dialog's widgets in code, takes their texts from dialog resource 302, and
 * connects the tree, the channel combo and the buttons. The host's channel enumeration is kept in
 * m_channels. Each channel combo item stores its record index, so records skipped for having no
 * interval do not shift the positions. Picking a template in the tree reaches LoadCondition
 * through the item-changed callback; it re-enumerates the channels before it applies the
 * template's interval and options. Run fills a condition on the stack, hands it to the host, and
 * then re-enumerates the channels.
 */
#include "libs/thindata/ThinDataDlg.h"

#include "VnGraphThinData.h"
#include "libs/thindata/FavoriteTc.h"
#include "libs/thindata/IntervalCb.h"
#include "libs/thindata/ThinDataRes.h"
#include "libs/thindata/VnThinDataConditionImpl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vnthin {

namespace {

constexpr unsigned int ThinDataDialogId = 302;
constexpr int IdRun = 523;
constexpr int IdClose = 2;

}  // namespace

ThinDataDlg::ThinDataDlg(QWidget* parent, VnGraphThinDataCallbacks* callbacks)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_callbacks(callbacks)
{
    const auto texts = LoadResDialog(ThinDataDialogId);
    setWindowTitle(LoadResString(2015));
    setWindowIcon(LoadResIcon(IconWindow));

    auto* columns = new QHBoxLayout(this);
    m_tree = new FavoriteTc(this);
    // Sizes are given in dialog units and converted to pixels for this dialog's font.
    const QSize treeSize = DialogUnits(*this, 200, 330);
    m_tree->setFixedWidth(treeSize.width());
    m_tree->setMinimumHeight(treeSize.height());
    columns->addWidget(m_tree);

    auto* right = new QVBoxLayout;
    right->setSpacing(DialogUnits(*this, 0, 2).height());
    columns->addLayout(right, 1);
    right->addWidget(new QLabel(texts->ControlText(QStringLiteral("labelChannel")), this));
    m_channel = new QComboBox(this);
    right->addWidget(m_channel);
    right->addWidget(new QLabel(texts->ControlText(QStringLiteral("labelInterval")), this));
    m_interval = new IntervalCb(this);
    right->addWidget(m_interval);
    m_controls = std::make_unique<ConditionControls>(*right, *texts);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_run = new QPushButton(texts->ControlText(IdRun), this);
    auto* close = new QPushButton(texts->ControlText(IdClose), this);
    // Neither button is the default one: Enter presses the button that has the focus, else it
    // hides the dialog (keyPressEvent).
    for (QPushButton* button : {m_run, close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    right->addLayout(buttons);

    // The dialog is fixed at the layout's size hint, or at least 420 x 355 dialog units.
    setFixedSize(sizeHint().expandedTo(DialogUnits(*this, 420, 355)));

    // QComboBox::activated fires only when the user chooses an item, so the programmatic
    // selections made in FillChannelCombo do not come back here.
    connect(m_channel, &QComboBox::activated, this, [this] { OnChannelChanged(); });
    connect(m_run, &QPushButton::clicked, this, [this] { OnRun(); });
    connect(close, &QPushButton::clicked, this, &ThinDataDlg::OnCancel);
    connect(m_tree, &FavoriteTc::KillFocus, this, [this] { OnTreeKillFocus(); });

    // Without callbacks the tree gets no host to serve it and stays empty.
    if (!m_callbacks)
        return;
    m_tree->SetCallbacks(m_callbacks);
    m_tree->InitImages();
    m_tree->FillTree();
    // The controls take the root's all-zero condition once the event loop runs.
    m_tree->PostItemActivated();
    m_tree->SetOnItemChanged(
        std::make_shared<FavoriteTcOnItemChanged>([this](const Condition& condition) { LoadCondition(condition); }));
}

ThinDataDlg::~ThinDataDlg()
{
    // The tree loses the focus while the children go: that must not save, nor reach a dialog
    // that is half gone.
    disconnect(m_tree, nullptr, this, nullptr);
}

void ThinDataDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnShowWindow();
}

void ThinDataDlg::OnShowWindow()
{
    if (m_fileLoaded)
        return;
    // FillTree runs after LoadFile so that the items show what was read; m_fileLoaded keeps later
    // shows from reading the file again.
    m_tree->LoadFile();
    m_tree->FillTree();
    m_fileLoaded = true;
}

void ThinDataDlg::ReloadChannels()
{
    m_channels.Clear();
    if (m_callbacks)
        m_callbacks->EnumChs(&m_channels);
    FillChannelCombo();
    OnChannelChanged();
    // The run button is enabled whenever the host reported any channel, including channels without
    // an interval that get no combo item.
    m_run->setEnabled(!m_channels.Records().empty());
}

void ThinDataDlg::FillChannelCombo()
{
    // Repainting is switched off during the refill so that the clear and the adds do not redraw
    // one item at a time.
    m_channel->setUpdatesEnabled(false);
    // The position is taken before clear(), which resets it to -1.
    const int selected = m_channel->currentIndex();
    m_channel->clear();
    const auto& records = m_channels.Records();
    // For example, records [A with -1, B with 100] give a single item "B" whose data is 1, the
    // record index that OnRun hands to the host.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].interval > 0)
            m_channel->addItem(records[i].name, int(i));
    // A remembered position past the new end leaves nothing selected.
    if (m_channel->count() > 0)
        m_channel->setCurrentIndex(selected < 0 ? 0 : selected);
    m_channel->setUpdatesEnabled(true);
    m_channel->update();
}

void ThinDataDlg::OnChannelChanged()
{
    // With no channel selected, the interval list is left as it is.
    if (m_channel->currentIndex() < 0)
        return;
    const int index = m_channel->currentData().toInt();
    const auto& records = m_channels.Records();
    if (index < 0 || std::size_t(index) >= records.size())
        return;
    // The current choice is saved first because SetChannelInterval reselects the first item.
    // SelectInterval then picks the first offered value that is not below it. When nothing was
    // selected, the saved value is 0, which selects the first item.
    const std::int64_t chosen = m_interval->SelectedInterval();
    m_interval->setUpdatesEnabled(false);
    m_interval->SetChannelInterval(records[std::size_t(index)].interval);
    m_interval->setUpdatesEnabled(true);
    m_interval->SelectInterval(chosen);
    m_interval->update();
}

void ThinDataDlg::LoadCondition(const Condition& condition)
{
    // The channels are reloaded first, so the interval list matches the current channel before the
    // template's interval is looked up in it.
    ReloadChannels();
    m_interval->SelectInterval(condition.interval);
    SetConditionControls(*m_controls, condition);
}

void ThinDataDlg::OnRun()
{
    VnThinDataConditionImpl condition;
    if (m_channel->currentIndex() < 0 || !m_callbacks)
        return;
    condition.chIndex = m_channel->currentData().toInt();
    condition.values.interval = m_interval->SelectedInterval();
    // An interval of 0 means no interval item is selected, so nothing is run.
    if (condition.values.interval == 0)
        return;
    GetConditionControls(*m_controls, condition.values);
    // The preview flag comes from a check box and lives beside the stored condition values, not
    // inside them.
    condition.preview = m_controls->IsChecked(IdPreview) ? 1 : 0;

    m_callbacks->Execute(&condition);

    // The host's channel list is read again after the run because the run may have changed it.
    m_channels.Clear();
    m_callbacks->EnumChs(&m_channels);
    FillChannelCombo();
    if (condition.values.deleteSource != 0) {
        // A position past the last item leaves no channel selected.
        const std::size_t position = std::min(std::size_t(condition.chIndex), m_channels.Records().size());
        m_channel->setCurrentIndex(int(position));
        OnChannelChanged();
    }
}

void ThinDataDlg::OnTreeKillFocus()
{
    // The file is written only when the tree reports a change, each time the tree loses the focus.
    if (m_tree->IsModified())
        m_tree->SaveFile();
}

void ThinDataDlg::OnCancel()
{
    // The host is told before the dialog hides, whichever way it was closed.
    if (m_callbacks)
        m_callbacks->OnClose();
    QDialog::reject();
}

void ThinDataDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A focused push button is clicked; anywhere else accept() hides the dialog without calling
    // OnCancel.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else
        accept();
}

}  // namespace vnthin
