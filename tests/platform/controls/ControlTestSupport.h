// Shared pieces of the control tests: a parent window that writes the
// notifications of its controls into a log, a fixture with a visible
// top-level parent and the fixed-metric test font, and helpers to look at
// pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/ControlClasses.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/platform/window/WindowTestSupport.h"

// Names a notification code of a control class: "EN_UPDATE", "BN_CLICKED".
std::string NotificationName(HWND control, UINT code);

class CNotifyParent : public CWnd {
public:
    // "name:id" entries in arrival order.
    std::vector<std::string> log;
    // Called for every WM_COMMAND from a control, after it is logged.
    std::function<void(UINT id, UINT code, HWND control)> onCommand;
    // Answers a WM_CTLCOLORxxx when it gives a brush.
    std::function<HBRUSH(CDC* dc, HWND control, UINT message)> onCtlColor;
    std::function<void(DRAWITEMSTRUCT*)> onDrawItem;
    std::function<void(MEASUREITEMSTRUCT*)> onMeasureItem;
    std::function<int(COMPAREITEMSTRUCT*)> onCompareItem;
    std::vector<ULONG_PTR> deletedItems;
    // Any other message: answers it when the result is not -3.
    std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)> onMessage;
    bool logIds = false;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The entries since the last call.
    std::vector<std::string> Take();
};

class ControlTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The parent (visible, at 100,100, 400 x 300) and a font of the
    // fixed-metric face: cells 14 pixels high and 7 wide.
    CNotifyParent m_parent;
    CFont m_font;
    static constexpr int kCharWidth = 7;
    static constexpr int kLineHeight = 14;

    // The parent's backing image after painting everything waiting.
    CImageBuffer& Picture();
    COLORREF PixelOf(CWnd& control, CPoint client);
};

// Saves a window's top-level image, cut to rect (screen coordinates) or
// whole, and pastes further images onto a sheet: the control gallery.
class CGallerySheet {
public:
    CGallerySheet(int width, int height);
    void Paste(const CImageBuffer& image, CRect from, CPoint to);
    void Label(CPoint at, const char* text);
    bool Save(const char* name) const;

private:
    CImageBuffer m_image;
};

// The control gallery: a dialog-coloured window with the stock dialog
// font, labelled controls laid out on it in their states, and a picture
// that collects what each control looks like at the moment it is shot
// (one window has the focus at a time, so focused and dropped states are
// shot one after another and pasted into the same picture).
class GalleryTest : public WindowTest {
protected:
    void SetUp() override;

    // A label (a static control) over a column or row of controls.
    void Label(const char* text, CRect rect);
    // Takes the whole window as it is now as the picture.
    void ShootAll();
    // Pastes the control's present look (its window rectangle grown by
    // margin) into the picture.
    void Shoot(CWnd& control, int margin = 3);
    // Pastes a top-level popup (a dropped list) at its place on the sheet.
    void ShootPopup(HWND popup);
    // Writes the picture as gallery/<name> under the test build folder.
    void Save(const char* name);

    CNotifyParent m_sheet;
    CFont* m_dialogFont = nullptr;
    CImageBuffer m_picture;
    std::vector<std::unique_ptr<CWnd>> m_labels;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 420;
};
