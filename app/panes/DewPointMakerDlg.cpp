/*
 * Builds the dew-point dialog from the resource texts and fills both channel lists once, from the
 * model's channels at construction. A press of the calculate button runs MakeDewPointCh, which
 * walks the two chosen channels' samples in lock step and stops with a message when their counts
 * or times differ. It splits the output into blocks at gap markers, converts Fahrenheit input to
 * Celsius for ComputeDewPoint, and stores DBL_MAX where a sample is invalid or the result is not
 * finite. OnCalculate then gives the new channel the next style and hands it to ExecuteCmd inside
 * a McrDewPointMaker.
 */
#include "app/panes/DewPointMakerDlg.h"

#include "app/core/AppCh.h"
#include "app/core/AppFormat.h"
#include "app/core/AppLayoutInfo.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/AppUtility.h"
#include "app/core/ChStatistics.h"
#include "app/core/McrDewPointMaker.h"
#include "app/core/ResourceDll.h"
#include "core/filelib/CalcCh.h"
#include "core/filelib/GCh.h"
#include "core/filelib/Markers.h"
#include "core/filelib/RawDataInvalidInterval.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>

namespace {

constexpr std::uint32_t kCelsiusType = 13;
constexpr std::uint32_t kFahrenheitType = 14;
constexpr unsigned int kCountsDiffer = 2092;
constexpr unsigned int kTimesDiffer = 2093;
constexpr unsigned int kNoData = 2094;

bool IsTemperature(const AppCh::Kind& kind)
{
    // A device-typed channel counts as temperature when its type is one of the two values also
    // named kCelsiusType and kFahrenheitType. Any other channel counts as temperature when its
    // user kind is 1 or 2, and IsFahrenheitData picks the second value of each pair.
    return kind.isDeviceType ? kind.deviceType == 13 || kind.deviceType == 14 : kind.userKind == 1 || kind.userKind == 2;
}

bool IsHumidity(const AppCh::Kind& kind)
{
    return kind.isDeviceType ? kind.deviceType == 208 || kind.deviceType == 209 : kind.userKind == 3;
}

// Recorded in Fahrenheit: the formula takes Celsius.
bool IsFahrenheitData(const AppCh& channel)
{
    return channel.kind.isDeviceType ? channel.kind.deviceType == int(kFahrenheitType) : channel.kind.userKind == 2;
}

}  // namespace

DewPointMakerDlg::DewPointMakerDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DewPointMakerDlg"));
    const auto texts = ResourceDll::ProgramModule().LoadDialog(kDialogId);
    // When the dialog texts fail to load, every label and the caption become empty strings and
    // construction goes on.
    const auto text = [&](const auto& key) { return texts ? texts->ControlText(key) : QString(); };
    setWindowTitle(texts ? texts->caption : QString());

    m_temperature = new QComboBox(this);
    m_temperature->setObjectName(QString::number(kTemperatureId));
    m_humidity = new QComboBox(this);
    m_humidity->setObjectName(QString::number(kHumidityId));
    m_calculate = new QPushButton(text(kCalculateId), this);
    m_calculate->setObjectName(QString::number(kCalculateId));
    auto* close = new QPushButton(text(2), this);
    close->setObjectName(QStringLiteral("2"));
    // With auto-default off, a focused button does not become the dialog's default button.
    for (QPushButton* button : {m_calculate, close})
        button->setAutoDefault(false);
    connect(m_calculate, &QPushButton::clicked, this, [this] { GuardEntry([this] { OnCalculate(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout();
    grid->addWidget(new QLabel(text(QStringLiteral("temperature")), this), 0, 0);
    grid->addWidget(m_temperature, 0, 1);
    grid->addWidget(new QLabel(text(QStringLiteral("humidity")), this), 1, 0);
    grid->addWidget(m_humidity, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_calculate);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text(QStringLiteral("explanation")), this));
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // FillCombos must run after m_calculate exists, because it sets that button's enabled state.
    FillCombos();
}

DewPointMakerDlg::~DewPointMakerDlg() = default;

void DewPointMakerDlg::FillCombos()
{
    // The combos' item indices match this copied vector, so channels added to the model later do
    // not appear in the lists.
    m_channels = GetAppModel().channels;
    int temperature = -1;
    int humidity = -1;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        const AppCh& channel = *m_channels[i];
        const QString item = FormatChNumber(channel) + u' ' + FormatChName(channel);
        m_temperature->addItem(item);
        m_humidity->addItem(item);
        // The first channel of each kind is preselected. With no match the value stays -1 and
        // std::max turns it into 0. Example: for the channels [humidity, temperature], the
        // temperature combo starts at 1 and the humidity combo at 0.
        if (temperature < 0 && IsTemperature(channel.kind))
            temperature = int(i);
        if (humidity < 0 && IsHumidity(channel.kind))
            humidity = int(i);
    }
    if (!m_channels.empty()) {
        m_temperature->setCurrentIndex(std::max(temperature, 0));
        m_humidity->setCurrentIndex(std::max(humidity, 0));
    }
    // The button needs two channels, but both combos can still point at the same one.
    m_calculate->setEnabled(m_channels.size() >= 2);
}

double DewPointMakerDlg::ComputeDewPoint(double t, double h)
{
    // The temperature is taken in kelvin for the saturation term, and es is e raised to L.
    const double T = t + 273.15;
    const double L = 2.433502 * std::log(T) + (((21.2409642 - 6096.9385 / T) - 0.02711193 * T) + 0.00001673952 * T * T);
    const double es = std::pow(2.718281828, L);
    // (es/100)·(h/100)·100 equals es·h/100, the vapour pressure at h percent of saturation. At h =
    // 100 the ratio uses es itself, so the result lies close to t.
    const double y = std::log((es / 100.0) * (h / 100.0) * 100.0 / 611.213);
    // Both polynomials are 0 at y = 0, so the choice of branch is continuous there. The first
    // branch has only positive coefficients, so y ≥ 0 gives a dew point ≥ 0.
    if (y >= 0.0)
        return ((13.715 * y + 0.84262 * y * y) + 0.019048 * y * y * y) + 0.0078158 * y * y * y * y;
    return ((0.736631 * y * y + 13.7204 * y) + 0.0332136 * y * y * y) + 0.000778591 * y * y * y * y;
}

void DewPointMakerDlg::ShowMessage(unsigned int stringId)
{
    ShowError(QString(), LoadResString(stringId), this);
}

std::shared_ptr<AppCh> DewPointMakerDlg::MakeDewPointCh()
{
    using namespace VnGraphFileLib;
    // The reset comes first, so any early return leaves GetLastChannel empty.
    m_made.reset();
    const int t = m_temperature->currentIndex();
    const int h = m_humidity->currentIndex();
    // currentIndex is -1 for an empty combo. Both indices are checked against the vector copied at
    // opening.
    if (t < 0 || h < 0 || std::size_t(t) >= m_channels.size() || std::size_t(h) >= m_channels.size())
        return nullptr;
    const AppCh& temperature = *m_channels[std::size_t(t)];
    const AppCh& humidity = *m_channels[std::size_t(h)];
    const GCh& dataT = *temperature.GetCh();
    const GCh& dataH = *humidity.GetCh();
    auto [itT, endT] = dataT.FindRange(0, -1);
    auto [itH, endH] = dataH.FindRange(0, -1);
    const std::size_t count = DataIteratorDistance(itT, endT);
    // The counts are compared before the emptiness test. Two empty channels therefore give
    // kNoData, while one empty channel against a filled one gives kCountsDiffer.
    if (count != DataIteratorDistance(itH, endH)) {
        ShowMessage(kCountsDiffer);
        return nullptr;
    }
    if (itT == endT) {
        ShowMessage(kNoData);
        return nullptr;
    }
    // A block gets an interval only when both source channels share one. Otherwise it keeps none.
    const bool sameInterval = dataT.GetInterval() == dataH.GetInterval();
    const bool fahrenheit = IsFahrenheitData(temperature);
    std::vector<std::shared_ptr<GChRawData>> blocks;
    std::shared_ptr<RawDataInvalidInterval> open;
    // Both iterators advance together. The first step whose times differ drops every block built
    // so far and returns no channel.
    for (std::size_t step = 0; step < count; ++step) {
        if (itT.GetTime() != itH.GetTime()) {
            ShowMessage(kTimesDiffer);
            return nullptr;
        }
        const double vT = itT.GetValue();
        const double vH = itH.GetValue();
        // A gap in either channel closes the open block, and consecutive gaps add nothing.
        // Example: samples, sample, gap, sample give two blocks, holding 2 and 1 points.
        if (vT == GapMarker || vH == GapMarker) {
            if (open)
                blocks.push_back(std::exchange(open, nullptr));
        } else {
            if (!open) {
                open = std::make_shared<RawDataInvalidInterval>();
                open->SetType(kCelsiusType);
                if (sameInterval)
                    open->SetInterval(dataT.GetInterval());
            }
            // An invalid input or a non-finite result (such as h = 0) is stored as DBL_MAX inside
            // the current block, which does not split it.
            double dewPoint = DBL_MAX;
            if (IsValidSampleValue(vT) && IsValidSampleValue(vH)) {
                // Example: 212 °F becomes (212 − 32)·5/9 = 100 °C before the formula.
                dewPoint = ComputeDewPoint(fahrenheit ? (vT - 32.0) * 5.0 / 9.0 : vT, vH);
                if (!std::isfinite(dewPoint))
                    dewPoint = DBL_MAX;
            }
            open->Append(itT.GetTime(), dewPoint);
        }
        itT.Next();
        itH.Next();
    }
    // This keeps the last block when the data does not end in a gap.
    if (open)
        blocks.push_back(std::move(open));

    // Example: for the channels "T1" and "H1" the name is "DTP(T1-H1)". The same name is also set
    // on the AppCh below.
    const QString name = QStringLiteral("DTP(") + temperature.GetName() + u'-' + humidity.GetName() + u')';
    auto made = std::make_shared<CalcCh>();
    made->SetChName(name);
    // A serial is copied only when both sources share it.
    if (temperature.GetSerial() == humidity.GetSerial())
        made->SetSerial(temperature.GetSerial());
    made->SetDecimals(1);
    // The time difference always comes from the temperature channel.
    made->SetTimeDiff(dataT.GetTimeDiff());
    made->SetRawData(blocks);
    m_made = AppCh::Create(made);
    m_made->name = name;
    return m_made;
}

void DewPointMakerDlg::OnCalculate()
{
    const std::shared_ptr<AppCh> channel = MakeDewPointCh();
    if (!channel)
        return;
    AppModel& model = GetAppModel();
    // The style is applied before the command takes the channel.
    model.ApplyNextChStyle(*channel);
    // Without layout info the command gets 0.
    const int addChWithList = model.layoutInfo ? model.layoutInfo->addChWithList : 0;
    ExecuteCmd(true, std::make_shared<McrDewPointMaker>(channel, addChWithList));
}
