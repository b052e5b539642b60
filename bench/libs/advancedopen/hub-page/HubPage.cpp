// One Log Hub chart-value page in a process of its own, so that its peak memory is the page's:
// fetches the page from the server at 127.0.0.1:PORT, judges it as a download does (its answer
// handed to a host that keeps nothing) and prints the bytes handed over and the process's peak
// resident memory above what it held before the page, both in KiB. Exits with 1 when the page
// failed, 2 for wrong arguments.

#include "libs/advancedopen/loghub/HubApiChartValue.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A "Vm..:" figure of /proc/self/status, KiB.
long StatusKiB(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name, 0) == 0)
            return std::strtol(line.c_str() + std::string(name).size(), nullptr, 10);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const int port = std::atoi(argv[1]);
    WinHttpHelper::Session session;
    if (session.Initialize(QStringLiteral("bench_hub_page"), QString()) != S_OK)
        return 2;
    vnadvopen::HubApiChartValue call;
    call.chart.serial = 0x5A2C0001;
    call.chart.first = 1;
    call.chart.last = 4000000000u;
    call.StartChart(&session, QStringLiteral("127.0.0.1"), port, 0);
    call.StartPage();

    // From here the peak counts from what the process holds now (the kernel's peak is reset to
    // it where it allows that).
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS:");
    std::size_t handed = 0;
    call.Execute();
    const vnadvopen::HubPageStep step = call.JudgePage([&handed](const std::vector<std::uint8_t>& answer) {
        handed = answer.size();
        return std::int64_t{0};
    });
    const long peak = StatusKiB("VmHWM:");
    std::printf("%zu %ld\n", handed / 1024, peak - before);
    return step == vnadvopen::HubPageStep::Failed ? 1 : 0;
}
