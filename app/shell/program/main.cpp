#include "app/shell/CVarnelGraphApp.h"

int main(int argc, char** argv)
{
    CVarnelGraphApp app(argc, argv);
    return app.Run();
}
