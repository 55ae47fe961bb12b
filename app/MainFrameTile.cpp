/*
 * Gives out the main window's tile by looking the frame up on each request, so no pointer to it is
 * kept.
 */
#include "app/MainFrameTile.h"

#include "app/MainFrame.h"
#include "app/TaxApp.h"

namespace {

class CMainFrameTile final : public IMainFrameTile {
public:
    CDIBitmap* GetTileBitmap() override
    {
        CMainFrame* frame = theApp.GetMainFrame();
        return frame ? frame->GetTileBitmap() : nullptr;
    }
};

}  // namespace

IMainFrameTile& AppMainFrameTile()
{
    static CMainFrameTile tile;
    return tile;
}
