/*
 * Runs the application with CMainFrame::Make supplying its main frame; Run's result is the exit
 * code.
 */
#include "app/shell/CMainFrame.h"
#include "app/shell/CVarnelGraphApp.h"

int main(int argc, char** argv)
{
    CVarnelGraphApp app(argc, argv);
    app.frameFactory = &CMainFrame::Make;
    return app.Run();
}
