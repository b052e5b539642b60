// The libFuzzer driver of one target, named by VG_FUZZ_TARGET at compile time. An answer that
// content must never cause (an exception leaving the entry) is printed and aborts the run, which
// libFuzzer reports as a crash with the input that caused it.

#include "fuzz/FuzzEntries.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    // Text is measured and drawn offscreen; the application lives until the process ends and
    // sees none of libFuzzer's arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int count = 1;
    static char* arguments[] = {(*argv)[0], nullptr};
    static const QApplication application(count, arguments);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const vgFuzz::Target* const target = vgFuzz::FindTarget(VG_FUZZ_TARGET);
    if (target == nullptr) {
        std::fprintf(stderr, "no fuzz target named %s\n", VG_FUZZ_TARGET);
        std::abort();
    }
    try {
        target->entry(vgFuzz::Input(data, size));
    } catch (...) {
        std::fprintf(stderr, "fuzz target %s: %s\n", target->name,
                     vgFuzz::DescribeCurrentException().c_str());
        std::abort();
    }
    return 0;
}
