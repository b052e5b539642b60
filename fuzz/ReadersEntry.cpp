// Target "readers": every recorded-data reader through OpenStream. The first byte picks the file
// kind (ReaderKinds.h), the rest is the file image. Every channel opened is walked (WalkChannel,
// its position as the variant).
//
// Allowed answers: OpenStream's refusals, Result codes 1, 3 and 50 to 56, with the channel list
// left as it was; then WalkChannel's.

#include "fuzz/ChannelWalk.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/ReaderKinds.h"

#include "core/filelib/ICh.h"
#include "core/filelib/OpenFile.h"
#include "core/filelib/Result.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vgFuzz {
namespace {

using namespace VnGraphFileLib;

bool IsRefusal(int code)
{
    return code == 1 || code == 3 || (code >= 50 && code <= 56);
}

} // namespace

void Readers(Input input)
{
    InputReader reader(input);
    const std::uint32_t kind = ReadableKinds[reader.U8() % ReadableKinds.size()];
    const Input image = reader.Rest();
    std::istringstream is(std::string(image.begin(), image.end()), std::ios::binary);

    std::vector<std::shared_ptr<ICh>> channels;
    const Result result = OpenStream(kind, is, channels);
    if (result.code != 0) {
        if (!IsRefusal(result.code))
            Fault("OpenStream answered {" + std::to_string(result.code) + ", " + std::to_string(result.tag) + "}");
        if (!channels.empty())
            Fault("OpenStream refused the file but changed the channel list");
        return;
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        if (!channels[i])
            Fault("OpenStream answered a null channel");
        WalkChannel(*channels[i], int(i));
    }
}

} // namespace vgFuzz
