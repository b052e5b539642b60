// The options window of the default-value library, while the program is built without that
// library: the window cannot be made (the options command then reports failure 102). The
// library's own definitions replace these weak ones when it is linked.

#include "VnGraphDefVal.h"

__attribute__((weak)) VnGraphDefValWnd* VnGraphDefValCreateWnd(QWidget*, VnGraphDefValCallbacks*)
{
    return nullptr;
}

__attribute__((weak)) void VnGraphDefValDeleteWnd(VnGraphDefValWnd*)
{
}
