/*
 * Filters every application event without consuming any. As each top-level window is polished, it
 * gives every QFileSystemModel among the window's descendants this provider. The destructor
 * removes the filter, so no event reaches a destroyed filter.
 */
#include "platform/widgets/FileIconsOfQtDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileSystemModel>
#include <QWidget>

FileIconsOfQtDialogs::FileIconsOfQtDialogs()
{
    qApp->installEventFilter(this);
}

FileIconsOfQtDialogs::~FileIconsOfQtDialogs()
{
    qApp->removeEventFilter(this);
}

bool FileIconsOfQtDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // Polish comes before the window is first shown, so the models get the provider before they
    // list anything.
    if (event->type() == QEvent::Polish && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
        for (QFileSystemModel* model : watched->findChildren<QFileSystemModel*>())
            model->setIconProvider(&m_icons);
    return false;
}
