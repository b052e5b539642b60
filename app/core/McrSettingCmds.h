#pragma once

#include "app/core/Mcr.h"

class AppDateInfo;

// The application settings that the menus and the date-format dialog change as undo steps.
// Choosing the value that is set already leaves no undo step.

// Whether channels added by a command are also shown in the data table (AppLayoutInfo's
// addChWithList).
class McrSetAddChWithList : public Mcr {
public:
    explicit McrSetAddChWithList(int value);
    ~McrSetAddChWithList() override;

    void Prepare() override;

private:
    int m_oldValue = 0;
    int m_newValue;
};

// The date-time format and the daylight-saving display; the daylight bias becomes 3600 s.
class McrSetDateInfo : public Mcr {
public:
    // SeriousError ("Cmd\McrSetDateInfo", 23) for null date settings.
    McrSetDateInfo(AppDateInfo* dateInfo, int formatIndex, bool daylight);
    ~McrSetDateInfo() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    AppDateInfo* m_dateInfo;
    bool m_oldDaylight = false;
    bool m_newDaylight;
    int m_oldDaylightBias = 0;  // seconds
    int m_newDaylightBias = 3600;
    int m_oldFormatIndex = 0;
    int m_newFormatIndex;
};

// The daylight-saving display alone (a value other than 0 shows daylight time).
class McrDaylightSaving : public Mcr {
public:
    explicit McrDaylightSaving(int value);
    ~McrDaylightSaving() override;

    void Prepare() override;
    void OnAfterChange() override;

private:
    int m_oldValue = 0;
    int m_newValue;
};
