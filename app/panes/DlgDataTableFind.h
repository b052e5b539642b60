#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class LCDataTable;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class WndDataTable;

// One value that a search found.
struct DataTableFindResult {
    int channel = 0;     // table channel (list column - 1)
    double time = 0.0;   // seconds
    int page = 0;
    int row = -1;        // list row on the page shown; -1 unknown
    int column = -1;
    int previousKind = 0;  // the cell's kind before it was marked
};

// The modeless search window of the data-table pane: finds the values of all channels of the
// table that meet any of eight conditions, moves the pane to the page of the current hit, marks
// the hits of the page shown and steps through them in the order they show. Its conditions, the
// last ten texts of its three fields and its position are kept in the profile section
// "Settings\DlgDataTableFind". User-interface thread only.
class DlgDataTableFind : public QDialog {
    Q_OBJECT
public:
    enum Condition : int { kString, kGreater, kLess, kMaximum, kMinimum, kInvalid, kAboveUpper, kBelowLower, kConditions };
    static constexpr int kHistoryMax = 10;
    static constexpr unsigned int kNotFound = 2089;

    explicit DlgDataTableFind(WndDataTable* pane);
    ~DlgDataTableFind() override;

    void Search();
    void Next();
    void Previous();
    // Marks the hits of the pane's page and the current one among them.
    void SyncWithPage();
    void LoadSettings();
    // Keeps the conditions, the histories and, while the window shows, its position.
    void SaveSettings();
    // Whether the search button may run now.
    bool CanSearch() const;

    const std::vector<DataTableFindResult>& GetHits() const { return m_hits; }
    // The current hit's position in the hits; -1 without one.
    int GetCurrent() const { return m_current; }
    QString GetCounterText() const;

    std::array<int, kConditions> conditions{};
    QString searchText;
    QString greaterText;
    QString lessText;
    QStringList stringHistory;
    QStringList greaterHistory;
    QStringList lessHistory;
    QString windowPos;

    QCheckBox* GetCheck(int condition) const { return m_checks[std::size_t(condition)]; }
    QComboBox* GetCombo(int field) const { return m_combos[std::size_t(field)]; }
    QPushButton* GetSearchButton() const { return m_search; }
    QPushButton* GetNextButton() const { return m_next; }
    QPushButton* GetPreviousButton() const { return m_previous; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CollectHits();
    void ShowCurrent();
    void Step(int direction);
    void UpdateButtons();
    void FillCombos();
    void StorePosition();
    void RestorePosition();

    WndDataTable* m_pane;
    LCDataTable* m_list;
    std::vector<DataTableFindResult> m_hits;
    int m_current = -1;
    std::array<QCheckBox*, kConditions> m_checks{};
    std::array<QComboBox*, 3> m_combos{};
    QPushButton* m_search = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_previous = nullptr;
    QLabel* m_counter = nullptr;
    bool m_filling = false;
};
