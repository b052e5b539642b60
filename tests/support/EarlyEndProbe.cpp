// The tests that check-run-gtest runs one at a time under run-gtest: they pass, fail, or end their
// program on the way with status 0. No test program of the suite; they run only there.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

TEST(EarlyEndProbe, Passes) {}

TEST(EarlyEndProbe, Fails)
{
    ADD_FAILURE() << "the probe's failing test";
}

TEST(EarlyEndProbe, Exits)
{
    std::exit(0);
}

// As a program whose handler of the signal ends it at once.
TEST(EarlyEndProbe, EndsOnASignal)
{
    std::signal(SIGTERM, [](int) { std::_Exit(0); });
    std::raise(SIGTERM);
}

}  // namespace
