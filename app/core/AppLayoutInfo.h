#pragma once

#include "app/core/ProfileMemento.h"
#include "app/core/ProfileValue.h"

#include <QString>

#include <map>
#include <memory>

class AppTheme;

namespace vngGraph {
class Axis;
class Graph;
}

// What new axes of one direction show, kept in the profile section of the record.
class AppRegAxis {
public:
    // section: "Settings\LayoutInfo\AxisX" or "...\AxisY"; cursorDefault: 1 for X, 0 for Y.
    AppRegAxis(QString section, int cursorDefault);

    // TitleVisible (0), CursorVisible (the record's default), ScaleVisible (1) and
    // ScrollbarViewMode (1; a value beyond 0 to 2 reads as 0); a flag is 1 when its value is not 0.
    void Load();
    // The flags as 0 or 1, the view mode as held.
    void Save() const;

    int titleVisible = 0;
    int cursorVisible;
    int scaleVisible = 1;
    int scrollbarViewMode = 1;  // 0 hidden, 1 shown, 2 automatic
    QString section;
    const QString titleVisibleName = QStringLiteral("TitleVisible");
    const QString cursorVisibleName = QStringLiteral("CursorVisible");
    const QString scaleVisibleName = QStringLiteral("ScaleVisible");
    const QString scrollbarViewModeName = QStringLiteral("ScrollbarViewMode");

private:
    int m_cursorDefault;
};

// The user's layout choices kept between runs (section "Settings\LayoutInfo"): what new axes show,
// the legend's state, the temperature display unit, whether added channels are also shown in the
// data table, and the graph themes with the current choice. Made with AppModel, which needs the
// application running (the profile values throw otherwise); user-interface thread.
class AppLayoutInfo {
public:
    AppLayoutInfo();
    ~AppLayoutInfo();

    AppLayoutInfo(const AppLayoutInfo&) = delete;
    AppLayoutInfo& operator=(const AppLayoutInfo&) = delete;

    // Reads every setting and chooses the current theme: the stored Theme name, else the theme
    // marked default, else the first by name. A legend state that cannot be read takes the current
    // theme's legend default.
    void Load();
    // Writes every setting after Load (a record never read is never written); the Theme name only
    // while a theme of the registry is current, so a temporary theme keeps the stored name.
    void Save() const;
    // The temporary theme's axis defaults become the look of the graph's default X axis and of
    // the Y axis for an empty unit, each when the graph has one.
    void CaptureAxisDefaults(const vngGraph::Graph& graph);

    // The record of what new axes of the axis' direction show: axisX for an X axis (a type with
    // one of the bits 0x1C), else axisY.
    AppRegAxis& GetAppRegAxis(const vngGraph::Axis& axis);

    // The temporary theme while useTempTheme is set, else the theme at themeIndex; an empty theme
    // that changes nothing when the registry has none at that place.
    const std::shared_ptr<AppTheme>& GetCurrentTheme() const;

    std::map<QString, std::shared_ptr<AppTheme>> themes;  // by name, ordinal order
    int themeIndex = 0;
    int useTempTheme = 0;
    std::shared_ptr<AppTheme> tempTheme;
    QString fallbackThemeName;  // the theme marked default in the start-up parameter files
    AppRegAxis axisX{QStringLiteral("Settings\\LayoutInfo\\AxisX"), 1};
    AppRegAxis axisY{QStringLiteral("Settings\\LayoutInfo\\AxisY"), 0};
    ProfileMementoValue legendState{QStringLiteral("Settings\\LayoutInfo\\Legend"), QStringLiteral("State"), nullptr};
    int viewTemperatureUnit = 13;  // 13 Celsius, 14 Fahrenheit
    int addChWithList = 1;

    const QString section = QStringLiteral("Settings\\LayoutInfo");
    const vngApp::ProfileValue<int> viewTemperatureUnitValue{section, QStringLiteral("ViewTemperatureUnit"), 13};
    const vngApp::ProfileValue<int> addChWithListValue{section, QStringLiteral("AddChWithList"), 1};
    const vngApp::ProfileValue<QString> themeValue{section, QStringLiteral("Theme"), QStringLiteral("default")};

private:
    std::shared_ptr<AppTheme> m_noTheme;
    bool m_loaded = false;
};
