#include "app/panes/AppPrint.h"

#include "app/core/AppProfile.h"
#include "app/core/ResourceDll.h"

#include "VnPrint.h"

AppPrint::AppPrint(int measureSystem) : m_measureSystem(measureSystem)
{
    const QString section = QString::fromUtf16(kSection);
    const QString title = LoadResString(kAppTitle);
    const int margin = DefaultMargin(measureSystem);
    const auto number = [&](const char16_t* name, int value) {
        m_values.push_back(ProfileValue{section, QString::fromUtf16(name), value, QString(), false});
    };
    const auto text = [&](const char16_t* name, const QString& value) {
        m_values.push_back(ProfileValue{section, QString::fromUtf16(name), 0, value, true});
    };
    number(u"GRAPH_PrintTitle", 1);
    text(u"GRAPH_Title", title);
    number(u"GRAPH_PrintDate", 1);
    number(u"GRAPH_PrintChTable", 1);
    number(u"GRAPH_PrintMemo", 0);
    number(u"GRAPH_MemoParagraph", 1);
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
}

AppPrint::~AppPrint()
{
    VnPrintDeletePrintWnd(m_graphWnd);
}

int AppPrint::CreatePrintWnds(QWidget* mainFrame, IAppPrintHost* host)
{
    if (m_graphWnd)
        return 1;
    m_graphPage.SetHost(host);
    m_graphWnd = VnPrintCreatePrintWnd(mainFrame);
    if (m_graphWnd) {
        m_graphWnd->SetPage(&m_graphPage);
        m_graphWnd->SetUnit(m_measureSystem);
    }
    Load();
    return 1;
}

int AppPrint::ReadInt(int value) const
{
    const ProfileValue& v = m_values[value];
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

void AppPrint::Load()
{
    if (m_graphWnd) {
        m_graphWnd->SetMargins(ReadInt(GraphMarginLeft), ReadInt(GraphMarginTop), ReadInt(GraphMarginRight),
                               ReadInt(GraphMarginBottom));
        m_graphWnd->SetOrientation(ReadInt(GraphOrientation));
        m_graphWnd->SetPreviewMode(ReadInt(GraphPreviewMode));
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
        s.drawMode = DrawModeOf(ReadInt(GraphDrawMode));
    }
}

void AppPrint::Save()
{
    if (m_graphWnd) {
        WriteInt(GraphMarginLeft, m_graphWnd->GetMarginLeft());
        WriteInt(GraphMarginTop, m_graphWnd->GetMarginTop());
        WriteInt(GraphMarginRight, m_graphWnd->GetMarginRight());
        WriteInt(GraphMarginBottom, m_graphWnd->GetMarginBottom());
        WriteInt(GraphOrientation, m_graphWnd->GetOrientation());
        WriteInt(GraphPreviewMode, m_graphWnd->GetPreviewMode());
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
}
