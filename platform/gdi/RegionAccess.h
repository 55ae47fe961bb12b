// Inside the drawing layer only: a region's Qt form.
#pragma once

#include <QRegion>

#include "platform/gdi/GdiObjects.h"

// Reaches the QRegion inside a CRgn's store. Of gives it in place; Set assigns a new value and
// marks the region created.
struct RegionAccess {
    static QRegion& Of(CRgn& r) { return *reinterpret_cast<QRegion*>(r.m_store); }
    static const QRegion& Of(const CRgn& r) { return *reinterpret_cast<const QRegion*>(r.m_store); }
    static void Set(CRgn& r, const QRegion& q)
    {
        Of(r) = q;
        r.MarkCreated();
    }
};

inline int RegionKind(const QRegion& q)
{
    // Tested first, as zero rectangles would otherwise count as complex.
    if (q.isEmpty())
        return NULLREGION;
    return q.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
