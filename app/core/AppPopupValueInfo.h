#pragma once

#include <QString>

// What the data pop-up that follows the mouse shows, kept in the profile section
// "Settings\PopupValueInfo". Read at start-up, written when the application state goes.
class AppPopupValueInfo {
public:
    AppPopupValueInfo();
    // Save.
    virtual ~AppPopupValueInfo();

    AppPopupValueInfo(const AppPopupValueInfo&) = delete;
    AppPopupValueInfo& operator=(const AppPopupValueInfo&) = delete;

    // Visible (1), ShowNumber (1), ShowName (0), ShowDate (0), ShowTime (1), ShowValue (1); a flag
    // is 1 when its value is not 0.
    void Load();
    // While an application runs and after Load, writes the six flags as 0 or 1 (values never read
    // are never written).
    void Save() const;

    // Until Load, the defaults of Load.
    int visible = 1;
    int showNumber = 1;
    int showName = 0;
    int showDate = 0;
    int showTime = 1;
    int showValue = 1;

    const QString section = QStringLiteral("Settings\\PopupValueInfo");
    const QString visibleName = QStringLiteral("Visible");
    const QString showNumberName = QStringLiteral("ShowNumber");
    const QString showNameName = QStringLiteral("ShowName");
    const QString showDateName = QStringLiteral("ShowDate");
    const QString showTimeName = QStringLiteral("ShowTime");
    const QString showValueName = QStringLiteral("ShowValue");

private:
    bool m_loaded = false;
};
