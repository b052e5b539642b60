#pragma once

// A memory DC over a small bitmap for the drawer tests, with helpers that read back what was
// painted.

#include "core/graph/Subject.h"
#include "platform/draw/CDC.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class DrawerCanvas {
public:
    static constexpr COLORREF Background = 0xFFFFFF;

    DrawerCanvas(int width, int height) : m_width(width), m_height(height)
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(nullptr, width, height);
        m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(RECT{0, 0, width, height}, Background);
    }
    ~DrawerCanvas() { m_dc.SelectObject(static_cast<CBitmap*>(nullptr)); }

    CDC* dc() { return &m_dc; }
    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }
    bool Painted(int x, int y) const { return Pixel(x, y) != Background; }

    // The bounding box (half-open) of every pixel that differs from the background; empty when
    // nothing was painted.
    RECT PaintedBox() const
    {
        RECT box{m_width, m_height, 0, 0};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (Painted(x, y)) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return IsRectEmpty(box) ? RECT{} : box;
    }

    // The number of pixels whose colour differs from those of a canvas of the same size.
    int DifferingPixels(const DrawerCanvas& other) const
    {
        int count = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                count += Pixel(x, y) != other.Pixel(x, y);
        return count;
    }

    // Every pixel of r has the colour.
    bool Filled(const RECT& r, COLORREF color) const
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Pixel(x, y) != color)
                    return false;
        return true;
    }

private:
    int m_width;
    int m_height;
    CBitmap m_bitmap; // outlives the DC that draws into it
    CDC m_dc;
};

// Records every Update it receives.
class RecordingObserver : public vngGraph::Observer {
public:
    void Update(vngGraph::Sender* sender, std::uint32_t flags) override
    {
        senders.push_back(sender);
        this->flags.push_back(flags);
    }
    void Clear()
    {
        senders.clear();
        flags.clear();
    }

    std::vector<vngGraph::Sender*> senders;
    std::vector<std::uint32_t> flags;
};
