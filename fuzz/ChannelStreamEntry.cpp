// Target "channel_stream": a channel as a graph document holds it, its class-name text (a u16
// byte count and UTF-16LE code units) followed by its stream form. The channel is made by class
// name, loaded, walked (WalkChannel, the input's size as the variant), saved, loaded again into a
// new channel of the class it names and saved once more.
//
// Allowed answers: a class-name text cut short or naming no class (nothing is loaded); the first
// load's refusals, Result codes 52 to 56; the first save's refusals, Result codes 51 and 56 (a
// value its fields cannot hold, a block whose bytes disagree with its count); WalkChannel's. A
// loaded block holds the bytes of every sample its count claims. A saved form must load again and
// save to the same bytes.

#include "fuzz/ChannelWalk.h"
#include "fuzz/FuzzSupport.h"

#include "core/filelib/ChClassTables.h"
#include "core/filelib/GChRawData.h"
#include "core/filelib/ICh.h"
#include "core/filelib/Result.h"
#include "core/filelib/Stuff.h"

#include <QString>

#include <memory>
#include <sstream>
#include <string>

namespace vgFuzz {
namespace {

using namespace VnGraphFileLib;

// Runs `step`; true when it threw a Result whose code `allowed` accepts, false when it did not
// throw. Any other exception passes on.
template <class Step, class Allowed>
bool Refused(Step&& step, Allowed&& allowed)
{
    try {
        step();
        return false;
    } catch (const Result& r) {
        if (allowed(r.code))
            return true;
        throw;
    }
}

std::string Saved(ICh& ch)
{
    std::ostringstream os(std::ios::binary);
    ch.SaveImpl(os);
    return os.str();
}

} // namespace

void ChannelStream(Input input)
{
    std::istringstream is(std::string(input.begin(), input.end()), std::ios::binary);
    QString className;
    if (Refused([&] { Stuff::ReadText(is, className, 0, "fuzz"); }, [](int code) { return code == 52; }))
        return;
    const std::shared_ptr<ICh> ch = CreateChByClassName(className);
    if (!ch)
        return;
    if (Refused([&] { ch->LoadImpl(is); }, [](int code) { return code >= 52 && code <= 56; }))
        return;
    for (const std::shared_ptr<GChRawData>& block : ch->GetRawData()) {
        if (std::uint64_t{block->GetCount()} * block->GetElementSize() != block->GetStore().size()
            || (block->GetCount() != 0 && block->GetElementSize() == 0))
            Fault("a loaded block claims samples its bytes do not hold");
    }

    WalkChannel(*ch, int(input.size()));

    std::string saved;
    if (Refused([&] { saved = Saved(*ch); }, [](int code) { return code == 51 || code == 56; }))
        return;
    const std::shared_ptr<ICh> again = CreateChByClassName(ch->GetClassName());
    if (!again)
        Fault("no class answers the class name " + ch->GetClassName().toStdString());
    NoThrow("loading a saved form again", [&] {
        std::istringstream savedStream(saved, std::ios::binary);
        again->LoadImpl(savedStream);
    });
    std::string savedAgain;
    NoThrow("saving a channel loaded from a saved form", [&] { savedAgain = Saved(*again); });
    if (savedAgain != saved)
        Fault("a channel loaded from its saved form saves other bytes");
}

} // namespace vgFuzz
