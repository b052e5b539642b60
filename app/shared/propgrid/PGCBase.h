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
};

}  // namespace vngMFC
