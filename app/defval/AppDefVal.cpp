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
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "core/graph/GdiDrawSymbol.h"
#include "core/graph/GlobalData.h"
#include "core/graph/GlyphText.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphLegendItemLineGraph.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeDataPopup.h"
#include "core/graph/ShapeDataPopupDrawer.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/UtcClock.h"
#include "core/graph/edit/Cmd.h"
#include "core/io/SaveFile.h"
#include "core/io/XmlReadHelper.h"
#include "platform/draw/CDC.h"
#include "platform/res/FormatText.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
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

// What a box sample paints, in its own coordinates: its area, and its drop shadow, which reaches
// further right and down by its depth (as drawn).
RECT BoxExtent(const RECT& area, const vngGraph::GdiDrawRect& frame)
{
    const int shadow = DeviceExtent(frame.GetShadowDepth());
    return RECT{area.left, area.top, area.right + shadow, area.bottom + shadow};
}

RECT BoxExtent(const vngGraph::ShapeTextBox& box)
{
    return BoxExtent(box.GetArea(), *box.GetDrawer()->GetBox());
}

// What a line sample paints, in its own coordinates: its two ends and the decorations there (a disc
// of the decoration's size in pen widths as radius, or an arrow head), grown on every side by the
// pen's width (as drawn).
RECT LineExtent(const vngGraph::ShapeLine& line)
{
    const vngGraph::GdiDrawLine& pen = *line.GetDrawer()->GetLine();
    const int penWidth = DeviceExtent(pen.GetWidth());
    RECT extent = line.GetBounds();
    const auto hold = [&extent](LONG x, LONG y) {
        extent = RECT{std::min(extent.left, x), std::min(extent.top, y), std::max(extent.right, x),
                      std::max(extent.bottom, y)};
    };
    const auto decoration = [&](BYTE style, BYTE size, POINT at, double angle) {
        const int reach = size * penWidth;
        if (style == vngGraph::GdiDrawLine::PointNone || reach == 0)
            return;
        if (style == vngGraph::GdiDrawLine::PointCircle) {
            hold(at.x - reach, at.y - reach);
            hold(at.x + reach + 1, at.y + reach + 1);
            return;
        }
        for (const POINT corner : vngGraph::GdiDrawLine::ArrowCorners(at.x, at.y, angle, reach))
            hold(corner.x, corner.y);
    };
    const POINT end = line.GetEndPoint();
    const double angle = std::atan2(double(end.y), double(end.x));
    decoration(pen.GetStartPointStyle(), pen.GetStartPointSize(), POINT{0, 0},
               angle - std::numbers::pi);
    decoration(pen.GetEndPointStyle(), pen.GetEndPointSize(), end, angle);
    const int width = std::max(penWidth, 1);
    InflateRect(extent, width, width);
    return extent;
}

// Paints the sample with its origin at `origin` when what it paints (extent, in its own
// coordinates) then lies inside the rectangle. Otherwise the sample is moved the least way that
// brings it inside; one larger than the rectangle is scaled down to fit and centred in it.
void PaintInside(vngGraph::Glyph& sample, CDC* dc, const RECT& rect, POINT origin,
                 const RECT& extent)
{
    const int width = RectWidth(extent);
    const int height = RectHeight(extent);
    if (width <= RectWidth(rect) && height <= RectHeight(rect)) {
        sample.SetOrigin(std::clamp(origin.x, rect.left - extent.left, rect.right - extent.right),
                         std::clamp(origin.y, rect.top - extent.top, rect.bottom - extent.bottom));
        sample.Paint(dc);
        return;
    }
    QPainter* painter = dc->GetPainter();
    if (painter == nullptr || IsRectEmpty(rect))
        return;
    double scale = 1.0;
    if (width > RectWidth(rect))
        scale = double(RectWidth(rect)) / width;
    if (height > RectHeight(rect))
        scale = std::min(scale, double(RectHeight(rect)) / height);
    painter->save();
    painter->translate(rect.left + (RectWidth(rect) - width * scale) / 2,
                       rect.top + (RectHeight(rect) - height * scale) / 2);
    painter->scale(scale, scale);
    {
        // A DC over the scaled painter draws every line at least one pixel wide.
        CDC scaled(painter);
        sample.SetOrigin(-extent.left, -extent.top);
        sample.Paint(&scaled);
    }
    painter->restore();
}

// Lays out a line (or arrow) sample when it is stale and paints it with the middle of its extent
// in the middle of the rectangle.
void DrawLineSample(vngGraph::ShapeLine& line, CDC* dc, const RECT& rect)
{
    line.LayoutIfStale(0);
    const int end = line.GetEndPoint().x;
    PaintInside(line, dc, rect, POINT{rect.left + RectWidth(rect) / 2 - end / 2, rect.top + 16},
                LineExtent(line));
}

// The same for a text box or rectangle sample.
void DrawBoxSample(vngGraph::ShapeTextBox& box, CDC* dc, const RECT& rect)
{
    box.LayoutIfStale(0);
    PaintInside(box, dc, rect,
                POINT{rect.left + RectWidth(rect) / 2 - box.GetWidth() / 2, rect.top + 16},
                BoxExtent(box));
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
    PaintInside(*m_title, dc, rect,
                POINT{rect.left + (RectWidth(rect) - m_title->GetWidth()) / 2, rect.top + 8},
                BoxExtent(*m_title));
}

int AppDefVal::ApplyLegendXml(const char* text)
{
    return ApplyGdvXmlToObject(text, m_legend, vngGraph::MakeGdvLegendCmds);
}

void AppDefVal::DrawLegendSample(CDC* dc, RECT rect)
{
    m_legend->LayoutIfStale(1);
    PaintInside(*m_legend, dc, rect,
                POINT{rect.left + (RectWidth(rect) - m_legend->GetWidth()) / 2, rect.top + 16},
                BoxExtent(m_legend->GetArea(), *m_legend->GetDrawRect()));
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
    const vngGraph::ShapeTextBox& box = *m_ballon->GetTextBox();
    RECT boxExtent = BoxExtent(box);
    OffsetRect(boxExtent, box.GetOriginX(), box.GetOriginY());
    RECT extent{};
    UnionRect(extent, LineExtent(*m_ballon->GetLine()), boxExtent);
    const int end = m_ballon->GetLine()->GetEndPoint().x;
    PaintInside(*m_ballon, dc, rect, POINT{rect.left + RectWidth(rect) / 2 - end, rect.top + 16},
                extent);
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
    PaintInside(*m_dataPopup, dc, rect,
                POINT{rect.left + (RectWidth(rect) - RectWidth(area)) / 2 - area.left,
                      rect.top + 8 - area.top},
                BoxExtent(area, *m_dataPopup->GetDrawer()->GetBoxDrawer()));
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
