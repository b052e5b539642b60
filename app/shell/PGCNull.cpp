/*
 * Makes the grid window and removes its frame, leaving only the background.
 */
#include "app/shell/PGCNull.h"

void PGCNull::Create(QWidget* parent)
{
    MakeWindow(parent);
    setFrameShape(QFrame::NoFrame);
}
