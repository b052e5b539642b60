#pragma once

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;

// The two dialogs of the axis-cursor menu's "カーソルの位置を指定する...": both cursors of an axis
// typed in, optionally keeping the distance between them (changing one moves the other). The
// caller sets the cursors on OK. User-interface thread only.

// The cursors of a time axis in date and time pickers, shown as the axis labels show times.
class DlgSpecifyAxisCursorTime : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 579;
    static constexpr int kDateAId = 667;
    static constexpr int kTimeAId = 668;
    static constexpr int kDateBId = 669;
    static constexpr int kTimeBId = 670;
    static constexpr int kKeepDistanceId = 342;
    static constexpr int kOkFailure = 14;

    struct Input {
        double a = 0.0;         // seconds of the time axis
        double b = 0.0;
        double zone = 0.0;      // C: -60 × the time-zone bias in minutes
        double daylight = 0.0;  // D: the daylight-saving shift shown, seconds
        int dateFormat = 0;     // the application's date-format code, 0 to 5
    };

    explicit DlgSpecifyAxisCursorTime(QWidget* parent = nullptr);
    ~DlgSpecifyAxisCursorTime() override;

    // Init, then the dialog modally; Rejected when Init failed.
    int Show(const Input& input);
    // Sets up the pickers; false, after the failure message with the step's code, for a date
    // format outside 0 to 5 or a cursor outside 1980-01-01 to 2038-01-01 on the pickers' line.
    bool Init(const Input& input);
    // Reads both cursors (seconds of the time axis, less the zone term) and closes with OK; stays
    // open after the failure message when a picker cannot be read.
    void accept() override;

    std::int64_t resultA = 0;
    std::int64_t resultB = 0;
    std::int64_t GetKeptDistance() const { return m_distance; }

    QDateEdit* GetDate(int cursor) const { return m_dates[std::size_t(cursor)]; }
    QTimeEdit* GetTime(int cursor) const { return m_times[std::size_t(cursor)]; }
    QCheckBox* GetKeepDistance() const { return m_keep; }

private:
    // A picker of cursor `changed` (0 A, 1 B) changed.
    void OnPickerChanged(int changed);

    Input m_input;
    std::int64_t m_distance = 0;
    std::array<QDateEdit*, 2> m_dates{};
    std::array<QTimeEdit*, 2> m_times{};
    QCheckBox* m_keep = nullptr;
};

// The cursors of a value axis in two edits ("%.6f" without trailing zeros).
class DlgSpecifyAxisCursorValue : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 580;
    static constexpr int kEditAId = 668;
    static constexpr int kEditBId = 669;
    static constexpr int kKeepDistanceId = 342;

    explicit DlgSpecifyAxisCursorValue(QWidget* parent = nullptr);
    ~DlgSpecifyAxisCursorValue() override;

    // Init, then the dialog modally.
    int Show(double a, double b);
    void Init(double a, double b);
    // Closes with OK only while both edits hold finite numbers.
    void accept() override;

    // "%.6f", then trailing "0"s and a trailing "." removed.
    static QString FormatValue(double value);

    double resultA = 0.0;
    double resultB = 0.0;
    double GetKeptDistance() const { return m_distance; }

    QLineEdit* GetEdit(int cursor) const { return m_edits[std::size_t(cursor)]; }
    QCheckBox* GetKeepDistance() const { return m_keep; }
    QPushButton* GetOkButton() const { return m_ok; }

private:
    // The edit of cursor `changed` (0 A, 1 B) changed.
    void OnEditChanged(int changed);
    // Both edits as finite numbers into the results; false when one is not.
    bool ReadEdits();

    double m_distance = 0.0;
    std::array<QLineEdit*, 2> m_edits{};
    QCheckBox* m_keep = nullptr;
    QPushButton* m_ok = nullptr;
};
