/*
 * Keeps a 32-bit image in one contiguous vector and reads, writes, fills, resizes and saves it.
 * Colours come in as COLORREF, are stored through ToPixel and go back out through FromPixel.
 * Coordinates are checked or clipped here before Row is used, because Row itself checks nothing.
 */
#include "platform/gdi/ImageBuffer.h"

#include <QImage>
#include <QSaveFile>
#include <QString>

#include <algorithm>

COLORREF CImageBuffer::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0xFFFFFFFFu;
    return FromPixel(Row(y)[x]);
}

void CImageBuffer::SetPixel(int x, int y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    Row(y)[x] = ToPixel(color);
}

void CImageBuffer::Resize(int width, int height)
{
    Resize(width, height, RGB(0, 0, 0));
}

void CImageBuffer::Resize(int width, int height, COLORREF color)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // A 5 by 0 request becomes 0 by 0, so empty images have one form and compare equal.
    if (m_width == 0 || m_height == 0)
        m_width = m_height = 0;
    // May move the storage, so pointers from Bits or Row must be fetched again afterwards.
    m_bits.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), ToPixel(color));
}

void CImageBuffer::Reserve(int width, int height)
{
    if (width > 0 && height > 0)
        m_bits.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
}

void CImageBuffer::Fill(COLORREF color)
{
    std::fill(m_bits.begin(), m_bits.end(), ToPixel(color));
}

void CImageBuffer::FillRect(const RECT& rect, COLORREF color)
{
    const int l = std::max<int>(rect.left, 0);
    const int t = std::max<int>(rect.top, 0);
    const int r = std::min<int>(rect.right, m_width);
    const int b = std::min<int>(rect.bottom, m_height);
    if (l >= r || t >= b)
        return;
    const uint32_t p = ToPixel(color);
    for (int y = t; y < b; ++y)
        std::fill(Row(y) + l, Row(y) + r, p);
}

BOOL CImageBuffer::SavePng(const CString& path) const
{
    if (IsEmpty())
        return FALSE;
    // QImage wraps these pixels without copying them, so m_bits must stay unchanged until the save
    // is done.
    const QImage image(reinterpret_cast<const uchar*>(m_bits.data()), m_width, m_height,
                       BytesPerLine(), QImage::Format_RGB32);
    QSaveFile file(QString::fromLocal8Bit(path.c_str()));
    if (!file.open(QIODevice::WriteOnly))
        return FALSE;
    // Leaving without commit makes QSaveFile drop its temporary file and keep the old one.
    if (!image.save(&file, "PNG"))
        return FALSE;
    return file.commit() ? TRUE : FALSE;
}
