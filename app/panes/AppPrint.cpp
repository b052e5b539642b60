/*
 * Keeps the print settings of the graph and data-table print windows in the profile. The
 * constructor fills a table of 30 profile entries indexed by the Value enum, and every read or
 * write uses that index to find the section, name and default. CreatePrintWnds makes the windows,
 * wires the pages to the host and calls Load. Save is the reverse of Load: it reads the same
 * fields back out of the windows and pages. Both skip a window that was never made.
 */
#include "app/panes/AppPrint.h"

#include "app/core/AppProfile.h"
#include "app/core/ResourceDll.h"
#include "app/panes/IAppPrintHost.h"

#include "VnPrint.h"

AppPrint::AppPrint(int measureSystem) : m_measureSystem(measureSystem)
{
    // Every entry shares this one section. The resource title is the default for both page titles.
    const QString section = QString::fromUtf16(kSection);
    const QString title = LoadResString(kAppTitle);
    const int margin = DefaultMargin(measureSystem);
    // The push order below must follow the Value enum exactly, because ReadInt and WriteInt index
    // m_values by enum value. An entry out of place would make a setting read another entry's name
    // and default.
    const auto number = [&](const char16_t* name, int value) {
        m_values.push_back(ProfileValue{section, QString::fromUtf16(name), value, QString(), false});
    };
    const auto text = [&](const char16_t* name, const QString& value) {
        // Text entries keep a number default of 0 and are marked isText; number entries leave the
        // text empty.
        m_values.push_back(ProfileValue{section, QString::fromUtf16(name), 0, value, true});
    };
    number(u"GRAPH_PrintTitle", 1);
    text(u"GRAPH_Title", title);
    number(u"GRAPH_PrintDate", 1);
    number(u"GRAPH_PrintChTable", 1);
    number(u"GRAPH_PrintMemo", 0);
    number(u"GRAPH_MemoParagraph", 1);
    // For each window, the four margins must stay adjacent and in left, top, right, bottom order,
    // because LoadWindow and SaveWindow reach them as first to first + 3.
    number(u"GRAPH_MarginLeft", margin);
    number(u"GRAPH_MarginTop", margin);
    number(u"GRAPH_MarginRight", margin);
    number(u"GRAPH_MarginBottom", margin);
    number(u"GRAPH_Orientation", DMORIENT_LANDSCAPE);
    number(u"GRAPH_PreviewMode", 0);
    number(u"GRAPH_EmulatePrint", 0);
    text(u"GRAPH_ChInfoDetail", QString());
    number(u"GRAPH_Print1Page", 1);
    number(u"GRAPH_DrawMode", 0);
    number(u"DTBL_MarginLeft", margin);
    number(u"DTBL_MarginTop", margin);
    number(u"DTBL_MarginRight", margin);
    number(u"DTBL_MarginBottom", margin);
    number(u"DTBL_PrintTitle", 1);
    text(u"DTBL_Title", title);
    number(u"DTBL_PrintDate", 1);
    number(u"DTBL_Orientation", DMORIENT_PORTRAIT);
    number(u"DTBL_PreviewMode", 0);
    number(u"DTBL_InfoID", DataTablePrintSetting::kMedium);
    number(u"DTBL_ChColumnMax", 8);
    number(u"DTBL_PrintChInfo", 1);
    number(u"DTBL_ColorPrint", 0);
    number(u"DTBL_EmulatePrint", 0);
}

AppPrint::~AppPrint()
{
    // This runs before the page members are destroyed, so the windows go before the pages they
    // show.
    VnPrintDeletePrintWnd(m_graphWnd);
    VnPrintDeletePrintWnd(m_dataTableWnd);
}

int AppPrint::CreatePrintWnds(QWidget* mainFrame, IAppPrintHost* host)
{
    if (m_graphWnd)
        return 1;
    m_graphPage.SetHost(host);
    if (host) {
        // The lambdas keep the raw host pointer, so the host must stay valid for as long as the
        // data table page may call them. With a null host, the page gets neither callback.
        m_dataTablePage.SetViewSource([host] { return host->GetDataTableView(); });
        m_dataTablePage.SetPageSetupHandler([host](DataTablePrintSetting& setting, int margins[4]) {
            return host->OnPrintSetupDataTable(setting, margins);
        });
    }
    // Each pair binds a window slot to its page, so one loop body makes both windows. A window
    // gets its page and unit only when its creation succeeded.
    for (auto [window, page] : {std::pair<VnPrintWnd**, VnPrintPage*>{&m_graphWnd, &m_graphPage},
                                std::pair<VnPrintWnd**, VnPrintPage*>{&m_dataTableWnd, &m_dataTablePage}}) {
        *window = VnPrintCreatePrintWnd(mainFrame);
        if (*window) {
            (*window)->SetPage(page);
            (*window)->SetUnit(m_measureSystem);
        }
    }
    Load();
    return 1;
}

int AppPrint::ReadInt(int value) const
{
    const ProfileValue& v = m_values[value];
    // The stored number wins, and the entry's default is used only when the profile lacks it. For
    // example, DtblChColumnMax gives 8 on a fresh profile.
    return vngApp::GetProfileInt(v.section, v.name, v.number);
}

QString AppPrint::ReadString(int value) const
{
    const ProfileValue& v = m_values[value];
    return vngApp::GetProfileString(v.section, v.name, v.text);
}

void AppPrint::WriteInt(int value, int number) const
{
    vngApp::WriteProfileInt(m_values[value].section, m_values[value].name, number);
}

void AppPrint::WriteString(int value, const QString& text) const
{
    vngApp::WriteProfileString(m_values[value].section, m_values[value].name, text);
}

void AppPrint::LoadWindow(VnPrintWnd* window, int first, int orientation, int previewMode) const
{
    // Margins are read from the four adjacent entries starting at first, e.g. GraphMarginLeft to
    // GraphMarginBottom for the graph window.
    window->SetMargins(ReadInt(first), ReadInt(first + 1), ReadInt(first + 2), ReadInt(first + 3));
    window->SetOrientation(ReadInt(orientation));
    window->SetPreviewMode(ReadInt(previewMode));
}

void AppPrint::SaveWindow(VnPrintWnd* window, int first, int orientation, int previewMode) const
{
    WriteInt(first, window->GetMarginLeft());
    WriteInt(first + 1, window->GetMarginTop());
    WriteInt(first + 2, window->GetMarginRight());
    WriteInt(first + 3, window->GetMarginBottom());
    WriteInt(orientation, window->GetOrientation());
    WriteInt(previewMode, window->GetPreviewMode());
}

void AppPrint::Load()
{
    if (m_graphWnd) {
        LoadWindow(m_graphWnd, GraphMarginLeft, GraphOrientation, GraphPreviewMode);
        GraphPrintSetting& s = m_graphPage.GetSetting();
        s.printTitle = ReadInt(GraphPrintTitle);
        s.title = ReadString(GraphTitle);
        s.printDate = ReadInt(GraphPrintDate);
        s.printChTable = ReadInt(GraphPrintChTable);
        s.printMemo = ReadInt(GraphPrintMemo);
        s.memoParagraph = ReadInt(GraphMemoParagraph);
        s.emulatePrint = ReadInt(GraphEmulatePrint);
        s.chInfoDetail = ReadString(GraphChInfoDetail);
        s.print1Page = ReadInt(GraphPrint1Page);
        // A stored draw mode outside 1 and 2, such as 5, becomes 0 here. Save writes back whatever
        // value the setting holds.
        s.drawMode = DrawModeOf(ReadInt(GraphDrawMode));
    }
    if (m_dataTableWnd) {
        LoadWindow(m_dataTableWnd, DtblMarginLeft, DtblOrientation, DtblPreviewMode);
        PrintPageDataTable& page = m_dataTablePage;
        page.SetPrintTitle(ReadInt(DtblPrintTitle));
        page.SetTitle(ReadString(DtblTitle));
        page.SetPrintDate(ReadInt(DtblPrintDate));
        // The DTBL_InfoID entry, whose default is DataTablePrintSetting::kMedium, sets the page's
        // font preset.
        page.SetFontPreset(ReadInt(DtblInfoId));
        page.SetChColumnMax(ReadInt(DtblChColumnMax));
        page.SetPrintChInfo(ReadInt(DtblPrintChInfo));
        page.SetColorPrint(ReadInt(DtblColorPrint));
        page.SetEmulatePrint(ReadInt(DtblEmulatePrint));
    }
}

void AppPrint::Save()
{
    if (m_graphWnd) {
        // Mirrors Load key for key, so a value added to one must also be added to the other.
        SaveWindow(m_graphWnd, GraphMarginLeft, GraphOrientation, GraphPreviewMode);
        const GraphPrintSetting& s = m_graphPage.GetSetting();
        WriteInt(GraphPrintTitle, s.printTitle);
        WriteString(GraphTitle, s.title);
        WriteInt(GraphPrintDate, s.printDate);
        WriteInt(GraphPrintChTable, s.printChTable);
        WriteInt(GraphPrintMemo, s.printMemo);
        WriteInt(GraphMemoParagraph, s.memoParagraph);
        WriteInt(GraphEmulatePrint, s.emulatePrint);
        WriteString(GraphChInfoDetail, s.chInfoDetail);
        WriteInt(GraphPrint1Page, s.print1Page);
        WriteInt(GraphDrawMode, s.drawMode);
    }
    if (m_dataTableWnd) {
        SaveWindow(m_dataTableWnd, DtblMarginLeft, DtblOrientation, DtblPreviewMode);
        const PrintPageDataTable& page = m_dataTablePage;
        WriteInt(DtblPrintTitle, page.GetPrintTitle());
        WriteString(DtblTitle, page.GetTitle());
        WriteInt(DtblPrintDate, page.GetPrintDate());
        WriteInt(DtblInfoId, page.GetFontPreset());
        WriteInt(DtblChColumnMax, page.GetChColumnMax());
        WriteInt(DtblPrintChInfo, page.GetPrintChInfo());
        WriteInt(DtblColorPrint, page.GetColorPrint());
        WriteInt(DtblEmulatePrint, page.GetEmulatePrint());
    }
}
