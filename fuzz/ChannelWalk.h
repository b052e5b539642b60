#pragma once

namespace VnGraphFileLib {
class ICh;
}

namespace vgFuzz {

// Reads a channel the ways the program does, each walk bounded to a few thousand positions:
// every getter; each block's times and values (also at indexes outside it) and time searches; a
// ChDataIterator forwards over the channel and back; FindRange windows and the walk from each
// begin to its end; thinning into windows of twice the channel's interval (markers not skipped
// where more than a million windows lie before the latest sample); a join with a copy of
// itself moved past its end, and the joined channel read again. `variant` picks the thinning
// calculator, marker handling and the join's strictness, so that callers spread them over their
// channels. Thinning and joining are left out for channels of more than 65,536 samples, whose
// run would cost far more than it finds.
//
// Allowed answers: ThinCh's Result code 56 (a refused condition, or output beyond its bound) and
// the refusals Join returns (codes 100 to 118 and 199). Nothing else may be thrown or returned.
void WalkChannel(const VnGraphFileLib::ICh& channel, int variant);

} // namespace vgFuzz
