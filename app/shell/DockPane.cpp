#include "app/shell/DockPane.h"

#include "app/core/IAppServices.h"
#include "app/core/ResourceDll.h"

DockPane::DockPane(int id, unsigned int captionId, unsigned int iconId, QWidget* parent)
    : QDockWidget(LoadResString(captionId), parent), m_id(id)
{
    setObjectName(QStringLiteral("Pane%1").arg(id));
    setWindowIcon(ResourceDll::ProgramModule().LoadIcon(iconId));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    if (IAppServices* services = GetAppServices())
        setFont(services->GetUIFont());
}

DockPane::~DockPane() = default;
