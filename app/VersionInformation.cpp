/*
 * Builds the version message from packed component versions and shows it in a modal dialog with an
 * OK button. The text comes from a function that depends only on its arguments; the dialog
 * function collects the versions and the update setting and passes them in.
 */
#include "app/VersionInformation.h"

#include "core/TaxModuleList.h"
#include "kit/MessageDlg.h"
#include "platform/base/Settings.h"

namespace {

// The high 16 bits are the major part and the low 16 the minor: 0x00020005 gives 2 and 5.
unsigned short Major(uint32_t version) { return static_cast<unsigned short>(version >> 16); }
unsigned short Minor(uint32_t version) { return static_cast<unsigned short>(version & 0xFFFFu); }

}  // namespace

CString VersionInformationText(const uint32_t versions[COMPONENT_VERSION_COUNT], BOOL updateRequired)
{
    // The message uses entries 0, 1, 2 and 4; a transmitter version of 0 counts as not installed.
    const uint32_t transmitter = versions[4];
    CString efile = "Not Installed";
    if (transmitter != 0) {
        efile.Format("%hu.%hu", Major(transmitter), Minor(transmitter));
        if (updateRequired)
            efile += "S";
    }
    // Both formats take the same arguments in the same order, so one Format call serves either.
    // The last part is a string because its "S" was already added above, and "Not Installed" must
    // not get one.
    const char* format = updateRequired ? "    Main Application - %hu.%huS\n"
                                          "    Federal Forms Module - %hu.%huS\n"
                                          "    Federal Printing Module - %hu.%huS\n"
                                          "    Electronic Filing Module - %s"
                                        : "    Main Application - %hu.%hu\n"
                                          "    Federal Forms Module - %hu.%hu\n"
                                          "    Federal Printing Module - %hu.%hu\n"
                                          "    Electronic Filing Module - %s";
    CString text;
    text.Format(format, Major(versions[0]), Minor(versions[0]), Major(versions[1]), Minor(versions[1]),
                Major(versions[2]), Minor(versions[2]), static_cast<const char*>(efile));
    return text;
}

void ShowVersionInformation(CWnd* owner)
{
    uint32_t versions[COMPONENT_VERSION_COUNT] = {};
    GetComponentVersions(versions, theModuleList);
    const BOOL updateRequired = theProfile().GetProfileInt("DATA", "UPDATEREQ", 0) != 0;
    CMessageDlg dlg(owner);
    dlg.SetSizeStep(0);
    dlg.SetTitle("Veltra Version Information");
    dlg.SetMessage(VersionInformationText(versions, updateRequired));
    dlg.SetButtons(MDB_OK);
    dlg.DoModal();
}
