/*
 * Holds the constructor and destructor of the abstract label format, a Subject whose first
 * observer is given at construction.
 */
#include "core/graph/LabelFormat.h"

namespace vngGraph {

LabelFormat::LabelFormat(Observer* first) : Subject(first) {}

LabelFormat::~LabelFormat() = default;

} // namespace vngGraph
