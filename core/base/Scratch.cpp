/*
 * Defines vgScratch, a function that only returns an empty QString.
 */
#include <QString>
QString vgScratch() { return {}; }
