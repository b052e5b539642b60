// Target "hub_pages": Log Hub answer pages separated by NUL bytes. The first page makes the chart
// and each further page merges into it as an older one (FileHub::ParseHubChart); a refused page is
// passed over. Then every channel of the chart is walked (WalkChannel, its position as the
// variant).
//
// Allowed answers: the refusals of HubChart::Parse and Update, Result codes 52 and 56; then
// WalkChannel's.

#include "fuzz/ChannelWalk.h"
#include "fuzz/FuzzSupport.h"

#include "core/filelib/FileHub.h"
#include "core/filelib/ICh.h"
#include "core/filelib/Result.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vgFuzz {

void HubPages(Input input)
{
    VnGraphFileLib::FileHub hub;
    auto from = input.begin();
    while (true) {
        const auto to = std::find(from, input.end(), std::uint8_t(0));
        const std::string page(from, to);
        VnGraphFileLib::Result result;
        NoThrow("FileHub::ParseHubChart", [&] { result = hub.ParseHubChart(page.data(), page.size()); });
        if (result.code != 0 && result.code != 52 && result.code != 56) {
            Fault("FileHub::ParseHubChart answered {" + std::to_string(result.code) + ", "
                  + std::to_string(result.tag) + "}");
        }
        if (to == input.end())
            break;
        from = to + 1;
    }

    std::vector<std::shared_ptr<VnGraphFileLib::ICh>> channels;
    NoThrow("FileHub::GetChannels", [&] { channels = hub.GetChannels(); });
    for (std::size_t i = 0; i < channels.size(); ++i)
        WalkChannel(*channels[i], int(i));
}

} // namespace vgFuzz
