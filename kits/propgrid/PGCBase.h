#pragma once

#include "platform/widgets/CMFCPropertyGridCtrl.h"

#include <functional>

namespace vngMFC {

// The property grid of the system: every changed row goes to the owner's change handler, then
// to the standard change notification.
class PGCBase : public CMFCPropertyGridCtrl {
    Q_OBJECT
public:
    explicit PGCBase(QWidget* parent = nullptr);

    // Does nothing until the owner replaces it; an empty function raises std::bad_function_call.
    std::function<void(CMFCPropertyGridProperty*)> changeHandler;

    void OnPropertyChanged(CMFCPropertyGridProperty* prop) override;

    // The rows keep their order in either mode; the mode only carries over from grid to grid.
    void SetAlphabeticMode(bool set = true) { m_alphabetic = set; }
    bool IsAlphabeticMode() const { return m_alphabetic; }
    // Every group, at any depth, expanded (or collapsed).
    void ExpandAll(bool expand = true);
    // The row being edited shows its value and options as they are now in its editor, after the
    // objects behind the rows changed under it; what was typed there and not committed goes.
    void RefreshEditedRow();

private:
    bool m_alphabetic = false;
};

}  // namespace vngMFC
