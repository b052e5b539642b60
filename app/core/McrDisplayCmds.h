#pragma once

#include "app/core/Mcr.h"

#include <memory>
#include <vector>

// The composites of how the whole document is shown: the graph theme, the display temperature
// unit and the data pop-up.

// Makes a theme of the application's list current and applies it to the graph. Recorded even
// when the theme is current already; the undo brings back the former choice (or the loaded
// document's look) and the look of the graph exactly as it was, in the window's present area.
// The undo restores the parts that a theme changes (background, frame, grid lines, legend, every
// axis) in place, so the axis objects that other steps of the history hold stay the graph's.
class McrThemeSetCurrent : public Mcr {
public:
    explicit McrThemeSetCurrent(int theme);
    ~McrThemeSetCurrent() override;

    void Prepare() override;
    void Execute() override;
    void Finish() override;
    void Undo() override;
    void OnAfterChange() override;

private:
    struct Look;

    int m_previousTheme = -1;  // -1: the graph showed the loaded document's look
    std::shared_ptr<Look> m_graphSnapshot;
    int m_newTheme;
};

// Shows temperatures in Celsius (13) or Fahrenheit (14): the setting, every temperature channel
// of device type 13 or 14 or of user kind 1 or 2 (type 269 keeps its unit), the automatic ranges
// when such a channel is shown, and the Y axes of these channels whose unit text is exactly the
// old unit's. Choosing the unit shown already records nothing.
class McrViewTemperatureUnit : public Mcr {
public:
    explicit McrViewTemperatureUnit(int unit);
    ~McrViewTemperatureUnit() override;

    void Prepare() override;
    void OnAfterChange() override;

    // The unit-text commands of a switch to `unit`, not yet run: one for each distinct Y axis of
    // the channels the switch converts whose unit text is exactly the other unit's.
    static std::vector<std::shared_ptr<Cmd>> CreateAxisUnitTextCmds(int unit);

private:
    int m_previousUnit = 13;
    int m_newUnit;
    int m_anyShownInGraph = 0;
    int m_anyShownInTable = 0;
};

// Switches the data pop-up that follows the mouse on (1) or off (0). The menu runs it directly,
// never through the history.
class McrViewPopupValue : public Mcr {
public:
    explicit McrViewPopupValue(int value);
    ~McrViewPopupValue() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    int m_previousValue = 0;
    int m_newValue;
};
