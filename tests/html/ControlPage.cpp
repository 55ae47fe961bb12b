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
    static const CRuntimeClass view = {"CTaxView", nullptr, CWnd::GetThisClass()};
    return interviewView ? &view : CWnd::GetRuntimeClass();
}

LRESULT ControlHost::OnGotoForm(WPARAM wParam, LPARAM request)
{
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

}  // namespace

void RegisterControlBitmaps()
{
    // The radio strip holds two 15 x 15 images, the box strip four, a push
    // button's strip two of 60 x 20.
    static const std::vector<BYTE> radio = Strip(15, 30);
    static const std::vector<BYTE> box = Strip(15, 60);
    static const std::vector<BYTE> push = Strip(60, 40);
    static const ResourceEntry table[] = {
        {ResourceEntry::Bitmap, 0, "IDB_TAXRADIO", radio.data(), radio.size(), 0, 0},
        {ResourceEntry::Bitmap, 475, nullptr, box.data(), box.size(), 0, 0},
        {ResourceEntry::Bitmap, 0, "IDB_PAGEBUTTON", push.data(), push.size(), 0, 0},
    };
    static const bool once = (RegisterResources(table, std::size(table)), true);
    (void)once;
}
