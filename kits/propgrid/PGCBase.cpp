#include "kits/propgrid/PGCBase.h"

#include "platform/widgets/CMFCPropertyGridProperty.h"

namespace vngMFC {

PGCBase::PGCBase(QWidget* parent) : CMFCPropertyGridCtrl(parent), changeHandler([](CMFCPropertyGridProperty*) {})
{
}

void PGCBase::OnPropertyChanged(CMFCPropertyGridProperty* prop)
{
    changeHandler(prop);
    CMFCPropertyGridCtrl::OnPropertyChanged(prop);
}

void PGCBase::ExpandAll(bool expand)
{
    const auto walk = [expand](const auto& self, CMFCPropertyGridProperty* prop) -> void {
        if (!prop->IsGroup())
            return;
        prop->Expand(expand);
        for (int i = 0; i < prop->GetSubItemsCount(); ++i)
            self(self, prop->GetSubItem(i));
    };
    for (int i = 0; i < GetPropertyCount(); ++i)
        walk(walk, GetProperty(i));
}

}  // namespace vngMFC
