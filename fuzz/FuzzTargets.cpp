/*
 * Keeps the seven targets in one static table and finds a target by its exact name; drivers and
 * the seed tool choose targets by these names.
 */
#include "fuzz/FuzzEntries.h"

#include <array>

namespace vgFuzz {

std::span<const Target> Targets()
{
    static constexpr std::array<Target, 7> targets{{
        {"readers", &Readers},
        {"xml_tree", &XmlTree},
        {"hub_pages", &HubPages},
        {"channel_stream", &ChannelStream},
        {"graph_memento", &GraphMemento},
        {"codec", &Codec},
        {"file_writer", &FileWriter},
    }};
    return targets;
}

const Target* FindTarget(std::string_view name)
{
    for (const Target& target : Targets()) {
        // This is an exact comparison, so a prefix finds nothing.
        if (name == target.name)
            return &target;
    }
    return nullptr;
}

} // namespace vgFuzz
