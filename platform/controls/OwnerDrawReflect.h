// The message-map entries that give a list or combo box the owner-draw
// requests its parent passes back: WM_DRAWITEM, WM_MEASUREITEM,
// WM_COMPAREITEM and WM_DELETEITEM go to the control's own DrawItem,
// MeasureItem, CompareItem and DeleteItem.
#pragma once

#include <type_traits>

#include "platform/window/MessageMap.h"

namespace ownerdraw {

template <class T, auto F> BOOL Compare(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    static_assert(::msgmap::kFits<T, F, int(LPCOMPAREITEMSTRUCT)>, "CompareItem has the wrong signature");
    *r = (static_cast<T*>(t)->*F)(reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam));
    return TRUE;
}

template <class T, auto F> BOOL Delete(CCmdTarget* t, const CMsgCall& c, LRESULT* r)
{
    static_assert(::msgmap::kFits<T, F, void(LPDELETEITEMSTRUCT)>, "DeleteItem has the wrong signature");
    (static_cast<T*>(t)->*F)(reinterpret_cast<LPDELETEITEMSTRUCT>(c.lParam));
    *r = TRUE;
    return TRUE;
}

}  // namespace ownerdraw

#define ON_OWNERDRAW_REFLECT()                                                                         \
    ON_WM_DRAWITEM_REFLECT()                                                                           \
    ON_WM_MEASUREITEM_REFLECT()                                                                        \
    {WM_REFLECT_BASE + WM_COMPAREITEM, 0, 0, 0, &::ownerdraw::Compare<ThisClass, &ThisClass::CompareItem>}, \
    {WM_REFLECT_BASE + WM_DELETEITEM, 0, 0, 0, &::ownerdraw::Delete<ThisClass, &ThisClass::DeleteItem>},
