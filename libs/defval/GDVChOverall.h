#pragma once

// The channel kind's one sub-page (template 103): the ordered line defaults of the channels in a
// list that previews each entry's line and symbol on five backgrounds, four buttons that add,
// delete and move entries, and under them a grid that edits the selected entries together. The
// list's "No." column marks in red the entries that differ from the applied ones; the grid never
// marks changes.

#include "kits/propgrid/DrawSymbol.h"
#include "kits/propgrid/PGCBase.h"
#include "libs/defval/GDVChOverallModel.h"
#include "libs/defval/GDVInterface.h"

#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QToolButton;

namespace vngMFC {
class PGPColor;
class PGPNumber;
class PGPLineGraphStyle;
class PGPLineGraphSymbol;
}  // namespace vngMFC

namespace vndefval {

// Draws a row: the number centred in the first column, the entry's line and symbol on each
// background; a selected row in a gradient of the highlight colour instead of the backgrounds.
class GDVChOverallDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GDVChOverallDelegate(const GDVChOverallModel& model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const GDVChOverallModel& m_model;
    mutable vngMFC::DrawSymbol m_symbol;
    mutable COLORREF m_symbolColor = 0;
};

// The list (control 2522): whole rows, several at a time; Ctrl+A selects every row.
class GDVChOverallLC : public QTableView {
    Q_OBJECT
public:
    explicit GDVChOverallLC(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The grid of the selected entries (control 2523): colour, width, style, symbol and symbol
// distance, each item's data its label's string id. A change goes to the handler of its field.
class GDVChOverallPGC : public vngMFC::PGCBase {
    Q_OBJECT
public:
    explicit GDVChOverallPGC(QWidget* parent);

    // Makes and adds the five items.
    void AddItems();
    // The items take the entry's values.
    void ShowEntry(const GDVChOverallPrm& entry);
    void ShowItems(bool show);

    std::function<void(GDVChOverallModel::Field, int)> fieldHandler = [](GDVChOverallModel::Field, int) {};

    vngMFC::PGPColor* color = nullptr;
    vngMFC::PGPNumber* width = nullptr;
    vngMFC::PGPLineGraphStyle* style = nullptr;
    vngMFC::PGPLineGraphSymbol* symbol = nullptr;
    vngMFC::PGPNumber* symbolDist = nullptr;
};

class GDVChOverall : public QWidget, public GDVInterfaceWnd {
    Q_OBJECT
public:
    static constexpr unsigned int TemplateId = 103;
    static constexpr int IdAdd = 2500;
    static constexpr int IdDelete = 2508;
    static constexpr int IdUp = 2521;
    static constexpr int IdDown = 2509;
    static constexpr int IdList = 2522;
    static constexpr int IdGrid = 2523;

    explicit GDVChOverall(QWidget* parent);
    ~GDVChOverall() override;

    bool CreateWindow() override;
    std::unique_ptr<XmlElement> BuildXml() override;
    // Replaces the whole list; nothing is selected afterwards.
    void SetXml(const XmlElement& element) override;
    bool IsModified() override;
    void ClearModified() override;
    void ResetFrom(const XmlElement& root) override;

    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();

    GDVChOverallModel& Model() { return m_model; }
    GDVChOverallLC* List() const { return m_list; }
    GDVChOverallPGC* Grid() const { return m_grid; }
    QToolButton* Button(int id) const;
    // The selected rows, ascending.
    const std::vector<int>& Selection() const { return m_selection; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutControls();
    void UpdateSelectionState();
    void SelectRow(int row);
    void OnFieldChanged(GDVChOverallModel::Field field, int value);

    GDVChOverallModel m_model;
    GDVChOverallLC* m_list;
    GDVChOverallPGC* m_grid;
    std::array<QToolButton*, 4> m_buttons{};  // add, delete, up, down
    std::vector<int> m_selection;
};

}  // namespace vndefval
