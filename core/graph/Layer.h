#pragma once

#include <memory>

class CBitmap;
class CDC;

namespace vngGraph {

// An off-screen surface: a memory DC and a bitmap that only ever grows, so that finished pictures
// are kept between paints and composed without reallocating on every resize.
//
// Users select the bitmap into the DC for the time of their drawing and select the previous one
// back afterwards, also when drawing throws:
//     ScopedSelectObject<CBitmap*> select(*layer.GetDC(), layer.GetBitmap());
class Layer {
public:
    Layer();
    virtual ~Layer();

    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Makes the memory DC (compatible with reference, which may be null) when there is none. When
    // the asked width or height exceeds the present one, the bitmap is deleted and each size
    // becomes the larger of the present and the asked one; when there is no bitmap, one of the
    // present size is made. The contents of a new bitmap are undefined. A failed creation (a
    // size beyond what a bitmap can have) leaves the layer without a bitmap and forgets the size,
    // so that the next Prepare with a size that fits makes one again.
    void Prepare(const CDC* reference, int width, int height);

    // Null until the first Prepare.
    CDC* GetDC() const { return m_dc.get(); }
    // Null until a Prepare made one.
    CBitmap* GetBitmap() const { return m_bitmap.get(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    std::unique_ptr<CDC> m_dc;
    std::unique_ptr<CBitmap> m_bitmap;
    int m_width = 0;
    int m_height = 0;
};

} // namespace vngGraph
