// Help > Version Information: major and minor in decimal without leading
// zeros, "S" on every installed part while an update is required, and a
// missing transmitter "Not Installed" either way.
#include <gtest/gtest.h>

#include <string>

#include "app/VersionInformation.h"
#include "kit/MessageDlg.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"

namespace {

// The major number fills the high 16 bits and the minor the low 16, so Version(1, 10) is
// 0x0001000A and must read "1.10", not "1.1".
constexpr uint32_t Version(uint16_t major, uint16_t minor) { return uint32_t(major) << 16 | minor; }

// A zero transmitter means it is not installed, while a zero in forms or printing is still a
// version and reads "0.0".
struct VersionCase {
    uint32_t main, forms, printing, transmitter;
    BOOL updateRequired;
    const char* text;
};

// The last row fills both 16-bit halves of the main version, so a sign extension or a bit leaking
// between them would change the text.
const VersionCase kCases[] = {
    {Version(1, 5), Version(1, 10), Version(2, 0), Version(1, 5), FALSE,
     "    Main Application - 1.5\n    Federal Forms Module - 1.10\n    Federal Printing Module - 2.0\n"
     "    Electronic Filing Module - 1.5"},
    {Version(1, 5), Version(1, 10), Version(2, 0), Version(1, 10), TRUE,
     "    Main Application - 1.5S\n    Federal Forms Module - 1.10S\n    Federal Printing Module - 2.0S\n"
     "    Electronic Filing Module - 1.10S"},
    {Version(1, 5), Version(1, 5), Version(1, 5), 0, TRUE,
     "    Main Application - 1.5S\n    Federal Forms Module - 1.5S\n    Federal Printing Module - 1.5S\n"
     "    Electronic Filing Module - Not Installed"},
    {Version(65535, 65535), 0, 0, 0, FALSE,
     "    Main Application - 65535.65535\n    Federal Forms Module - 0.0\n    Federal Printing Module - 0.0\n"
     "    Electronic Filing Module - Not Installed"},
};

TEST(VersionInformation, EachPartShowsMajorDotMinor)
{
    for (const VersionCase& c : kCases) {
        // The tax-form printer's version, read with the others, is not shown.
        const uint32_t versions[COMPONENT_VERSION_COUNT] = {c.main, c.forms, c.printing, Version(9, 9), c.transmitter};
        // The whole text is compared, so a 9.9 from the fourth slot or a shifted component order
        // fails the case.
        EXPECT_EQ(VersionInformationText(versions, c.updateRequired).str(), c.text);
    }
}

TEST(VersionInformation, ShowsInTheStyledBoxWithItsTitle)
{
    CTestInput::Begin();
    theProfile().WriteProfileInt("DATA", "UPDATEREQ", 1);
    std::string title, message;
    // The step has to be in place before the box opens: it runs while ShowVersionInformation
    // waits, and its EndDialog lets that call return.
    CModalSteps steps({[&] {
        CWnd* box = CWnd::FromHandle(GetTopModalWindow());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->IsKindOf(RUNTIME_CLASS(CMessageDlg)));
        // Copied while the box still exists and compared after it has closed.
        title = box->GetWindowText().str();
        static_cast<CMessageDlg*>(box)->EndDialog(1);
    }});
    ShowVersionInformation(nullptr);
    // Removed so that the setting does not carry over into later tests.
    theProfile().DeleteValue("DATA", "UPDATEREQ");
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(title, "Veltra Version Information");
    CTestInput::Reset();
}

}  // namespace
