/*
 * Turns a cursor handle into a QCursor. Standard cursors are matched by id in a fixed table;
 * others are built from the program's cursor resource, pixel by pixel, and cached by id. A null
 * handle, an unknown id or an empty image ends in the plain arrow.
 */
#include "platform/qt/QtCursors.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <map>

#include "platform/gdi/Resources.h"
#include "platform/window/Cursor.h"

namespace {

struct Shape {
    UINT id;
    Qt::CursorShape shape;
};

constexpr Shape kShapes[] = {
    {32512, Qt::ArrowCursor},   {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},   {32516, Qt::UpArrowCursor},   {32640, Qt::SizeAllCursor},
    {32641, Qt::ArrowCursor},   {32642, Qt::SizeFDiagCursor}, {32643, Qt::SizeBDiagCursor},
    {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},   {32646, Qt::SizeAllCursor},
    {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor}, {32650, Qt::BusyCursor},
    {32651, Qt::WhatsThisCursor},
};

QCursor FromResource(UINT id)
{
    // Holds only cursors that were really built. The arrow given for a missing resource isn't
    // stored, so that id is looked up again next time.
    static std::map<UINT, QCursor> cache;
    auto it = cache.find(id);
    if (it != cache.end())
        return it->second;
    const CCursorResource* res = FindCursorResource(id);
    if (!res || res->image.IsEmpty())
        return QCursor(Qt::ArrowCursor);
    const int w = res->image.Width();
    const int h = res->image.Height();
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = res->image.Pixel(x, y);
            // White in the mask lets the screen show through.
            const bool clear = !res->mask.IsEmpty() && res->mask.Pixel(x, y) == RGB(255, 255, 255);
            // COLORREF keeps red in the low byte, QImage's ARGB32 keeps it above green and blue:
            // RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000. A clear pixel is 0, with no
            // alpha.
            image.setPixel(x, y, clear ? 0u : (0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)));
        }
    }
    QCursor cursor(QPixmap::fromImage(image), res->hotspot.x, res->hotspot.y);
    cache.emplace(id, cursor);
    return cursor;
}

}  // namespace

QCursor QtCursorOf(HCURSOR cursor)
{
    if (!cursor)
        return QCursor(Qt::ArrowCursor);
    const UINT id = GetCursorId(cursor);
    if (IsStandardCursor(cursor)) {
        for (const Shape& s : kShapes) {
            if (s.id == id)
                return QCursor(s.shape);
        }
        return QCursor(Qt::ArrowCursor);
    }
    return FromResource(id);
}
