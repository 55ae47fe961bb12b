/*
 * Answers system metrics from two sources: a table of constant sizes, and values worked out on
 * each call from the backend's screen and work area. GetSystemMetrics looks through the computed
 * ones first and falls back to the table. The double-click and caret times are constants in
 * milliseconds.
 */
#include "platform/window/SystemMetrics.h"

#include "platform/window/Backend.h"

namespace {

struct Metric {
    int index;
    int value;
};

// Fixed sizes of the classic look at 96 pixels per inch.
constexpr Metric kFixed[] = {
    {SM_CXVSCROLL, 16},  {SM_CYHSCROLL, 16},   {SM_CYCAPTION, 19},    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},    {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},   {SM_CXICON, 32},      {SM_CYICON, 32},       {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},   {SM_CYMENU, 19},      {SM_MOUSEPRESENT, 1},  {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},  {SM_CXMIN, 112},      {SM_CYMIN, 27},        {SM_CXSIZE, 18},
    {SM_CYSIZE, 18},     {SM_CXFRAME, 4},      {SM_CYFRAME, 4},       {SM_CXMINTRACK, 112},
    {SM_CYMINTRACK, 27}, {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},   {SM_CXICONSPACING, 75},
    {SM_CYICONSPACING, 75}, {SM_CMOUSEBUTTONS, 3}, {SM_CXEDGE, 2},    {SM_CYEDGE, 2},
    {SM_CXSMICON, 16},   {SM_CYSMICON, 16},    {SM_CYSMCAPTION, 15},  {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18}, {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 24}, {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},      {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13},  {SM_MOUSEWHEELPRESENT, 1},
    {SM_CMONITORS, 1},   {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
};

int FixedMetric(int index)
{
    for (const Metric& m : kFixed) {
        if (m.index == index)
            return m.value;
    }
    // An index in neither list ends up here, so unknown metrics read as 0.
    return 0;
}

}  // namespace

int GetSystemMetrics(int index)
{
    const CRect screen = Backend().ScreenRect();
    const CRect work = Backend().WorkArea();
    // A frame on both sides: 2 * 4 = 8 pixels.
    const int frame = 2 * FixedMetric(SM_CXFRAME);
    struct Derived {
        int index;
        int value;
    };
    // Built anew on each call, so a changed screen or work area shows at once. A screen 1024 wide
    // gives a maximum track width of 1032, and a work area 740 high leaves 740 - 19 = 721 below
    // the caption for SM_CYFULLSCREEN.
    const Derived derived[] = {
        {SM_CXSCREEN, screen.Width()},
        {SM_CYSCREEN, screen.Height()},
        {SM_CXFULLSCREEN, work.Width()},
        {SM_CYFULLSCREEN, work.Height() - FixedMetric(SM_CYCAPTION)},
        {SM_CXMAXTRACK, screen.Width() + frame},
        {SM_CYMAXTRACK, screen.Height() + frame},
        {SM_CXMAXIMIZED, work.Width() + frame},
        {SM_CYMAXIMIZED, work.Height() + frame},
        {SM_XVIRTUALSCREEN, screen.left},
        {SM_YVIRTUALSCREEN, screen.top},
        {SM_CXVIRTUALSCREEN, screen.Width()},
        {SM_CYVIRTUALSCREEN, screen.Height()},
    };
    for (const Derived& d : derived) {
        if (d.index == index)
            return d.value;
    }
    return FixedMetric(index);
}

UINT GetDoubleClickTime()
{
    return 500;
}

UINT GetCaretBlinkTime()
{
    return 530;
}

CRect GetWorkArea()
{
    return Backend().WorkArea();
}
