#pragma once

#include <QDialog>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class AppCh;
class PUListCtrl;
class QButtonGroup;
class QLineEdit;
class QPushButton;

// The mean kinetic temperature of every channel of the application for an activation energy the
// user enters, one row per channel, shown in °C, °F or K. It only reads the channels: a channel
// shown in Fahrenheit is read in Celsius and shown in Fahrenheit again. User-interface thread
// only.
class DlgMktCalculator : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 560;
    static constexpr int kEnergyId = 600;
    static constexpr int kListId = 420;
    static constexpr int kRunId = 603;
    static constexpr int kHelpId = 303;
    static constexpr int kCelsiusId = 604;
    static constexpr int kFahrenheitId = 605;
    static constexpr int kKelvinId = 607;

    explicit DlgMktCalculator(QWidget* parent = nullptr);
    ~DlgMktCalculator() override;

    // MKT (°C) of the first n temperatures (°C) for the activation energy (kJ/mol); the two
    // markers are not summed. -DBL_MAX when the result is not a finite number or every term
    // underflows to 0.
    static double ComputeMkt(const std::vector<double>& temperatures, std::size_t n, double energy);
    // MKT of the channel's usable values in Celsius; -DBL_MAX without one.
    static double CalcChMkt(AppCh& channel, double energy);

    void OnRun();
    // Writes each result's column in the unit chosen; nothing before the first run.
    void ShowResults();

    PUListCtrl& GetList() const { return *m_list; }
    QLineEdit* GetEnergyEdit() const { return m_energy; }
    QPushButton* GetRunButton() const { return m_run; }
    QButtonGroup* GetUnitGroup() const { return m_units; }
    const std::vector<double>& GetResults() const { return m_results; }

    // What "ヘルプ" runs: the program's help, as its Help menu opens it.
    std::function<void()> onHelp;

private:
    void OnChangeActivationEnergy();

    std::vector<std::shared_ptr<AppCh>> m_channels;
    std::vector<double> m_results;
    PUListCtrl* m_list = nullptr;
    QLineEdit* m_energy = nullptr;
    QPushButton* m_run = nullptr;
    QButtonGroup* m_units = nullptr;
};
