#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/SampleAllocator.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// Writes `bytes` bytes of new memory once into `memory`; whether they were all written.
template <typename Bytes>
bool Touch(Bytes& memory, const char* bytes)
{
    memory.assign(std::strtoull(bytes, nullptr, 10), 1);
    return !memory.empty() && memory.back() == 1;
}

// Nanoseconds of processor time this process has used.
long long ProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

// One timed step in a process of its own, with the allocator's state and every table as a
// program's first step finds them. `PATH`: opens the recorded-data file once; `--touch BYTES`:
// writes BYTES bytes of new memory once; `--touch-huge BYTES`: the same in the memory a
// channel's samples take, huge pages where it has them. Prints the step's nanoseconds and the
// processor nanoseconds it took, which a loaded machine's waits leave out; exits with 1 when the
// open fails, 2 for wrong arguments.
int main(int argc, char** argv)
{
    const bool touch = argc == 3 && std::strcmp(argv[1], "--touch") == 0;
    const bool touchHuge = argc == 3 && std::strcmp(argv[1], "--touch-huge") == 0;
    if (argc != 2 && !touch && !touchHuge)
        return 2;
    // The path is the caller's, and what the step makes is freed after it: neither is timed.
    const QString path = touch || touchHuge ? QString() : QString::fromLocal8Bit(argv[1]);
    std::vector<char> memory;
    VnGraphFileLib::SampleBytes sampleMemory;
    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
    const long long processorStart = ProcessorNanoseconds();
    const auto start = std::chrono::steady_clock::now();
    if (touch || touchHuge) {
        if (!(touch ? Touch(memory, argv[2]) : Touch(sampleMemory, argv[2])))
            return 2;
    } else if (VnGraphFileLib::OpenFile(path, channels).code != 0 || channels.empty()) {
        return 1;
    }
    const auto stop = std::chrono::steady_clock::now();
    const long long processor = ProcessorNanoseconds() - processorStart;
    std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(stop - start).count()), processor);
    return 0;
}
