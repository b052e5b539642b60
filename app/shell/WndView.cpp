/*
 * Client view that places the title pane and the graph window over the same area. The model's
 * empty flag picks which of the two is visible, and each resize places them again.
 */
#include "app/shell/WndView.h"

#include "app/core/AppModel.h"
#include "app/shell/WndTitle.h"
#include "app/shell/WndVarnelGraph.h"

WndView::WndView(QWidget* parent)
    : QWidget(parent), title(std::make_unique<WndTitle>()), graph(std::make_unique<WndVarnelGraph>())
{
    // The parts of the view that no child covers (below the debug-mode title) show the window
    // colour.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

WndView::~WndView() = default;

bool WndView::Create(QWidget* parent)
{
    setParent(parent);
    // The graph window starts hidden until UpdateLayout shows it.
    if (!title->Create(this) || !graph->Create(this))
        return false;
    graph->hide();
    RecalcLayout();
    return true;
}

void WndView::UpdateLayout()
{
    const AppModel* model = FindAppModel();
    if (!model)
        return;
    const bool initial = model->isEmpty != 0;
    title->setVisible(initial);
    graph->setVisible(!initial);
}

void WndView::RecalcLayout()
{
    // Before Create has parented both children, there is nothing to place.
    if (title->parentWidget() != this || graph->parentWidget() != this)
        return;
    const int h = height();
    const int w = width();
    const AppModel* model = FindAppModel();
    const bool debug = model && model->debugMode != 0;
    // The title height is what remains after truncating three quarters of h. For h=400 that is
    // 100; for h=401 it is 401-300, so 101.
    const int titleHeight = debug ? h - static_cast<int>(h * 0.75) : h;
    title->setGeometry(0, 0, w, titleHeight);
    graph->setGeometry(0, 0, w, h);
}

void WndView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RecalcLayout();
}
