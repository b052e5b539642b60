#pragma once

#include "libs/thindata/ConditionControls.h"
#include "libs/thindata/VnThinDataSrcChannelsImpl.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QPushButton;
class VnGraphThinDataCallbacks;

namespace vnthin {

class FavoriteTc;
class IntervalCb;

// The modeless data-extraction dialog (302): the template tree on the left; the source channel,
// the extraction interval and the calculation options on the right; run hands the condition to
// the host. Created hidden; the first show reads the template file. Closing hides it.
class ThinDataDlg : public QDialog {
    Q_OBJECT

public:
    ThinDataDlg(QWidget* parent, VnGraphThinDataCallbacks* callbacks);
    ~ThinDataDlg() override;

    // Reads the host's channels again and refills the channel and interval choices; the run
    // button is enabled while the host has any channel.
    void ReloadChannels();
    // One channel item per channel with an interval above 0, item data = its index in the list;
    // the selected position is kept (the first item when nothing was selected).
    void FillChannelCombo();
    // Offers the intervals of the selected channel, keeping the chosen one when offered, else
    // the next larger one offered.
    void OnChannelChanged();
    // Shows a template's values (not its name; the channel choice stays).
    void LoadCondition(const Condition& condition);
    void OnRun();
    void OnTreeKillFocus();

    // The first show reads the template file into the tree.
    void OnShowWindow();
    // Close, Esc and the close box: tells the host, then hides.
    void OnCancel();
    void reject() override { OnCancel(); }

    FavoriteTc* Tree() const { return m_tree; }
    QComboBox* ChannelCombo() const { return m_channel; }
    IntervalCb* Interval() const { return m_interval; }
    QPushButton* RunButton() const { return m_run; }
    const ConditionControls& Controls() const { return *m_controls; }
    const VnThinDataSrcChannelsImpl& Channels() const { return m_channels; }

protected:
    void showEvent(QShowEvent* event) override;
    // Enter presses the push button that has the focus; elsewhere it hides the dialog without
    // telling the host.
    void keyPressEvent(QKeyEvent* event) override;

private:
    FavoriteTc* m_tree = nullptr;      // 503
    QComboBox* m_channel = nullptr;    // 522
    IntervalCb* m_interval = nullptr;  // 505
    bool m_fileLoaded = false;
    VnGraphThinDataCallbacks* m_callbacks;
    VnThinDataSrcChannelsImpl m_channels;
    std::unique_ptr<ConditionControls> m_controls;
    QPushButton* m_run = nullptr;      // 523
};

}  // namespace vnthin
