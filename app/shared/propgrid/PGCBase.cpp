/*
 * Passes each property change first to the owner's changeHandler, which starts as a no-op, and
 * then to the base grid's own notification.
 */
#include "app/shared/propgrid/PGCBase.h"

namespace vngMFC {

PGCBase::PGCBase(QWidget* parent) : CMFCPropertyGridCtrl(parent), changeHandler([](CMFCPropertyGridProperty*) {})
{
}

void PGCBase::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    changeHandler(prop);
    CMFCPropertyGridCtrl::OnPropertyChanged(prop);
}

}  // namespace vngMFC
