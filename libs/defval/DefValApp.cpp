#include "libs/defval/DefValApp.h"

#include "app/shared/propgrid/PGPDropDownList.h"

namespace vndefval {

namespace {

void LoadResModule(App& app)
{
    if (app.module.HasSatellite())
        return;
    const QString self = ResourceModule::ModulePathOf(reinterpret_cast<const void*>(&InitOnce));
    if (self.isEmpty())
        return;
    app.ResourceModulePath = ResourceModule::LibrarySatellitePath(self);
    app.module.Load(app.ResourceModulePath);
}

}  // namespace

App& TheApp()
{
    static App app;
    return app;
}

void InitOnce()
{
    App& app = TheApp();
    if (app.initialized)
        return;
    LoadResModule(app);
    QString* styleNames = vngMFC::PGPFontStyle::styleNames;
    styleNames[0] = LoadResString(176);
    styleNames[1] = LoadResString(174);
    styleNames[2] = LoadResString(173);
    styleNames[3] = LoadResString(175);
    app.TransparentButtonText = LoadResString(127);
    app.NoneChoiceText = LoadResString(209);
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
