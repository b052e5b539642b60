#pragma once

// The print-range dialog: all pages or a page list, the printer with its setup, copies and
// collation. On OK its page list holds the pages to print, from 1, ascending, each once.

#include <QDialog>
#include <QString>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vnPrint {

class PrintSettings;

class DlgPrintStart : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 510;
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int IDC_PRINTER_SETUP = 804;
    static constexpr int IDC_ALL_PAGES = 807;
    static constexpr int IDC_PAGE_LIST = 808;
    static constexpr int IDC_PAGES = 809;
    static constexpr int IDC_PRINTER_NAME = 811;
    static constexpr int IDC_DRIVER_NAME = 813;
    static constexpr int IDC_COMMENT = 814;
    static constexpr int IDC_PORT_NAME = 815;
    static constexpr int IDC_COPIES = 816;  // with its arrows (817)
    static constexpr int IDC_COLLATE = 818;
    static constexpr unsigned int IDS_INVALID_RANGE = 1034;
    // The driver's largest number of copies: the print system does not tell it.
    static constexpr int MaxCopies = 9999;

    DlgPrintStart(PrintSettings& settings, QWidget* owner);

    const std::vector<int>& GetPageList() const { return m_pageList; }
    int GetPageCount() const { return m_pageCount; }

    // The page list: with `allPages` 1 .. pageCount (not valid for no pages); else the text's
    // tokens between ',' (a number, or a range a-b of numbers; no digits count as 0), sorted and
    // each once. Valid when not empty, its first page above 0 and its last at most pageCount;
    // a second '-' in a token, a range ending before it starts and one ending beyond the page count
    // are not. Numbers stop growing at the largest int.
    static bool ParsePageList(bool allPages, const QString& text, int pageCount, std::vector<int>& out);
    bool ParsePageList();

    QRadioButton* GetAllPages() const { return m_allPages; }
    QRadioButton* GetPageListButton() const { return m_pageListButton; }
    QLineEdit* GetPages() const { return m_pages; }
    QLabel* GetPrinterText(int id) const;
    QSpinBox* GetCopies() const { return m_copies; }
    QCheckBox* GetCollate() const { return m_collate; }
    QPushButton* GetPrintButton() const { return m_print; }
    QPushButton* GetPrinterSetupButton() const { return m_printerSetup; }

    void accept() override;

private:
    void FillPrinterInfo();
    void ResetRange();
    void SetUpCopies();
    void UpdatePagesEnabled();
    void OnPagesChanged();
    void OnCopiesChanged();
    void OnPrinterSetup();

    PrintSettings& m_settings;
    int m_pageCount = 0;
    std::vector<int> m_pageList;
    bool m_filtering = false;

    QRadioButton* m_allPages;
    QRadioButton* m_pageListButton;
    QLineEdit* m_pages;
    QLabel* m_printerName;
    QLabel* m_driverName;
    QLabel* m_portName;
    QLabel* m_comment;
    QPushButton* m_printerSetup;
    QSpinBox* m_copies;
    QCheckBox* m_collate;
    QPushButton* m_print;
};

}  // namespace vnPrint
