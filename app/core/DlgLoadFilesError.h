#pragma once

#include "app/core/FileLoadResult.h"

#include <QDialog>

#include <vector>

class PUListCtrl;

// The list of the files a load failed to read: one row per failure with the folder, the file name
// and the message of its result. Modal, captioned with the application title, closed by its one
// button.
class DlgLoadFilesError : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int IDD = 565;
    static constexpr int IDC_LIST = 420;

    explicit DlgLoadFilesError(QWidget* parent = nullptr);
    ~DlgLoadFilesError() override;

    // Keeps the failures and runs the dialog.
    int ShowModal(const std::vector<FileLoadResult>& results);

    PUListCtrl& GetList() { return *m_list; }

private:
    // Columns and rows from the failures kept.
    void OnInitDialog();

    PUListCtrl* m_list;
    std::vector<FileLoadResult> m_results;
};
