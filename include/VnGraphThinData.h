#pragma once

// Thinning window library: the data-extraction dialog in which the user picks a source channel,
// an extraction interval and the calculation options, keeps such settings as named templates in
// a template file, and hands the condition to the host, which computes the thinned channel.
//
// Everything runs on the thread that owns the host's windows; the library starts no thread.
// Wide texts are QString; windows are QWidget*.

#include <QString>

#include <cstdint>

class QWidget;
class VnThinDataCondition;
class VnThinDataSrcChannels;

// The window object; freed only through VnGraphThinDataDeleteWnd.
class VnGraphThinDataWnd {
public:
    virtual ~VnGraphThinDataWnd() = default;
    // The window title; the same text for the object's life.
    virtual QString GetTitle() const = 0;
    // Shows the dialog in its current size and position and gives it the keyboard focus.
    virtual void Show() = 0;
    // Reads the host's channel list again; the host calls it when its channels change.
    virtual void Refresh() = 0;
};

// Implemented and owned by the host, which keeps it alive longer than the window.
class VnGraphThinDataCallbacks {
public:
    virtual ~VnGraphThinDataCallbacks() = default;
    // Full path of the template file; asked for at every load and save.
    virtual QString GetFavoritePath() = 0;
    // Calls sink->Add once per channel of the host, in the host's order; the sink is empty.
    virtual void EnumChs(VnThinDataSrcChannels* sink) = 0;
    // Carries out the thinning before it returns; the result is not looked at. The library then
    // enumerates the channels again.
    virtual int Execute(const VnThinDataCondition* condition) = 0;
    // A yes/no question over `owner`; nonzero means yes.
    virtual int ShowConfirm(const QString& caption, const QString& text, QWidget* owner) = 0;
    // Holds its place in the order of operations; the library never calls it.
    virtual void Reserved(const QString& caption, const QString& text, QWidget* owner);
    // An error message over `owner`.
    virtual void ShowFailed(const QString& caption, const QString& text, QWidget* owner) = 0;
    // The user closed the dialog with its close button, the Esc key or the close box.
    virtual void OnClose() = 0;
};

inline void VnGraphThinDataCallbacks::Reserved(const QString&, const QString&, QWidget*)
{
}

// The host's channel list as the library receives it. A record's position in the order of Add
// calls is the channel index that a condition reports.
class VnThinDataSrcChannels {
public:
    virtual ~VnThinDataSrcChannels() = default;
    // Appends one channel: its display name and its recording interval in milliseconds (-1 for a
    // channel without a fixed interval).
    virtual void Add(const QString& name, std::int64_t interval) = 0;
};

// What the dialog held when run was pressed; valid only during VnGraphThinDataCallbacks::Execute.
class VnThinDataCondition {
public:
    virtual ~VnThinDataCondition() = default;
    // Index of the source channel in the list of the last enumeration.
    virtual int GetChIndex() const = 0;
    // Extraction interval in milliseconds, never 0.
    virtual std::int64_t GetInterval() const = 0;
    // 0 no calculation (one sample per interval), 1 sum, 2 maximum, 3 minimum, 4 average.
    virtual int GetCalcMethod() const = 0;
    // Intervals start at 0 round clock times, 1 the first data, 2 the last data.
    virtual int GetBase() const = 0;
    // A calculated value takes the time of 0 the newest, 1 the oldest data of its range.
    virtual int GetResultTime() const = 0;
    // On an invalid value: 1 calculate without the invalid values, 0 make the result invalid.
    virtual int GetInvalidMode() const = 0;
    // The options below are 0 or 1.
    virtual int GetCorrectOffset() const = 0;     // correct time offsets under one minute first
    virtual int GetShiftBack() const = 0;         // afterwards move the times one interval earlier
    virtual int GetShowInDataList() const = 0;    // afterwards show the new channel in the data list
    virtual int GetDeleteSource() const = 0;      // afterwards delete the source channel
    virtual int GetPreview() const = 0;           // always 0: the dialog offers no preview
};

// The library is built with hidden visibility; these two functions are all it exports.
#define VNGRAPHTHINDATA_API __attribute__((visibility("default")))

// Creates a new, hidden dialog on every call, or answers null (null callbacks or a failure).
// With a null parent the dialog is a top-level window that VnGraphThinDataDeleteWnd destroys;
// with a parent it is a window owned by that widget and goes when the parent goes.
VNGRAPHTHINDATA_API VnGraphThinDataWnd* VnGraphThinDataCreateWnd(QWidget* parent, VnGraphThinDataCallbacks* callbacks);
// Frees the object (null is ignored). Does not save the template file, and must not be called
// from within one of the dialog's own callbacks.
VNGRAPHTHINDATA_API void VnGraphThinDataDeleteWnd(VnGraphThinDataWnd* wnd);
