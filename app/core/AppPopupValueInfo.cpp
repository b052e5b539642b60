/*
 * Reads the six pop-up flags from the profile and writes them back when the object is destroyed.
 * Save does nothing before Load or without installed application services, so defaults never
 * overwrite stored values, and each flag is kept as 0 or 1.
 */
#include "app/core/AppPopupValueInfo.h"

#include "app/core/AppProfile.h"
#include "app/core/IAppServices.h"

#include <utility>

AppPopupValueInfo::AppPopupValueInfo() = default;

AppPopupValueInfo::~AppPopupValueInfo()
{
    Save();
}

void AppPopupValueInfo::Load()
{
    const auto read = [this](const QString& name, int defaultValue) {
        // A stored value that is no number gives the default, through GetProfileInt.
        return vngApp::GetProfileInt(section, name, defaultValue) != 0 ? 1 : 0;
    };
    visible = read(visibleName, 1);
    showNumber = read(showNumberName, 1);
    showName = read(showNameName, 0);
    showDate = read(showDateName, 0);
    showTime = read(showTimeName, 1);
    showValue = read(showValueName, 1);
    m_loaded = true;
}

void AppPopupValueInfo::Save() const
{
    if (!m_loaded || GetAppServices() == nullptr)
        return;
    const std::pair<int, const QString*> flags[] = {
        {visible, &visibleName},   {showNumber, &showNumberName}, {showName, &showNameName},
        {showDate, &showDateName}, {showTime, &showTimeName},     {showValue, &showValueName},
    };
    for (const auto& [flag, name] : flags)
        vngApp::WriteProfileInt(section, *name, flag != 0);
}
