/*
 * Adds to the platform property grid a per-row change callback, a recursive expand or collapse of
 * groups, and a resync of the row being edited. Each change reaches changeHandler before the base
 * notification.
 */
#include "kits/propgrid/PGCBase.h"

#include "platform/widgets/CMFCPropertyGridProperty.h"

#include <QComboBox>
#include <QLineEdit>

namespace vngMFC {

// Defaults to a no-op, so OnPropertyChanged can call it without a check.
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
    // A generic lambda cannot name itself, so it receives itself as self. Non-group rows end the
    // descent.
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

void PGCBase::RefreshEditedRow()
{
    CMFCPropertyGridProperty* row = GetCurSel();
    if (!row || !row->IsInPlaceEditing())
        return;
    const QString text = row->FormatProperty();
    // The text is set only when it differs, so an editor already showing the value keeps its
    // cursor.
    if (QLineEdit* edit = row->GetInPlaceWnd(); edit && edit->text() != text) {
        edit->setText(text);
        edit->selectAll();
    }
    if (QComboBox* combo = row->GetComboWnd()) {
        QStringList options;
        for (int i = 0; i < row->GetOptionCount(); ++i)
            options.append(row->GetOption(i));
        combo->clear();
        combo->addItems(options);
        // A value missing from the options gives index -1, leaving the combo with no current item.
        combo->setCurrentIndex(int(options.indexOf(text)));
    }
}

}  // namespace vngMFC
