#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/SampleAllocator.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Writes `bytes` bytes of new memory once; whether they were all written.
template <typename Bytes>
bool Touch(const char* bytes)
{
    Bytes memory(std::strtoull(bytes, nullptr, 10), 1);
    return !memory.empty() && memory.back() == 1;
}

} // namespace

// One timed step in a process of its own, with the allocator's state and every table as a
// program's first step finds them. `PATH`: opens the recorded-data file once; `--touch BYTES`:
// writes BYTES bytes of new memory once; `--touch-huge BYTES`: the same in the memory a
// channel's samples take, huge pages where it has them. Prints the step's nanoseconds; exits with
// 1 when the open fails, 2 for wrong arguments.
int main(int argc, char** argv)
{
    const bool touch = argc == 3 && std::strcmp(argv[1], "--touch") == 0;
    const bool touchHuge = argc == 3 && std::strcmp(argv[1], "--touch-huge") == 0;
    if (argc != 2 && !touch && !touchHuge)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    if (touch || touchHuge) {
        if (!(touch ? Touch<std::vector<char>>(argv[2]) : Touch<VnGraphFileLib::SampleBytes>(argv[2])))
            return 2;
    } else {
        std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
        if (VnGraphFileLib::OpenFile(QString::fromLocal8Bit(argv[1]), channels).code != 0 || channels.empty())
            return 1;
    }
    const auto stop = std::chrono::steady_clock::now();
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(stop - start).count()));
    return 0;
}
