#pragma once

#include <QSize>

class QWidget;

// Pixels of (x, y) dialog units in the widget's font: a horizontal unit is a quarter of the
// average character width, a vertical unit an eighth of the line height.
QSize DialogUnits(const QWidget& widget, int x, int y);
