#pragma once

namespace vnadvopen {

// Implemented by the dialog, its pages and the result lists that the window object can repaint.
class RedrawWndInterface {
public:
    virtual ~RedrawWndInterface() = default;
    virtual void Redraw() = 0;
};

}  // namespace vnadvopen
