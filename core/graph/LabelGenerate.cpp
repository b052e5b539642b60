#include "core/graph/LabelGenerate.h"

namespace vngGraph {

LabelGenerate::LabelGenerate(Observer* first) : Subject(first) {}

LabelGenerate::~LabelGenerate() = default;

} // namespace vngGraph
