#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class AppCh;
class QComboBox;
class QPushButton;

// The dew-point tool: from a temperature channel and a relative-humidity channel of the
// application, sample by sample, a new channel of dew points in degrees Celsius (Sonntag's
// saturation vapour pressure over water), added as one undo step per press of "計算"; the dialog
// stays open. The channel lists are those of the opening. User-interface thread only.
class DewPointMakerDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr unsigned int kDialogId = 501;
    static constexpr int kTemperatureId = 338;
    static constexpr int kHumidityId = 331;
    static constexpr int kCalculateId = 320;

    explicit DewPointMakerDlg(QWidget* parent = nullptr);
    ~DewPointMakerDlg() override;

    // Dew point (°C) of temperature t (°C) and relative humidity h (%); not finite for h <= 0 or
    // t <= -273.15.
    static double ComputeDewPoint(double t, double h);

    // Makes the channel of the two chosen channels (the last channel made), adds it with the next
    // line style through one McrDewPointMaker; nothing after a message.
    void OnCalculate();
    // The channel of the two chosen channels' recorded samples, kept as the last channel made;
    // empty, after the message, when their sample counts or times differ or there are none.
    std::shared_ptr<AppCh> MakeDewPointCh();

    QComboBox* GetTemperatureCombo() const { return m_temperature; }
    QComboBox* GetHumidityCombo() const { return m_humidity; }
    QPushButton* GetCalculateButton() const { return m_calculate; }
    const std::shared_ptr<AppCh>& GetLastChannel() const { return m_made; }

private:
    void FillCombos();
    void ShowMessage(unsigned int stringId);

    std::vector<std::shared_ptr<AppCh>> m_channels;
    std::shared_ptr<AppCh> m_made;
    QComboBox* m_temperature = nullptr;
    QComboBox* m_humidity = nullptr;
    QPushButton* m_calculate = nullptr;
};
