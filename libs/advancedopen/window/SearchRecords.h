#pragma once

// The settings of a search as the pages, the favorites and the index workers share them. Plain
// values, copied whole.

#include <QString>

#include <cstdint>
#include <deque>

namespace vnadvopen {

// One target folder of a folder search.
struct TargetFolder {
    QString path;
    bool sub_folder = false;  // search the sub-folders too

    friend bool operator==(const TargetFolder&, const TargetFolder&) = default;
};

// The settings of one folder search (folder page, favorites, search worker).
struct PrmFavorite {
    QString name;   // title of a favorite
    QString memo;   // free memo of a favorite
    std::deque<TargetFolder> folders;
    QString keywords;  // keyword text as typed
    std::uint32_t period_type = 0;  // 0..8
    // Seconds since 1970 of the picked wall-clock time counted as if it were UTC, less the host's
    // time offset; 0 or less: no bound. The low 32 bits of the period control's values.
    std::int32_t start_time = 0;
    std::int32_t end_time = 0;
    std::int32_t period_num = 0;       // day or month count of the count-based period types
    std::int32_t update_database = 0;  // 0/1: update the index before searching
    std::int32_t upper_limit = 0;      // 0/1: keep loggers with a value above the upper limit
    std::int32_t lower_limit = 0;      // 0/1: keep loggers with a value below the lower limit
    std::int32_t invalid_data = 0;     // 0/1: keep loggers with invalid data
    std::int32_t merge_ch = 0;         // 0/1: open with channels of one kind joined
    std::int32_t adjust_time = 0;      // 0/1: open with round times
};

// The settings of one search page, as the window carries them from page to page.
struct PrmSearch {
    QString keywords;
    std::uint32_t period_type = 0;   // 0..8
    std::int64_t start_time = 0;     // as the period control gives it; -1 when the kind has none
    std::int64_t end_time = 0;
    std::int32_t period_num = 0;
    std::int32_t update_database = 0;  // folder page
    std::int32_t sub_folder = 0;       // folder page
    std::int32_t upper_limit = 0;      // folder page
    std::int32_t lower_limit = 0;      // folder page
    std::int32_t invalid_data = 0;     // folder page
    std::int32_t merge_ch = 0;
    std::int32_t save_files = 0;       // cloud page
    std::int32_t adjust_time = 0;      // folder and cloud pages
    std::int32_t data_type = 0;        // Log Hub page's type combo, -1 none
};

// Implemented by the search pages.
class PrmMainWndInterface {
public:
    virtual ~PrmMainWndInterface() = default;
    // Keeps the record and shows it in the page's controls.
    virtual void SetPrm(const PrmSearch& prm) = 0;
    // The kept record with the fields the page has controls for taken from the controls.
    virtual PrmSearch GetPrm() = 0;
};

}  // namespace vnadvopen
