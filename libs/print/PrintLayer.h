#pragma once

// The preview's page image: a surface that only grows, so that resizing the window does not
// reallocate it when it shrinks.

#include <QImage>

namespace vnPrint {

class PrintLayer {
public:
    // Makes the image at least width x height: when either is asked larger, a new image of the larger
    // width and the larger height replaces it (contents undefined). A size the machine cannot hold
    // leaves no image and forgets the size.
    void Reserve(int width, int height);

    QImage& GetImage() { return m_image; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    QImage m_image;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace vnPrint
