/*
 * Passes modified marks to one program-wide handler; the installer gets the earlier one back and
 * can restore it.
 */
#include "core/ReturnModified.h"

namespace {

ReturnModifiedHandler g_handler = nullptr;

}  // namespace

ReturnModifiedHandler SetReturnModifiedHandler(ReturnModifiedHandler handler)
{
    const ReturnModifiedHandler previous = g_handler;
    g_handler = handler;
    return previous;
}

void MarkReturnModified(BOOL modified)
{
    if (g_handler)
        g_handler(modified);
}
