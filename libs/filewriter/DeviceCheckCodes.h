#pragma once

// Check codes (category 10000) for sizes that a device interface reports and that do not cover
// the fields or samples its settings block announces. A builder reports them instead of reading
// past the end of a block or buffer; each code is the builder's own.
namespace vnfl {

// ParseRemoteData and the two-unit entry: the settings block is shorter than 40 bytes, so it
// cannot hold the serial at offset 36 (also for a negative size).
constexpr int kRemoteBlockTooShort = 6;

// BuildMKS846USB: the channels' data hold fewer than the 2 x count bytes that the block's length
// field (offset 58) announces, or a data size is negative.
constexpr int kMKS846DataTooShort = 321;
// BuildMKS846USB: a cumulative value holds fewer than its 2 bytes.
constexpr int kMKS846CumulativeTooShort = 322;

// BuildMKS849USB: the channels' data hold fewer than the 2 x count bytes that the block's length
// field (offset 58) announces, or a data size is negative.
constexpr int kMKS849DataTooShort = 750;

// BuildKS6: a negative data size.
constexpr int kKS6NegativeDataSize = 22;

// BuildKS400N: a negative data size.
constexpr int kKS400NNegativeDataSize = 14;

// BuildKS4hxUSB, BuildKS4hxUSB128: a negative channel data size.
constexpr int kKS4hxNegativeDataSize = 8;

// BuildKS4Lm: a negative channel data size (six-channel and three-channel model).
constexpr int kKS4Lm6NegativeDataSize = 23;
constexpr int kKS4Lm3NegativeDataSize = 18;

}  // namespace vnfl
