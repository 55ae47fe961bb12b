/*
 * Keeps a process-wide list of shared painters, at most one for an image, found by the image's
 * address. The first pass over an image adds an entry and nested passes only raise its depth. The
 * destructor that brings the depth to zero ends the surface and removes the entry.
 */
#include "platform/gdi/PaintPass.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gdi/DCImpl.h"

namespace {

// Few at a time: a pass for each top-level window being painted.
std::vector<std::unique_ptr<SharedPainter>>& Passes()
{
    // Allocated once and never destroyed, so passes ending during exit still find the list.
    static auto* passes = new std::vector<std::unique_ptr<SharedPainter>>;
    return *passes;
}

}  // namespace

SharedPainter* PassPainterFor(const CImageBuffer* image)
{
    for (const std::unique_ptr<SharedPainter>& p : Passes())
        if (p->image == image)
            return p.get();
    return nullptr;
}

void ForgetPassClipOf(const CDC::Impl* user)
{
    // clipOf is compared by address, so a stale one could match a later Impl placed at the same
    // address.
    for (const std::unique_ptr<SharedPainter>& p : Passes())
        if (p->surface.clipOf == user)
            p->surface.clipOf = nullptr;
}

CPaintPass::CPaintPass(CImageBuffer& image) : m_image(&image)
{
    if (SharedPainter* p = PassPainterFor(m_image)) {
        ++p->depth;
        return;
    }
    auto p = std::make_unique<SharedPainter>();
    p->image = m_image;
    p->depth = 1;
    Passes().push_back(std::move(p));
}

CPaintPass::~CPaintPass()
{
    auto& passes = Passes();
    auto it = std::find_if(passes.begin(), passes.end(), [&](const auto& p) { return p->image == m_image; });
    if (it == passes.end() || --(*it)->depth > 0)
        return;
    (*it)->surface.End();
    passes.erase(it);
}
