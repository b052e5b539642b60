#pragma once

#include "core/graph/GlyphInt.h"
#include "core/graph/Layer.h"
#include "core/graph/Padding.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBitmap;
class CRgn;

namespace vngGraph {

class Effect;
class GraphAxes;
class GraphBack;
class GraphChannels;
class GraphFactory;
class GraphFrame;
class GraphLegend;
class GraphScaleLine;
class GraphShapes;
class GraphTitle;
class StateBase;
class StateTable;
class IWndGraph;

// The root glyph of one graph. It owns the axes, channels, shapes, background, plot frame,
// legend, title, grid lines, three effect overlays, the interaction states and three off-screen
// layers; it lays its children out inside its own area whenever something below it reported a
// geometry change, renders them into its layers and composes the picture with the axis-cursor
// lines and the effects.
//
// Layers: the plot layer (background, frame fill, grid lines, channels) is redrawn only when the
// word has FlagRedrawPlot; the main layer (plot layer, shapes, axes, frame outline, legend, title)
// only when it has FlagRedraw; cursor lines and effects are composed on every Draw.
//
// The Glyph, Margin and Padding memento operations share one signature, so RestoreMemento and
// CreateMemento here serve all three bases: whichever base a caller goes through reaches the
// whole graph.
//
// Graphs are owned through std::shared_ptr; commands that must not keep a graph alive (the display
// range commands in the undo history) hold it weakly through weak_from_this.
class Graph : public GlyphInt, public Padding, public std::enable_shared_from_this<Graph> {
public:
    // A graph without parent: an axis collection with four empty lists, empty channel and shape
    // collections, three empty effects and a state table. The remaining children come with Create.
    Graph();
    ~Graph() override;

    // Stores the window (may be null: a graph without a window lays out and paints all the same),
    // creates background, frame, legend, title (origin (100, 100)) and scale line with the graph
    // as parent and observer, installs empty effects and enters mode 0. Answers 0.
    virtual int Create(IWndGraph* window);
    // Replaces the window; a window that goes away before the graph sets null.
    void SetWindow(IWndGraph* window) { m_window = window; }

    // Stores the factory and points its graph back-reference at this graph.
    void SetFactory(const std::shared_ptr<GraphFactory>& factory);

    // Makes the idle state of the mode (GetIdleStateForMode) current, tells it the cursor position
    // in graph coordinates (OnEnter), then repaints the window when there is one: the window's
    // Invalidate is where it sees a new mode, whoever set it.
    void SetMode(std::uint8_t mode);
    std::uint8_t GetMode() const { return m_mode; }
    // The state table's state for the mode: 2, 3, 4 the zoom state, after writing the zoom
    // direction 0 (X axes), 1 (Y axes) or 2 (both) into its zoom rectangle; 5 to 9 the rectangle,
    // line, arrow, text-box and balloon insertion states; anything else the idle state.
    StateBase* GetIdleStateForMode(std::uint8_t mode);

    // Installs an overlay. The same non-empty effect again changes nothing; an empty pointer
    // detaches the graph from the present one and leaves a new empty, unattached effect.
    void SetEffect(const std::shared_ptr<Effect>& effect);
    void SetTopEffect(const std::shared_ptr<Effect>& effect);
    // As SetEffect; a new effect is also adopted: its former parent stops observing it and the
    // graph becomes its parent and observer.
    void SetBackEffect(const std::shared_ptr<Effect>& effect);
    void ClearEffect() { SetEffect(nullptr); }
    void ClearTopEffect() { SetTopEffect(nullptr); }

    // Removes every channel, every shape and every Y axis (X axes stay) and adds one new left Y
    // axis from the factory (the library's factory while none is set) at position 0.
    void Clear();

    // Adds FlagRedrawPlot when the background reports, then Invalidate (flags).
    void Update(Sender* sender, std::uint32_t flags) override;

    // As GlyphInt's; every call, changed or not, leaves FlagRedrawPlot in the word so that the
    // next paint redraws all layers.
    void SetOrigin(const POINT& origin) override;
    void SetOrigin(int x, int y) override;
    void SetOriginX(int x) override;
    void SetOriginY(int y) override;
    void SetArea(int left, int top, int right, int bottom) override;
    void SetArea(const RECT& area) override;
    void SetLeft(int left) override;
    void SetRight(int right) override;
    void SetTop(int top) override;
    void SetBottom(int bottom) override;

    // A GraphMemento of the glyph part, padding, background, frame, axes, legend, title, channels,
    // shapes and scale line. Children not made yet (before Create) are left out.
    std::shared_ptr<Memento> CreateMemento() const override;
    // Nothing unless the memento is a GraphMemento. Applies each part it holds: the glyph part,
    // the four padding values (no notification), background, frame, axes, legend, title,
    // channels, scale line and last the shapes, each through the child's own restore; then
    // Layout (1), clears FlagLayout and sets FlagRedraw.
    //
    // All or nothing: the restored axes are built apart and swapped into the axis collection,
    // and the shape collection swaps its list only once all shapes are built. When any part
    // throws, the axis lists are swapped back and every child restored in place gets its state
    // from before the restore back, so the graph is left as it was (the same axis, shape and
    // child objects); the exception goes on to the caller.
    void RestoreMemento(const Memento& memento) override;

    void Layout(int mode) override;
    void Draw(CDC* dc) override;

    const std::shared_ptr<GraphAxes>& GetAxes() const { return m_axes; }
    const std::shared_ptr<GraphBack>& GetBack() const { return m_back; }
    const std::shared_ptr<GraphFrame>& GetFrame() const { return m_frame; }
    const std::shared_ptr<GraphLegend>& GetLegend() const { return m_legend; }
    const std::shared_ptr<GraphTitle>& GetTitle() const { return m_title; }
    const std::shared_ptr<GraphChannels>& GetChannels() const { return m_channels; }
    const std::shared_ptr<GraphShapes>& GetShapes() const { return m_shapes; }
    const std::shared_ptr<GraphFactory>& GetFactory() const { return m_factory; }
    const std::shared_ptr<GraphScaleLine>& GetScaleLine() const { return m_scaleLine; }
    const std::shared_ptr<Effect>& GetEffect() const { return m_effect; }
    const std::shared_ptr<Effect>& GetBackEffect() const { return m_backEffect; }
    const std::shared_ptr<Effect>& GetTopEffect() const { return m_topEffect; }
    const std::shared_ptr<StateTable>& GetStateTable() const { return m_stateTable; }
    IWndGraph* GetWindow() const { return m_window; }
    // The picture of the last paint (the composed layer; its size may exceed the graph's area);
    // null before the first layout.
    const CBitmap* GetLayerBitmap() const { return m_composeLayer.GetBitmap(); }

    // The state that receives mouse and keyboard input (not owned; null before the first
    // SetMode).
    StateBase* GetCurrentState() const { return m_currentState; }
    void SetCurrentState(StateBase* state) { m_currentState = state; }
    // When set and different from the current state, keyboard input goes to it instead (not
    // owned; null = none).
    StateBase* GetKeyboardState() const { return m_keyboardState; }
    void SetKeyboardState(StateBase* state) { m_keyboardState = state; }

    // The application's value pop-up setting (1 at start); read by the value pop-up state and the
    // plot generator.
    int GetPopupValueSetting() const { return m_popupValueSetting; }
    void SetPopupValueSetting(int setting) { m_popupValueSetting = setting; }

    // The cursor position in the window's client coordinates minus the graph's origin; without a
    // window, the graph's origin negated (the cursor taken at the client area's corner).
    POINT GetCursorPoint() const;

private:
    // The plot box of a box (0, 0, right, bottom) once padding, title, legend and axes took their
    // room; places them on the way.
    RECT LayoutPlotBox(int right, int bottom);
    void InsetPlotBox(RECT& box) const;
    void LayoutTitle(RECT& box);
    void LayoutLegend(RECT& box);
    void LayoutAxes(RECT& box);
    void DrawPlotLayer();
    void DrawMainLayer();
    void Compose(CDC* dc);
    void DrawAxisCursorLines();
    // Shapes keep their points in axis values: when a display range, an axis or the plot box moved
    // since the last layout, every shape is marked for layout, so that auto-fit boxes fit their
    // text and balloons place their box again at the new scale.
    void MarkShapesOnNewBasis(const POINT& plotOrigin, const RECT& plotArea);
    // Detaches the graph from the effect in slot and stores effect (or a new empty one).
    void ReplaceEffect(std::shared_ptr<Effect>& slot, const std::shared_ptr<Effect>& effect);

    std::shared_ptr<GraphAxes> m_axes;
    std::shared_ptr<GraphBack> m_back;
    std::shared_ptr<GraphFrame> m_frame;
    std::shared_ptr<GraphLegend> m_legend;
    std::shared_ptr<GraphTitle> m_title;
    std::shared_ptr<GraphChannels> m_channels;
    std::shared_ptr<GraphShapes> m_shapes;
    std::shared_ptr<GraphFactory> m_factory;
    std::shared_ptr<GraphScaleLine> m_scaleLine;
    std::shared_ptr<Effect> m_effect;
    std::shared_ptr<Effect> m_backEffect;
    std::shared_ptr<Effect> m_topEffect;
    IWndGraph* m_window = nullptr;
    Layer m_plotLayer;
    Layer m_mainLayer;
    Layer m_composeLayer;
    std::unique_ptr<CRgn> m_clip;
    // What the shapes were laid out against: plot origin and area, and each axis' display range,
    // origin and length.
    std::vector<double> m_shapeBasis;
    std::uint8_t m_mode = 0;
    int m_popupValueSetting = 1;
    std::shared_ptr<StateTable> m_stateTable;
    StateBase* m_currentState = nullptr;
    StateBase* m_keyboardState = nullptr;
};

} // namespace vngGraph
