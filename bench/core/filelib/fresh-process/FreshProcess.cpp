#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

// One timed step in a process of its own, with the allocator's state and every table as a
// program's first step finds them. `PATH`: opens the recorded-data file once; `--touch BYTES`:
// writes BYTES bytes of new memory once. Prints the step's nanoseconds; exits with 1 when the open
// fails, 2 for wrong arguments.
int main(int argc, char** argv)
{
    if (argc != 2 && !(argc == 3 && std::strcmp(argv[1], "--touch") == 0))
        return 2;
    const auto start = std::chrono::steady_clock::now();
    if (argc == 3) {
        std::vector<char> bytes(std::strtoull(argv[2], nullptr, 10), 1);
        if (bytes.empty() || bytes.back() != 1)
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
