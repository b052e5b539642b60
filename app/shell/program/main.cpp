#include "app/shell/CMainFrame.h"
#include "app/shell/CVarnelGraphApp.h"

int main(int argc, char** argv)
{
    CVarnelGraphApp app(argc, argv);
    app.frameFactory = [](CVarnelGraphApp&) -> std::unique_ptr<QMainWindow> {
        auto frame = std::make_unique<CMainFrame>();
        if (!frame->Create())
            return nullptr;
        return frame;
    };
    return app.Run();
}
