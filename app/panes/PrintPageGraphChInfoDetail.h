#pragma once

// The channel-information table under the graph on the printed graph page: 24 possible columns of
// channel identity, recording properties and statistics between the axis cursors, chosen and
// ordered by a column setting text, "id flag" items joined by ",", for example "0 1,2 1,1 0,...".

#include "platform/draw/GdiObjects.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AppCh;
class PrintPage;
class VnPrintPageInfo;

// One printable column.
class PrintChTableColumnFunc {
public:
    virtual int GetWidth() const = 0;   // device units
    virtual int GetHeight() const = 0;  // the row height, device units
    virtual QString GetTitle() const = 0;
    virtual QString GetText(const std::shared_ptr<AppCh>& channel) const = 0;

protected:
    ~PrintChTableColumnFunc() = default;
};

class PrintPageGraphChInfoDetail {
public:
    static constexpr int kColumnCount = 24;
    static constexpr unsigned int kWidths = 1037;        // the widths in units, by id
    static constexpr unsigned int kGroupCalcRange = 2561;  // "計算範囲の値"
    static constexpr int kDefaultWidth = 10;

    using CellText = std::function<QString(const std::shared_ptr<AppCh>&)>;

    class PrintFunc final : public PrintChTableColumnFunc {
    public:
        int GetWidth() const override { return widthUnits * unitWidth; }
        int GetHeight() const override { return rowHeight; }
        QString GetTitle() const override { return title; }
        // Empty without a function.
        QString GetText(const std::shared_ptr<AppCh>& channel) const override;

        int unitWidth = 0;   // device units per width unit (1.5 mm)
        int rowHeight = 0;   // device units
        int widthUnits = 1;
        QString title;
        CellText text;
    };

    struct Column {
        int id = 0;
        QString group;  // "計算範囲の値" for the columns over the cursor range
        int enabled = 0;
        PrintFunc func;
    };

    // One (id, printed) pair per column in the text's order; empty when the text does not hold
    // each of the 24 ids exactly once as "id flag".
    using Setting = std::vector<std::pair<int, bool>>;
    static std::optional<Setting> ParseSettings(const QString& text);
    // Whether the column of the id is printed by default: No., name, interval, count, unit,
    // maximum, minimum, average.
    static bool IsDefaultColumn(int id);

    // The 24 columns in id order, none enabled; the calculation range from the axis cursors (an
    // empty range, whose statistics show nothing, without them).
    PrintPageGraphChInfoDetail();

    // A valid text orders and enables the columns as it says; any other text (the empty one of a
    // first start too) gives the default columns in id order.
    void ApplySettings(const QString& text);
    // Copies of the enabled columns, in print order.
    std::vector<PrintFunc> GetPrintColumns() const;
    const std::vector<Column>& GetColumns() const { return m_columns; }

    static Column MakeColumn(int id, double calcStart, double calcEnd, bool hasCalcRange);

private:
    std::vector<Column> m_columns;
    std::vector<int> m_defaultFlags;
    double m_calcStart = 0.0;
    double m_calcEnd = 0.0;
    bool m_hasCalcRange = false;
};

// The fonts of the table's cells, from 10.5 points down in steps of 1 point to 1.5 points, made on
// demand while the cells shrink their texts to fit.
class PrintChTableFonts {
public:
    static constexpr int kBaseSize = 105;  // tenths of a point
    static constexpr int kStep = 10;

    explicit PrintChTableFonts(PrintPage& page) : m_page(page) {}

    // Empties the list and makes its first font; false when that cannot be made (the list then
    // stays empty).
    bool Reset(VnPrintPageInfo* info, const QString& face);
    // The font at the index; the index just past the end makes the next smaller one; null below
    // 1 point or when it cannot be made.
    CFont* GetFont(int index, VnPrintPageInfo* info);
    void Clear() { m_fonts.clear(); }
    int GetCount() const { return static_cast<int>(m_fonts.size()); }

private:
    PrintPage& m_page;
    VnPrintPageInfo* m_info = nullptr;
    int m_baseSize = kBaseSize;
    QString m_face;
    std::vector<std::pair<int, std::shared_ptr<CFont>>> m_fonts;  // size in tenths, largest first
};
