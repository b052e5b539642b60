#pragma once

// Controls of the property pane's pop-up editors, carrying their resource ids as object names.

#include <QString>

struct DialogResource;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// A radio button with the dialog's text of the control.
QRadioButton* MakePopupRadio(QWidget* parent, int id, const DialogResource* texts);
// A one-line edit.
QLineEdit* MakePopupEdit(QWidget* parent, int id);
// A label with the dialog's text of a named control.
QLabel* MakePopupLabel(QWidget* parent, const QString& name, const DialogResource* texts);
// Adds the OK and Cancel buttons with the dialog's texts at the bottom of its layout; answers OK.
QPushButton* AddPopupButtons(QDialog& dialog, const DialogResource* texts);
// OK is enabled while there is no reason against it; while disabled, its tool tip gives the
// reason, at most 160 characters.
void SetOkReason(QPushButton& ok, const QString& reason);
