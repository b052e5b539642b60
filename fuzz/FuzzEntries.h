#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The fuzz targets' entry points. Each takes one input of any bytes, feeds it to public entry
// points of the system as outside content and returns when every answer was one that content may
// cause (each entry's source lists them at its top). Any other answer leaves the entry as an
// exception: a system error of a kind or code content must never cause passes through unchanged,
// and a broken promise the entry checks itself (a written document that cannot be read, a saved
// form that does not load again) is a FuzzFault. The libFuzzer driver aborts on it; the corpus
// test reports it. Crashes, leaks and undefined behaviour are the sanitizers' to find.
//
// Entries need a Qt application object for text measuring (the graph target) and keep no state
// between calls, so an input gives the same answers alone and in a run.
namespace vgFuzz {

using Input = std::span<const std::uint8_t>;

// A broken promise found by an entry's own checks.
class FuzzFault : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Every recorded-data reader through OpenStream; the first byte picks the kind.
void Readers(Input input);
// The XML tree reader.
void XmlTree(Input input);
// Log Hub pages, separated by NUL bytes, parsed and merged.
void HubPages(Input input);
// A channel's stream form behind its class-name text, as a graph document holds it.
void ChannelStream(Input input);
// A graph memento's XML restored into a whole graph, laid out and painted.
void GraphMemento(Input input);
// The settings-file codec's decoders, memory and file forms.
void Codec(Input input);
// The file writer's exports from device images, their documents read back.
void FileWriter(Input input);

struct Target {
    const char* name;  // also the folder of its seeds and reproducers
    void (*entry)(Input input);
};

// Every target, in a fixed order.
std::span<const Target> Targets();
// The target named exactly `name`; null for none.
const Target* FindTarget(std::string_view name);

// A one-line description of the exception being handled: its type and, for the system's error
// types, their fields. Call only inside a catch block.
std::string DescribeCurrentException();

} // namespace vgFuzz
