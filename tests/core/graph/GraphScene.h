#pragma once

// A whole graph as a user sees one: a day of temperature on a left Y axis and of humidity on a
// right Y axis under a time axis, with legend, title, a line, a text box, a balloon and the axis
// cursors, laid out at a fixed size and ready to paint.

#include "TestChannel.h"

#include "core/graph/Axis.h"
#include "core/graph/AxisCursor.h"
#include "core/graph/ChSampleRange.h"
#include "core/graph/GdiDrawLine.h"
#include "core/graph/GdiDrawLineGraphGDIP.h"
#include "core/graph/Graph.h"
#include "core/graph/GraphAxes.h"
#include "core/graph/GraphBack.h"
#include "core/graph/GraphChannels.h"
#include "core/graph/GraphFactory.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GraphFrame.h"
#include "core/graph/GraphLegend.h"
#include "core/graph/GraphScaleLine.h"
#include "core/graph/GraphShapes.h"
#include "core/graph/GraphStuff.h"
#include "core/graph/GraphTitle.h"
#include "core/graph/IWndGraph.h"
#include "core/graph/ShapeBallon.h"
#include "core/graph/ShapeLine.h"
#include "core/graph/ShapeLineDrawer.h"
#include "core/graph/ShapeTextBox.h"
#include "core/graph/ShapeTextBoxDrawer.h"
#include "core/graph/GdiDrawRect.h"
#include "core/graph/GdiDrawStr.h"
#include "platform/draw/CDC.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <vector>

namespace vngGraphTest {

// A test channel that answers hit tests on its line: near a plotted point (2) or a segment (3).
class SceneChannel : public TestChannel {
public:
    using TestChannel::TestChannel;
    bool HitTest(const POINT& point) const override
    {
        const int code = HitTestLine(point, nullptr);
        return code == 2 || code == 3;
    }
};

struct GraphScene {
    static constexpr int Width = 800;
    static constexpr int Height = 500;
    // 2024-01-01 00:00:00 UTC.
    static constexpr double T0 = 1704067200.0;
    static constexpr double Day = 86400.0;
    static constexpr COLORREF TemperatureColor = RGB(0, 0, 255);
    static constexpr COLORREF HumidityColor = RGB(0, 150, 0);
    static constexpr COLORREF LineColor = RGB(255, 0, 255);

    std::shared_ptr<vngGraph::GraphFactory> factory = std::make_shared<vngGraph::GraphFactory>();
    std::shared_ptr<vngGraph::Graph> graph = std::make_shared<vngGraph::Graph>();
    std::shared_ptr<vngGraph::Axis> time, left, right;
    std::shared_ptr<TestChannel> temperature, humidity;
    std::shared_ptr<vngGraph::ShapeLine> line;
    std::shared_ptr<vngGraph::ShapeTextBox> textBox;
    std::shared_ptr<vngGraph::ShapeBallon> balloon;

    // window: the window the graph is created for (may be null).
    explicit GraphScene(vngGraph::IWndGraph* window = nullptr)
    {
        using namespace vngGraph;
        graph->SetFactory(factory);
        graph->Create(window);
        graph->SetArea(0, 0, Width, Height);
        // A back that fills the picture, so that a repaint starts from a clean plot layer; with its
        // pen made, as a restored back has it, so that it covers its right and bottom edge too.
        graph->GetBack()->GetDrawer()->SetBackColor(RGB(0, 0, 0));
        graph->GetBack()->GetDrawer()->UpdatePen();
        graph->GetFrame()->GetFrameDrawer()->SetFrameColor(RGB(128, 128, 128));

        time = factory->CreateAxisTime();
        left = factory->CreateAxisY1();
        right = factory->CreateAxisY2();
        for (const auto& axis : {time, left, right})
            graph->GetAxes()->AddAxis(0, axis);
        time->SetRange(T0, T0 + Day);
        left->SetRange(-10.0, 40.0);
        right->SetRange(0.0, 100.0);

        // One sample a minute; the temperature has a spike far above its axis and a gap.
        std::vector<double> t, h;
        for (int i = 0; i <= 1440; ++i) {
            const double phase = 2.0 * M_PI * i / 1440.0;
            t.push_back(i == 300 ? 80.0 : 15.0 + 12.0 * std::sin(phase - M_PI / 2.0));
            h.push_back(60.0 - 25.0 * std::sin(phase) + 5.0 * std::sin(phase * 9.0));
        }
        for (int i = 900; i < 960; ++i)
            t[std::size_t(i)] = vngGraph::GapMark;
        temperature = std::make_shared<SceneChannel>(TestChannel::Series(T0, 60.0, t),
                                                     QStringLiteral("温度"), QStringLiteral("No.1"));
        humidity = std::make_shared<SceneChannel>(TestChannel::Series(T0, 60.0, h),
                                                  QStringLiteral("湿度"), QStringLiteral("No.2"));
        temperature->SetAxisX(time);
        temperature->SetAxisY(left);
        humidity->SetAxisX(time);
        humidity->SetAxisY(right);
        temperature->GetLineGraph()->SetColor(TemperatureColor);
        temperature->GetLineGraph()->SetWidth(2);
        humidity->GetLineGraph()->SetColor(HumidityColor);
        graph->GetChannels()->Insert(-1, temperature);
        graph->GetChannels()->Insert(-1, humidity);
        GraphStuff::UpdateLegend(*graph);
        graph->GetLegend()->GetDrawStr()->SetTextColor(RGB(0, 0, 0));

        graph->GetTitle()->SetText(QStringLiteral("温度と湿度 2024-01-01"));
        graph->GetTitle()->SetPosition(GraphTitle::PositionTopCenter);

        graph->GetScaleLine()->SetAxes(time);
        graph->GetScaleLine()->SetAxes(left);

        right->GetAxisCursor()->SetFlags(0);
        for (const auto& axis : {time, left}) {
            const auto cursor = axis->GetAxisCursor();
            cursor->SetFlags(cursor->GetFlags() | Glyph::FlagVisible);
            cursor->Invalidate(Glyph::FlagLayout);
        }
        time->GetAxisCursor()->SetCursor1(T0 + Day / 4.0);
        time->GetAxisCursor()->SetCursor2(T0 + Day * 0.75);
        left->GetAxisCursor()->SetCursor1(30.0);
        left->GetAxisCursor()->SetCursor2(-5.0);

        // Shapes go where the laid-out plot puts them.
        graph->Layout(1);
        const RECT box = PlotBox();

        line = factory->CreateShapeLine();
        graph->GetShapes()->Insert(-1, line);
        line->GetDrawer()->GetLine()->SetColor(LineColor);
        line->GetDrawer()->GetLine()->SetWidth(2);
        line->SetOrigin(POINT{box.right - 150, box.top + 60});
        line->SetEndPoint(300, -100); // runs out of the plot to the right and over the top

        textBox = factory->CreateShapeTextBox();
        graph->GetShapes()->Insert(-1, textBox);
        textBox->SetOrigin(POINT{box.left + 20, box.bottom - 70});
        textBox->SetAutoFitSize(1);
        textBox->SetText(QStringLiteral("注記: 夜間は低温\nnight low"));
        textBox->GetDrawer()->GetBox()->SetFrameColor(RGB(255, 255, 255));
        textBox->GetDrawer()->GetBox()->SetFrameWidth(1);
        textBox->GetDrawer()->GetBox()->SetBackColor(RGB(40, 40, 80));

        balloon = factory->CreateShapeBallon();
        graph->GetShapes()->Insert(-1, balloon);
        balloon->SetOrigin(POINT{(box.left + box.right) / 2, box.top + 40});
        balloon->GetLine()->SetEndPoint(60, 40);
        balloon->GetTextBox()->SetText(QStringLiteral("ピーク"));
        balloon->GetTextBox()->GetDrawer()->GetBox()->SetFrameColor(RGB(255, 200, 0));
        balloon->GetTextBox()->GetDrawer()->GetBox()->SetFrameWidth(1);
        balloon->GetLine()->GetDrawer()->GetLine()->SetColor(RGB(255, 200, 0));
    }

    // The plot box after the last layout, from the frame: (left, top, right, bottom).
    RECT PlotBox() const
    {
        const POINT o = graph->GetFrame()->GetOrigin();
        const RECT a = graph->GetFrame()->GetArea();
        return RECT{o.x + 1, o.y + a.top + 1, o.x + a.right - 1, o.y};
    }

    // Paints the graph as its window would, into a new image.
    QImage Paint() const
    {
        QImage image(Width, Height, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        {
            CDC dc(&painter);
            graph->Paint(&dc);
        }
        painter.end();
        return image;
    }
};

} // namespace vngGraphTest
