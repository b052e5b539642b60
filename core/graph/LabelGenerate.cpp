/*
 * Defines the base generator's constructor and destructor, and its refusal to offer a larger step.
 */
#include "core/graph/LabelGenerate.h"

namespace vngGraph {

LabelGenerate::LabelGenerate(Observer* first) : Subject(first) {}

LabelGenerate::~LabelGenerate() = default;

bool LabelGenerate::TakeLargerStep(LabelGenerateParam&) const
{
    return false;
}

} // namespace vngGraph
