#pragma once

// Advanced-open library: one modeless window, made once per process, that finds recorded data
// outside the plain file-open dialog (user folders through an index, favorite searches, Log Hub
// servers, the cloud storage) and hands what the user chooses to the host through its callbacks.
//
// The exports and every operation of the window run on the thread that owns the host's windows.
// Texts are QString; a null QString stands for a null text. Windows are QWidget*; a null parent
// stands for the desktop. Buffer forms count UTF-16 units.

#include <QString>

#include <cstdint>

class QWidget;

// The window object; freed only through VnGraphAdvancedOpenDeleteWnd.
class VnGraphAdvancedOpenWnd {
public:
    virtual ~VnGraphAdvancedOpenWnd() = default;
    // Applies a settings text (key=value lines) to the window; 1 when every mandatory key was
    // present, else 0.
    virtual int SetSettings(const QString& text) = 0;
    // The window's settings text: copied with a terminating zero when `count` is at least its
    // length + 1; the length (without the zero) in every case.
    virtual int GetSettings(char16_t* buffer, int count) = 0;
    // Page 0 folder, 1 favorites, 2 cloud storage, 3 Log Hub; a larger value keeps the current
    // page. Centres the window on its owner, shows it and gives it the focus.
    virtual void Show(unsigned int page) = 0;
    // Closes the window (as its close box does).
    virtual void Close() = 0;
    // Repaints the visible page.
    virtual void Redraw() = 0;
    // Writes now what the window writes when it is destroyed (its settings text to the profile
    // file, the favorites when they changed), the window left as it is and no message shown:
    // callable while one of the window's modal dialogs runs. 1 when all was written, else 0.
    virtual int SaveState() = 0;
};

// Implemented and owned by the host, which keeps it alive longer than the window. Every call
// comes on the host's window thread, except GetDatabasePath, which a search thread calls too.
// Text results are copied at once.
class VnGraphAdvancedOpenCallbacks {
public:
    virtual ~VnGraphAdvancedOpenCallbacks() = default;

    // Files of the window's state.
    virtual QString GetProfilePath() = 0;       // settings text
    virtual QString GetKeywordsPath() = 0;      // keyword history
    virtual QString GetDatabasePath() = 0;      // folder index; callable from any thread
    virtual QString GetFavoritePath() = 0;      // favorite searches
    virtual QString GetSkyLkrStatePath() = 0;   // cloud-storage state
    virtual QString GetDefaultSaveFolder() = 0; // folder for downloaded files
    virtual QString GetSkyLkrUserAgent() = 0;   // author of the recorded-data images built from downloads
    virtual QString GetDebugPath() = 0;         // optional endpoint-override file of the cloud storage
    virtual QString GetProxy() = 0;             // "host:port", empty for none
    virtual QString GetHubUserAgent() = 0;
    virtual QString GetHubStatePath() = 0;      // Log Hub server list
    // Seconds taken off the period bounds the user enters.
    virtual int GetTimeOffset() = 0;

    // One open batch: BeginOpen, per file BeginFile, its channels or file image, EndFile, then
    // EndOpen (also after a cancel). `first` and `last` are the search period in seconds since
    // 1970 (-1 none).
    virtual void BeginOpen(int merge, int adjustTime, std::int64_t first, std::int64_t last) = 0;
    virtual void BeginFile() = 0;
    // One channel in the recorded-data library's stream form of the class `className`; 1 when
    // the host rebuilt and kept it, 0 when not.
    virtual int AddChannel(const QString& className, const void* bytes, int size) = 0;
    virtual void AddFileImageKmp(const void* bytes, int size) = 0;
    virtual void AddFileImageKmx(const void* bytes, int size) = 0;
    virtual void EndFile() = 0;
    virtual void EndOpen() = 0;

    // One Log Hub transfer: BeginHubOpen, per chart the answers and EndHubChart, then EndHubOpen.
    virtual void BeginHubOpen() = 0;
    // Record limit of each chart-value request, 0 for none.
    virtual int GetHubValueLimit(std::int64_t first, std::int64_t last) = 0;
    // One raw chart-value reply body: -1 asks for the same page again, -2 and -3 stop the
    // transfer, any other value accepts the page.
    virtual std::int64_t AddHubChartValue(const char* body, int size) = 0;
    virtual void EndHubChart() = 0;
    virtual void EndHubOpen() = 0;

    // Messages over `owner`; a null caption means the host's own title. Nonzero means yes.
    virtual int AskYesNo(const QString& caption, const QString& text, QWidget* owner) = 0;
    virtual void ShowInfo(const QString& caption, const QString& text, QWidget* owner) = 0;
    virtual void ShowError(const QString& caption, const QString& text, QWidget* owner) = 0;
    // The user closed the window.
    virtual void OnWndCancel() = 0;
    // Date-time text of `seconds` since 1970 in the host's format: -1 for a negative or
    // not-a-number time; with a null buffer the text's length; -2 when `length` is smaller than
    // the text; else its units copied without a terminator and 0.
    virtual int FormatDateTime(double seconds, char16_t* buffer, int length) = 0;
};

// The library is built with hidden visibility; these three functions and a test hook
// (VnGraphAdvancedOpenTestHook.h) are all it exports.
#define VNGRAPHADVANCEDOPEN_API __attribute__((visibility("default")))

// Creates the one window of the process (hidden until Show); null when a window exists already,
// when `callbacks` is null or when the window cannot be built. Loads the library's satellite
// resources (beside the library, ".rdl") while none are loaded.
VNGRAPHADVANCEDOPEN_API VnGraphAdvancedOpenWnd* VnGraphAdvancedOpenCreateWnd(QWidget* parent,
                                                                           VnGraphAdvancedOpenCallbacks* callbacks);
// Destroys a window made by the create function; null is ignored. Afterwards a new window can
// be created.
VNGRAPHADVANCEDOPEN_API void VnGraphAdvancedOpenDeleteWnd(VnGraphAdvancedOpenWnd* wnd);
// The library's version text into `buffer` (capacity `length` UTF-16 units): 0 with the text and
// a terminating zero when the text is shorter than `length`, else -1 with nothing written.
VNGRAPHADVANCEDOPEN_API int VnGraphAdvancedOpenGetVersion(char16_t* buffer, int length);
