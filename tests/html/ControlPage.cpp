/*
 * Gives page tests a host that writes down what the page's controls send and the pictures those
 * controls draw with. The message map routes each WM_TAX_ message to a handler, and the recording
 * handlers append one line to heard, so a test compares strings in order of arrival.
 * RegisterControlBitmaps paints the pictures in memory, encodes them as 24-bit BMP and registers
 * them as bitmap resources; it has to run before a page with such controls is loaded.
 */
#include "tests/html/ControlPage.h"

#include <iterator>
#include <vector>

#include "platform/gdi/BmpDecode.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/gdi/Resources.h"

BEGIN_MESSAGE_MAP(ControlHost, CWnd)
    ON_MESSAGE(WM_TAX_GETFIELDMAXLEN, OnGetFieldMaxLen)
    ON_MESSAGE(WM_TAX_FIELDFOCUS, OnFieldFocus)
    ON_MESSAGE(WM_TAX_FIELDCHANGED, OnFieldChanged)
    ON_MESSAGE(WM_TAX_GOTOFORM, OnGotoForm)
    ON_MESSAGE(WM_TAX_PAGECOMMAND, OnPageCommand)
END_MESSAGE_MAP()

const CRuntimeClass* ControlHost::GetRuntimeClass() const
{
    // Static because its address is returned and must stay valid after the call.
    static const CRuntimeClass view = {"CTaxView", nullptr, CWnd::GetThisClass()};
    return interviewView ? &view : CWnd::GetRuntimeClass();
}

LRESULT ControlHost::OnGotoForm(WPARAM wParam, LPARAM request)
{
    // The request is read through the sender's pointer and copied into text here; nothing keeps
    // the pointer after the return.
    const auto* r = reinterpret_cast<const InterviewPage*>(request);
    const FormAddress& a = r->m_address;
    heard.push_back("goto " + std::to_string(wParam) + " " + std::to_string(a.module) + " " + std::to_string(a.form) +
                    " " + std::to_string(a.copy) + " " + r->m_strScript.c_str() + "|" + r->m_strName.c_str());
    return 1;
}

LRESULT ControlHost::OnPageCommand(WPARAM name, LPARAM script)
{
    heard.push_back(std::string("command ") + reinterpret_cast<const char*>(name) + " " +
                    reinterpret_cast<const char*>(script));
    return 0;
}

namespace {

std::vector<BYTE> Strip(int width, int height)
{
    CImageBuffer image(width, height);
    image.Fill(RGB(128, 128, 128));
    return EncodeBmp(image, 24);
}

// A 16 by 15 tree picture on white: a folder (a tab over a body) or a page.
std::vector<BYTE> TreePicture(bool folder, COLORREF fill)
{
    CImageBuffer image(16, 15);
    image.Fill(RGB(255, 255, 255));
    const COLORREF edge = RGB(64, 64, 64);
    // Right and bottom are exclusive: the folder body is 14 by 9 pixels, the page 10 by 13.
    const CRect body = folder ? CRect(1, 4, 15, 13) : CRect(3, 1, 13, 14);
    image.FillRect(body, edge);
    // Inset by one pixel on each side, which leaves the edge colour as a border.
    image.FillRect(CRect(body.left + 1, body.top + 1, body.right - 1, body.bottom - 1), fill);
    if (folder)
        image.FillRect(CRect(1, 2, 7, 4), edge);
    return EncodeBmp(image, 24);
}

}  // namespace

void RegisterControlBitmaps()
{
    // The radio strip holds two 15 x 15 images, the box strip four, a push
    // button's strip two of 60 x 20.
    static const std::vector<BYTE> radio = Strip(15, 30);
    static const std::vector<BYTE> box = Strip(15, 60);
    static const std::vector<BYTE> push = Strip(60, 40);
    // The copy list's closed and open folders, grey and white pages.
    static const std::vector<BYTE> folder = TreePicture(true, RGB(230, 190, 60));
    static const std::vector<BYTE> openFolder = TreePicture(true, RGB(250, 220, 120));
    static const std::vector<BYTE> copyPage = TreePicture(false, RGB(192, 192, 192));
    // One step of blue below the background's white, so the two colours stay distinct.
    static const std::vector<BYTE> newPage = TreePicture(false, RGB(255, 255, 254));
    // The entries point into the vectors above, so those are static too. An entry has either a
    // name or a nonzero number.
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 0, "IDB_TAXRADIO", radio.data(), radio.size(), 0, 0},
        {ResourceEntry::Bitmap, 475, nullptr, box.data(), box.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "IDB_PAGEBUTTON", push.data(), push.size(), 0, 0},
        {ResourceEntry::Bitmap, 149, nullptr, folder.data(), folder.size(), 0, 0},
        {ResourceEntry::Bitmap, 148, nullptr, openFolder.data(), openFolder.size(), 0, 0},
        {ResourceEntry::Bitmap, 153, nullptr, copyPage.data(), copyPage.size(), 0, 0},
        {ResourceEntry::Bitmap, 147, nullptr, newPage.data(), newPage.size(), 0, 0},
    };
    // A local static is initialised on the first call alone, so later calls register nothing
    // again; the comma gives the bool its value.
    static const bool once = (RegisterResources(table, std::size(table)), true);
    (void)once;
}
