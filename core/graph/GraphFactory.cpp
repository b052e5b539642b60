/*
 * Default factory methods, each returning a new object with no parent: an edit field, left and
 * right Y axes, a time X axis with time labels and date-time formatting, line shapes, rectangle
 * and text-box shapes, and balloons. A derived factory can override any of them.
 */
#include "core/graph/GraphFactory.h"

#include "core/graph/Axis.h"
#include "core/graph/LabelFormatDateTime.h"
#include "core/graph/LabelGenerateAutoTime2.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeTextBox.h"
#include "platform/widgets/PlainTextField.h"


namespace vngGraph {

GraphFactory::GraphFactory() = default;

GraphFactory::~GraphFactory() = default;

std::unique_ptr<PlainTextField> GraphFactory::CreateEdit()
{
    return std::make_unique<PlainTextField>();
}

std::shared_ptr<Axis> GraphFactory::CreateAxisY1()
{
    return std::make_shared<Axis>(Axis::TypeLeftY);
}

std::shared_ptr<Axis> GraphFactory::CreateAxisY2()
{
    return std::make_shared<Axis>(Axis::TypeRightY);
}

std::shared_ptr<Axis> GraphFactory::CreateAxisTime()
{
    auto axis = std::make_shared<Axis>(Axis::TypeTimeX);
    // The time axis swaps the default value labels for a time generator and a date-time format.
    axis->SetLabelGenerate(std::make_shared<LabelGenerateAutoTime2>());
    axis->SetLabelFormat(std::make_shared<LabelFormatDateTime>());
    return axis;
}

std::shared_ptr<ShapeLine> GraphFactory::CreateShapeLine()
{
    return std::make_shared<ShapeLine>(nullptr);
}

std::shared_ptr<ShapeLine> GraphFactory::CreateShapeArrow()
{
    // Built exactly like CreateShapeLine; only an override can make arrows differ.
    return std::make_shared<ShapeLine>(nullptr);
}

std::shared_ptr<ShapeTextBox> GraphFactory::CreateShapeRect()
{
    auto box = std::make_shared<ShapeTextBox>(nullptr);
    // The rectangle and the text box differ only in this text flag; both keep the back enabled.
    box->SetEnableText(0);
    box->SetEnableBack(1);
    return box;
}

std::shared_ptr<ShapeTextBox> GraphFactory::CreateShapeTextBox()
{
    auto box = std::make_shared<ShapeTextBox>(nullptr);
    box->SetEnableText(1);
    box->SetEnableBack(1);
    return box;
}

std::shared_ptr<ShapeBallon> GraphFactory::CreateShapeBallon()
{
    return std::make_shared<ShapeBallon>(nullptr);
}

} // namespace vngGraph
