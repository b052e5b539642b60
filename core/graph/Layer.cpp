/*
 * Creates the memory DC once, compatible with the reference, and grows the bitmap on demand. The
 * layer keeps the largest width and height asked so far, so a later, smaller Prepare reuses the
 * existing bitmap.
 */
#include "core/graph/Layer.h"

#include "platform/draw/CDC.h"
#include "platform/draw/GdiObjects.h"

#include <algorithm>

namespace vngGraph {

Layer::Layer() = default;

Layer::~Layer()
{
    // The DC goes first: it must not keep drawing into the bitmap.
    m_dc.reset();
    m_bitmap.reset();
}

void Layer::Prepare(const CDC* reference, int width, int height)
{
    if (!m_dc) {
        m_dc = std::make_unique<CDC>();
        m_dc->CreateCompatibleDC(reference);
    }
    if (width > m_width || height > m_height) {
        // The old bitmap is deselected before it is deleted, so the DC never holds a deleted
        // bitmap.
        if (m_bitmap && m_dc->GetSelectedBitmap() == m_bitmap.get())
            m_dc->SelectObject(static_cast<CBitmap*>(nullptr));
        m_bitmap.reset();
        m_width = std::max(m_width, width);
        m_height = std::max(m_height, height);
    }
    if (!m_bitmap) {
        auto bitmap = std::make_unique<CBitmap>();
        if (bitmap->CreateCompatibleBitmap(reference, m_width, m_height)) {
            m_bitmap = std::move(bitmap);
        } else {
            // With the size back at zero, any later positive size triggers creation again.
            m_width = 0;
            m_height = 0;
        }
    }
}

} // namespace vngGraph
