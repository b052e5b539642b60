#pragma once

struct DialogResource;
class QDialog;
class QDialogButtonBox;

// The OK (control 1, default) and Cancel (control 2) buttons of a dialog resource, with the texts
// of its controls (empty without a resource), wired to the dialog's accept and reject. The buttons
// carry their control ids as object names.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog, const DialogResource* texts);
