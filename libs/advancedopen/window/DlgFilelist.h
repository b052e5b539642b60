#pragma once

#include "libs/advancedopen/window/LcBase.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;
class QUrl;

namespace vnadvopen {

// The list of the file list: one row per file, its folder and its name; the context menu opens a
// file's folder.
class LcFilelist : public LcBase {
    Q_OBJECT
public:
    static constexpr unsigned int IdOpenFolder = 40028;

    explicit LcFilelist(QWidget* parent = nullptr);

    // The two columns and their layout; false when the default layout cannot be applied.
    bool Init();
    void SetFiles(const std::vector<QString>& paths);
    // Opens the folder of the selected row's file in the desktop's file manager; nothing without
    // a selection.
    void OnOpenFolder();

    bool OnCommand(unsigned int id) override;
    bool OnUpdateCmdUI(CCmdUI& ui) override;
    bool HasCommandHandler(unsigned int id) const override;

    // How a folder is opened (the desktop's handler of its URL).
    std::function<bool(const QUrl&)> openUrl;
};

// The modal list of the data files behind chosen search results.
class DlgFilelist : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int DialogId = 567;
    static constexpr int IdList = 545;
    static constexpr int IdClose = 2;

    explicit DlgFilelist(QWidget* parent = nullptr);

    // Places the list over the client area but two button heights at the bottom, the close button
    // half a button height inside the bottom-right corner.
    void Layout();

    LcFilelist& List() { return *m_list; }
    QPushButton& CloseButton() { return *m_close; }

    std::vector<QString> files;  // full paths; set before the dialog runs

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LcFilelist* m_list;
    QPushButton* m_close;
    bool m_filled = false;
};

}  // namespace vnadvopen
