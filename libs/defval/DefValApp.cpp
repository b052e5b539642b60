/*
 * Keeps the library's single App and reads resources through it. InitOnce runs once: it first
 * tries to load the satellite resource module beside the library's file, then fills the shared
 * texts. The Load functions read strings, dialogs and pictures through the module App holds at the
 * time of the call.
 */
#include "libs/defval/DefValApp.h"

namespace vndefval {

namespace {

void LoadResModule(App& app)
{
    if (app.module.HasSatellite())
        return;
    // The address of InitOnce identifies the library file that contains this code.
    const QString self = ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&InitOnce));
    if (self.isEmpty())
        return;
    app.ResourceModulePath = ResourceModule::LibrarySatellitePath(self);
    app.module.Load(app.ResourceModulePath);
}

}  // namespace

App& TheApp()
{
    // A function-local static, made on the first call and kept until the library unloads.
    static App app;
    return app;
}

void InitOnce()
{
    App& app = TheApp();
    if (app.initialized)
        return;
    LoadResModule(app);
    app.FontStyleNameStandard = LoadResString(176);
    app.FontStyleNameItalic = LoadResString(174);
    app.FontStyleNameBold = LoadResString(173);
    app.FontStyleNameItalicBold = LoadResString(175);
    app.TransparentButtonText = LoadResString(127);
    app.NoneChoiceText = LoadResString(209);
    // Set only after all texts are loaded; nothing clears it.
    app.initialized = 1;
}

QString LoadResString(unsigned int id)
{
    return TheApp().module.LoadString(id);
}

std::shared_ptr<const DialogResource> LoadResDialog(unsigned int id)
{
    return TheApp().module.LoadDialog(id);
}

QImage LoadResBitmap(unsigned int id)
{
    return TheApp().module.LoadBitmap(id);
}

}  // namespace vndefval
