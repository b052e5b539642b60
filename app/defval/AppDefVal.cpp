#include "app/defval/AppDefVal.h"

#include "app/core/AppDateInfo.h"
#include "app/core/AppFormat.h"
#include "app/core/AppModel.h"
#include "app/core/AppStuff.h"
#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"
#include "app/defval/GdvDataPopup.h"
#include "app/defval/GdvDocument.h"
#include "app/defval/GdvGraphTitle.h"
#include "app/defval/GdvLegend.h"
#include "app/defval/GdvShapeBallon.h"
#include "app/defval/GdvShapeLine.h"
#include "app/defval/GdvShapeTextBox.h"
#include "core/base/XmlElement.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlobalData.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/UtcClock.h"
#include "core/graph/edit/Cmd.h"
#include "core/io/SaveFile.h"
#include "core/io/XmlReadHelper.h"
#include "platform/res/FormatText.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr int kSampleWidth = 150;   // pixels
constexpr int kSampleHeight = 100;
constexpr std::int64_t kOneHourMs = 3600000;

constexpr unsigned int kStringReadFailed = 2118;  // "ファイルの読み込みが失敗しました。"
constexpr unsigned int kStringKeptAs = 2610;      // "読み込めなかったファイルを '%s' として保存しました。"
// "読み込めなかったファイルを別の名前で残せなかったため、上書きせずにそのままにします。"
constexpr unsigned int kStringNotKept = 2611;
constexpr unsigned int kStringWriteFailed = 2404; // "書き込みに失敗しました。(%d)"

// The five preview channels of the legend and data pop-up samples.
struct PreviewChannel {
    COLORREF color;
    const char16_t* value;
    const char16_t* unit;
};
constexpr std::array<PreviewChannel, 5> kPreviewChannels{{
    {0x00AF00FF, u"25.5", u"°C"},
    {0x0000DBFF, u"48", u"%"},
    {0x00FFCC00, u"3.3", u"V"},
    {0x000099FF, u"10.0", u"mA"},
    {0x00FF00BF, u"-5.0", u"°C"},
}};

// Runs work as an entry point of the window's callbacks: 1 when it ran through, 0 when it was
// abandoned (reported already) or failed (reported by the guard).
int RunCallback(const std::function<void()>& work)
{
    int result = 0;
    GuardEntry([&] {
        work();
        result = 1;
    });
    return result;
}

// The commands that `make` builds of the text for the sample, run at once without undo.
template <class Sample, class Make>
int ApplyGdvXmlToObject(const char* text, const std::shared_ptr<Sample>& sample, Make make)
{
    return RunCallback([&] { Cmd::DoAllByValue(make(QByteArray(text), sample)); });
}

// Puts the sample's origin at (x, y) and paints it.
void PlaceAndPaint(vngGraph::Glyph& sample, CDC* dc, int x, int y)
{
    sample.SetOrigin(x, y);
    sample.Paint(dc);
}

// Lays out a line (or arrow) sample when it is stale and paints it with the middle of its extent
// in the middle of the rectangle.
void DrawLineSample(vngGraph::ShapeLine& line, CDC* dc, const RECT& rect)
{
    line.LayoutIfStale(0);
    const int end = line.GetEndPoint().x;
    PlaceAndPaint(line, dc, rect.left + RectWidth(rect) / 2 - end / 2, rect.top + 16);
}

// The same for a text box or rectangle sample.
void DrawBoxSample(vngGraph::ShapeTextBox& box, CDC* dc, const RECT& rect)
{
    box.LayoutIfStale(0);
    PlaceAndPaint(box, dc, rect.left + RectWidth(rect) / 2 - box.GetWidth() / 2, rect.top + 16);
}

// 0 when the text reads as the default-value reader reads it (up to its first 0 byte) and its top
// element is "GDV"; else the reader's code (100), also for another top element, of which the
// readers would take nothing.
int GdvTextFailure(const QByteArray& text)
{
    vngApp::XmlReadHelper reader;
    XmlElement tree;
    if (const int result =
            reader.Read(text.constData(), qstrnlen(text.constData(), std::size_t(text.size())), tree);
        result != 0)
        return result;
    return tree.FindChild(QStringLiteral("GDV")) != nullptr ? 0 : vngApp::XmlReadHelper::kReadFailed;
}

} // namespace

AppDefVal::AppDefVal()
    : m_legend(std::make_shared<vngGraph::GraphLegend>(nullptr)),
      m_title(std::make_shared<vngGraph::GraphTitle>(nullptr)),
      m_line(std::make_shared<vngGraph::ShapeLine>(nullptr)),
      m_arrow(std::make_shared<vngGraph::ShapeLine>(nullptr)),
      m_textBox(std::make_shared<vngGraph::ShapeTextBox>(nullptr)),
      m_rect(std::make_shared<vngGraph::ShapeTextBox>(nullptr)),
      m_ballon(std::make_shared<vngGraph::ShapeBallon>(nullptr)),
      m_dataPopup(std::make_shared<vngGraph::ShapeDataPopup>(nullptr)),
      m_windowState(QStringLiteral("Settings\\DefVal"), QStringLiteral("Setup"), QString())
{
}

AppDefVal::~AppDefVal()
{
    if (m_window != nullptr) {
        SaveWindowState();
        VnGraphDefValDeleteWnd(m_window);
    }
}

void AppDefVal::Initialize(QWidget* mainWindow)
{
    if (m_window != nullptr)
        ReportFailureAndAbort(100, 0);
    m_mainWindow = mainWindow;

    m_line->SetEndPoint(kSampleWidth, kSampleHeight);
    m_arrow->SetEndPoint(kSampleWidth, kSampleHeight);
    for (vngGraph::ShapeTextBox* box : {m_textBox.get(), m_rect.get()}) {
        box->SetEnableBack(1);
        box->SetArea(0, 0, kSampleWidth, kSampleHeight);
    }
    // The balloon hears of its leader line's change as the line's parent.
    m_ballon->GetLine()->SetEndPoint(kSampleWidth, kSampleHeight);
    vngGraph::ShapeTextBox& box = *m_ballon->GetTextBox();
    box.SetEnableBack(1);
    box.SetAutoFitSize(0);
    box.SetArea(0, 0, kSampleWidth, kSampleHeight);

    LoadGdvFiles();
}

void AppDefVal::LoadGdvFiles()
{
    if (const int result = ReadEncodedXmlFile(GetInstallGdvPath(), m_installDocument); result != 0)
        ReportFailureAndAbort(101, result);
    const QString userPath = GetUserGdvPath();
    if (!QFileInfo::exists(userPath))
        return;
    QString reason;
    int result = ReadEncodedXmlFile(userPath, m_userDocument, &reason);
    if (result == 0)
        result = GdvTextFailure(m_userDocument);
    if (result == 0)
        return;
    // Nothing of it is used. It is moved aside rather than copied, so that the next start does not
    // find it again whether or not the window's OK writes a new one; one that cannot be moved is
    // not written over (ApplyDocument).
    m_userDocument.clear();
    const QString kept = MoveAsideDamagedFile(userPath);
    m_userFileNotKept = kept.isEmpty();
    QString text = LoadResString(kStringReadFailed) + u'(' + QString::number(result) + u')' + u'\n' + userPath;
    if (!reason.isEmpty())
        text += u'\n' + reason;
    text += u'\n'
            + (kept.isEmpty() ? LoadResString(kStringNotKept) : FormatText(LoadResString(kStringKeptAs), kept));
    ShowError(QString(), text, m_mainWindow);
}

QString AppDefVal::GetInstallGdvPath() const
{
    IAppServices* services = GetAppServices();
    return services->GetProgramFolder() + u'/' + services->GetProgramFileTitle() +
           QStringLiteral(".gdv");
}

QString AppDefVal::GetUserGdvPath() const
{
    return GetAppServices()->GetDataFolder() + QStringLiteral("/User.gdv");
}

int AppDefVal::ShowDefValWindow()
{
    if (m_window != nullptr)
        return 1;
    m_window = VnGraphDefValCreateWnd(m_mainWindow, this);
    if (m_window == nullptr) {
        ShowFailedCode(102, 0);
        return 0;
    }
    if (const QString state = m_windowState.Read(); !state.isEmpty())
        m_window->SetDialogState(state);
    if (m_window->SetDefaultXml(m_installDocument.constData()) == 0) {
        ShowFailedCode(103, 0);
        return 0;
    }
    FillLegendSample();
    FillDataPopupSample();
    return 1;
}

void AppDefVal::FillLegendSample()
{
    std::vector<std::shared_ptr<vngGraph::GraphLegendItemLineGraph>> items;
    for (int i = 0; i < int(kPreviewChannels.size()); ++i) {
        const COLORREF color = kPreviewChannels[std::size_t(i)].color;
        auto item = std::make_shared<vngGraph::GraphLegendItemLineGraph>();
        item->GetLabel()->SetText(FormatNumberLabel(i));
        item->SetPenColor(color);
        item->GetSymbol()->SetColor(color);
        item->GetSymbol()->SetSymbolKind(i);
        items.push_back(std::move(item));
    }
    m_legend->SetItems(items);
    m_legend->GetDrawStr()->SetTextColor(0);
}

void AppDefVal::FillDataPopupSample()
{
    const std::int64_t seconds =
        vngGraph::UtcClock::NowSeconds() - 60 * std::int64_t(DateInfo().timeZoneBias);
    const QStringList parts =
        FormatDateTimeMs(seconds * 1000, false, kOneHourMs).split(u' ', Qt::SkipEmptyParts);
    const QString date = parts.value(0);
    const QString time = parts.value(1);
    for (int i = 0; i < int(kPreviewChannels.size()); ++i) {
        const PreviewChannel& channel = kPreviewChannels[std::size_t(i)];
        m_dataPopup->AddEntry(vngGraph::ShapeDataPopup::Entry{
            i, FormatNumberLabel(i), date, time, QString::fromUtf16(channel.value),
            QString::fromUtf16(channel.unit), channel.color});
    }
}

void AppDefVal::SaveWindowState()
{
    if (m_window == nullptr)
        return;
    const int count = m_window->GetDialogState(nullptr, 0);
    if (count <= 0)
        return;
    std::vector<char16_t> buffer(std::size_t(count), u'\0');
    if (m_window->GetDialogState(buffer.data(), count) != count)
        return;
    m_windowState.Write(QString::fromUtf16(buffer.data(), count - 1));
}

int AppDefVal::ApplyGraphTitleXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_title, vngGraph::MakeGdvGraphTitleCmds);
}

void AppDefVal::DrawGraphTitleSample(CDC* dc, RECT rect)
{
    m_title->LayoutIfStale(1);
    PlaceAndPaint(*m_title, dc, rect.left + (RectWidth(rect) - m_title->GetWidth()) / 2,
                  rect.top + 8);
}

int AppDefVal::ApplyLegendXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_legend, vngGraph::MakeGdvLegendCmds);
}

void AppDefVal::DrawLegendSample(CDC* dc, RECT rect)
{
    m_legend->LayoutIfStale(1);
    PlaceAndPaint(*m_legend, dc, rect.left + (RectWidth(rect) - m_legend->GetWidth()) / 2,
                  rect.top + 16);
}

int AppDefVal::ApplyShapeLineXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_line, vngGraph::MakeGdvShapeLineCmds);
}

void AppDefVal::DrawShapeLineSample(CDC* dc, RECT rect)
{
    DrawLineSample(*m_line, dc, rect);
}

int AppDefVal::ApplyShapeArrowXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_arrow, vngGraph::MakeGdvShapeLineCmds);
}

void AppDefVal::DrawShapeArrowSample(CDC* dc, RECT rect)
{
    DrawLineSample(*m_arrow, dc, rect);
}

int AppDefVal::ApplyShapeTextBoxXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_textBox, vngGraph::MakeGdvShapeTextBoxCmds);
}

void AppDefVal::DrawShapeTextBoxSample(CDC* dc, RECT rect)
{
    DrawBoxSample(*m_textBox, dc, rect);
}

int AppDefVal::ApplyShapeRectXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_rect, vngGraph::MakeGdvShapeRectCmds);
}

void AppDefVal::DrawShapeRectSample(CDC* dc, RECT rect)
{
    DrawBoxSample(*m_rect, dc, rect);
}

int AppDefVal::ApplyShapeBallonXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_ballon, vngGraph::MakeGdvShapeBallonCmds);
}

void AppDefVal::DrawShapeBallonSample(CDC* dc, RECT rect)
{
    m_ballon->LayoutIfStale(0);
    const int end = m_ballon->GetLine()->GetEndPoint().x;
    PlaceAndPaint(*m_ballon, dc, rect.left + RectWidth(rect) / 2 - end, rect.top + 16);
}

int AppDefVal::ApplyDataPopupXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_dataPopup, vngGraph::MakeGdvDataPopupCmds);
}

void AppDefVal::DrawDataPopupSample(CDC* dc, RECT rect)
{
    m_dataPopup->LayoutIfStale(1);
    m_dataPopup->BuildText(dc);
    const RECT area = m_dataPopup->GetArea();
    PlaceAndPaint(*m_dataPopup, dc, rect.left + (RectWidth(rect) - RectWidth(area)) / 2 - area.left,
                  rect.top + 8 - area.top);
}

int AppDefVal::ApplyMacroXml(const char*)
{
    return 1;
}

int AppDefVal::ApplyDocument(const char* text)
{
    if (text == nullptr) {
        ShowFailedCode(107, 0);
        return 0;
    }
    if (*text == '\0') {
        ShowFailedCode(108, 0);
        return 0;
    }
    // The document in use changes only with its file, so that new graphs of this session get
    // what the next start reads.
    const QByteArray document(text);
    const QString path = GetUserGdvPath();
    QWidget* owner = m_mainWindow;
    const auto report = [owner](const QString& message) {
        RunOnUiThread([owner, message] { ShowError(QString(), message, owner); });
    };
    // The file that did not read at the start, and could not be moved aside then, is moved aside
    // before anything replaces it (its folder may have been made writable since).
    if (m_userFileNotKept && QFileInfo::exists(path)) {
        const QString kept = MoveAsideDamagedFile(path);
        if (kept.isEmpty()) {
            report(FormatText(LoadResString(kStringWriteFailed), -1) + u'\n' + path + u'\n'
                   + LoadResString(kStringNotKept));
            return 0;
        }
        report(FormatText(LoadResString(kStringKeptAs), kept));
    }
    m_userFileNotKept = false;
    if (const int result = WriteEncodedXmlFile(document, path); result != 0) {
        report(FormatText(LoadResString(kStringWriteFailed), result) + u'\n' + path);
        return 0;
    }
    m_userDocument = document;
    return RunCallback([this] {
        AppModel& model = GetAppModel();
        if (model.isEmpty != 0) {
            model.ResetChStyles();
            return;
        }
        Cmd::DoAllByValue(
            vngGraph::MakeGdvDataPopupCmds(m_userDocument, vngGraph::GlobalData::Instance()));
        vngApp::XmlReadHelper reader;
        int enableMacro = 0;
        RegisterGdvMacroKeys(reader, enableMacro);
        vngGraph::ReadGdvText(reader, m_userDocument);
        model.macrosEnabled = enableMacro;
    });
}
