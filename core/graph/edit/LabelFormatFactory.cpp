/*
 * Holds the out-of-line virtual destructor of the label-format factory interface.
 */
#include "core/graph/edit/LabelFormatFactory.h"

namespace vngGraph {

LabelFormatFactory::~LabelFormatFactory() = default;

} // namespace vngGraph
