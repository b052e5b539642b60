#pragma once

#include <QWidget>

#include <memory>

class WndTitle;
class WndVarnelGraph;

// The main frame's client view: it holds the title pane and the graph window and shows the title
// while nothing has been loaded, the graph once something has. Both children fill the view; in
// debug mode the title takes only its top quarter. User-interface thread only.
class WndView : public QWidget {
    Q_OBJECT

public:
    explicit WndView(QWidget* parent = nullptr);
    ~WndView() override;

    // Creates both children (the graph window hidden at first); false when either fails.
    bool Create(QWidget* parent);

    // Shows the title pane and hides the graph window while the application state's initial-screen
    // flag (isEmpty) is set; the other way round otherwise. Nothing without a state.
    void UpdateLayout();
    // Places the children over the client area: the graph window over the whole of it, the title
    // over the whole of it or, in debug mode, over its top quarter. Nothing before creation.
    void RecalcLayout();

    // Created in Create; they live as long as the view.
    std::unique_ptr<WndTitle> title;
    std::unique_ptr<WndVarnelGraph> graph;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
