#pragma once

#include <string>
#include <string_view>
#include <vector>

// Starting inputs of the fuzz targets, built by the tests' own builders (tests/...): file images,
// pages, channels, graph documents, encoded blocks and device images, each in the input form of
// its target. Building them needs a Qt application object (the graph scene measures text).
namespace vgFuzz {

struct Seed {
    std::string name;   // a file name: letters, digits and '_'
    std::string bytes;
};

// The seeds of the target; none for an unknown name.
std::vector<Seed> Seeds(std::string_view target);

// The target's libFuzzer dictionary, one `"token"` line each; empty when it has none.
std::vector<std::string> Dictionary(std::string_view target);

} // namespace vgFuzz
