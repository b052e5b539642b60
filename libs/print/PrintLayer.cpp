/*
 * Grows one RGB32 image on demand: reserving 800 x 600 and then 600 x 900 leaves an 800 x 900
 * image.
 */
#include "libs/print/PrintLayer.h"

#include <algorithm>

namespace vnPrint {

void PrintLayer::Reserve(int width, int height)
{
    if (width <= m_width && height <= m_height)
        return;
    m_width = std::max(m_width, width);
    m_height = std::max(m_height, height);
    m_image = QImage(m_width, m_height, QImage::Format_RGB32);
    if (m_image.isNull()) {
        m_width = 0;
        m_height = 0;
    }
}

}  // namespace vnPrint
