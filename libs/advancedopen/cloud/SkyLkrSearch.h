#pragma once

// The login task (file lists and device information of a user) and the period task (groups of
// stored files and data entries of the devices that fall into a period, turned into downloads).

#include "libs/advancedopen/cloud/SkyLkrAsync.h"
#include "libs/advancedopen/cloud/SkyLkrGrouping.h"
#include "libs/advancedopen/cloud/SkyLkrLogin.h"
#include "libs/advancedopen/cloud/SkyLkrValues.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace SkyLkr {

class AsyncDownload;

using HX4RINFOValues = std::vector<std::shared_ptr<HX4RINFOValue>>;
using KS6RINFOValues = std::vector<std::shared_ptr<KS6RINFOValue>>;
using HX4DLISTValues = std::vector<std::shared_ptr<HX4DLISTValue>>;
using KS6DLISTValues = std::vector<std::shared_ptr<KS6DLISTValue>>;

// Fetches, in parallel, the user's stored file lists of the kinds the login names and the
// records of the user's KS4hx and KS6 devices.
class AsyncLogin : public SkyLkrAsync {
public:
    int Run() override;

    PrmLogin login;
    LISTValues kmpValues;
    LISTValues kmxValues;
    HX4RINFOValues hx4Infos;
    KS6RINFOValues ks6Infos;
};

// For a period (local clock, -1 = no bound) joins the stored files of each device into groups
// and asks for the data entries of the devices; MakeDownloads turns the outcome into downloads.
class AsyncPeriod : public SkyLkrAsync {
public:
    // A shared copy of the login and the four lists of a finished login.
    void SetLogin(const AsyncLogin& task);
    int Run() override;
    // kmp groups, kmx groups, then the KS4hx and KS6 entries that have a device record.
    std::vector<std::shared_ptr<AsyncDownload>> MakeDownloads() const;

    std::shared_ptr<PrmLogin> login;
    LISTValues kmpValues;
    LISTValues kmxValues;
    HX4RINFOValues hx4Infos;
    KS6RINFOValues ks6Infos;
    std::int64_t first = -1;
    std::int64_t last = -1;
    QString author;  // of the images built from device data

    LISTGroups kmpGroups;
    LISTGroups kmxGroups;
    HX4DLISTValues hx4Entries;
    KS6DLISTValues ks6Entries;

private:
    // One data-entry request per window of the devices, at the same time.
    template <typename Request, typename Infos, typename Entries>
    void SearchEntries(const Infos& infos, Entries& entries, const QString& rangeError);
    // One window's exchange; a failure only loses that window's entries.
    template <typename Request, typename Entries>
    void SendDlist(Request& request, const QString& rangeError, const DlistWindow& window, const OffsetMap& offsets,
                   Entries& entries);

    std::mutex m_entriesLock;  // the window chores of one family append to one list
};

}  // namespace SkyLkr
