#pragma once

namespace vngGraph {
class GCh;
}

// A default look of a channel that the application gives each new channel in turn (a line style
// read from the default-value documents). Owned through std::shared_ptr.
class AppDefValCh {
public:
    virtual ~AppDefValCh();

    // Gives the channel glyph this look.
    virtual void ApplyTo(vngGraph::GCh& channel) const = 0;

protected:
    AppDefValCh() = default;
    AppDefValCh(const AppDefValCh&) = default;
    AppDefValCh& operator=(const AppDefValCh&) = default;
};
