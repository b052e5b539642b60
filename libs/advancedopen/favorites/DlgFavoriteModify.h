#pragma once

#include "libs/advancedopen/window/SearchRecords.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class VnGraphAdvancedOpenCallbacks;

namespace vnadvopen {

class CbKeywords;
class LcTargetFolders;
class PeriodCtrl;

// The modal editor of one favorite: title, memo, target folders, keywords, period and options.
// The caller puts the record in before it runs and reads it back after OK; OK refuses an empty
// (or all blank) title and an empty folder list through the host's error box.
class DlgFavoriteModify : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 566;
    static constexpr int IdTitle = 543;
    static constexpr int IdMemo = 539;
    static constexpr int IdFolders = 546;
    static constexpr int IdKeywords = 520;

    DlgFavoriteModify(QWidget* parent, VnGraphAdvancedOpenCallbacks* host);

    // Fills the controls from `prm`.
    void Fill();
    void accept() override;

    PrmFavorite prm;

    QLineEdit* Title() const { return m_title; }
    QLineEdit* Memo() const { return m_memo; }
    LcTargetFolders* Folders() const { return m_folders; }
    CbKeywords* Keywords() const { return m_keywords; }
    PeriodCtrl* Period() const { return m_period; }
    QCheckBox* CheckBox(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    VnGraphAdvancedOpenCallbacks* m_host;
    QLineEdit* m_title;
    QLineEdit* m_memo;
    LcTargetFolders* m_folders;
    CbKeywords* m_keywords;
    PeriodCtrl* m_period;
    bool m_filled = false;
};

}  // namespace vnadvopen
