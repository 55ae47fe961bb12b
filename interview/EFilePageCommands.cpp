/*
 * Carries out the e-file buttons of the interview by reading and writing named flags and texts of
 * the federal module and then moving the view on with OnContinue. The two commands that make a
 * file share their first steps: the alert gate, then BuildEFile. One then uploads the file with
 * retries, the other copies it to the send folder, and both keep the outcome in EFileFTPOK. The
 * gate depends on the EFAlerted flag that the advisor's alert filter sets, so it reflects the
 * alerts found before the button was pressed.
 */
#include "interview/EFilePageCommands.h"

#include <initializer_list>

#include "core/EFileStates.h"
#include "core/FileFolders.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "interview/TaxView.h"
#include "kit/WebBrowser.h"
#include "output/EFile.h"
#include "output/EFileSend.h"
#include "output/EFileTransmit.h"
#include "output/UploadPage.h"
#include "output/UploadServers.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Clock.h"
#include "platform/base/Prompter.h"
#include "platform/window/Cursor.h"

namespace {

constexpr const char* kBuildFailedText =
    "Unable to create electronic return file.\r\n\r\nNote: In order to create and submit an electronic return "
    "file, you must have Internet Explorer 4.0, or later, installed on your computer. To resolve this issue, you "
    "may wish to download and install the latest version of Internet Explorer.";
constexpr const char* kSubmittedText =
    "The submission of the return(s) is complete. You will receive E-mail notifications over the next 24-48 "
    "hours, confirming the status of the return(s).";
constexpr const char* kRetryText = "Unable to submit e-file.\r\n\r\nWould you like to try submitting again?";
constexpr const char* kNoSendFolderText = "Unable to create Send directory.\nPlease verify you have room on your drive.";
constexpr const char* kCopiedText =
    "E-file(s) successfully created and ready to submit. To submit the e-file(s), just select the Preparer "
    "Menu, then choose Submit E-files.";
constexpr const char* kCopyFailedText = "Unable to copy electronic return file to the 'Send' directory.";

// The states whose return travels with the federal e-file, and those filed
// on their own, in the order the state e-file kind is looked for.
constexpr const char* kPiggybackStates[] = {"AL", "AZ", "CO", "MI", "MA", "KS", "SC", "OR", "GA", "IN", "IA",
                                            "KY", "LA", "MD", "MO", "NJ", "NC", "OH", "PA", "VA", "WI"};
constexpr const char* kStandAloneStates[] = {"CA", "IL", "MN", "NY"};

// The module list counts from 1, and its first place is taken as the federal return. The result
// can be null, so the helpers below test it before use.
CTaxModule* Federal() { return theModuleList.GetModule(1); }

// Without a federal module a flag reads as 0, the same as one that is not set.
int FederalFlag(const char* name)
{
    CTaxModule* federal = Federal();
    return federal ? federal->GetFlag(name) : 0;
}

CString FederalText(const char* name)
{
    // Stays empty when there is no federal module, so callers get a usable text either way.
    CString text;
    if (CTaxModule* federal = Federal())
        federal->GetText(text, name);
    return text;
}

void EmptyTexts(std::initializer_list<const char*> names)
{
    CTaxModule* federal = Federal();
    if (!federal)
        return;
    for (const char* name : names)
        SetFieldTextByName(federal, name, "");
}

// The e-file may be made unless alerts were raised and not passed over.
// A refusal is recorded for the interview's next question to answer.
BOOL PassesAlertGate(CTaxView& view)
{
    // EFByPass outweighs EFAlerted: the gate refuses when alerts were raised and no bypass is set,
    // and passes in the other three combinations.
    if (!FederalFlag("EFAlerted") || FederalFlag("EFByPass"))
        return TRUE;
    if (CTaxModule* federal = Federal())
        SetFlagByName(federal, "Otherma", TRUE);
    // The refusal itself moves the interview on. A caller must return at once on FALSE, since a
    // second OnContinue would move it twice.
    view.OnContinue();
    return FALSE;
}

struct UploadEndpoint {
    CString host, folder, account, password;
};

// Both ways of sending, the first that succeeds ending them: FTP in its
// two modes to the HTTP set's endpoint, then HTTP to the FTP set's.
BOOL SendOnce(const CString& path, const CString& fileName, const UploadEndpoint& ftpSet,
              const UploadEndpoint& httpSet)
{
    // The FTP upload takes folder and name joined by "/" as one remote path, while the HTTP upload
    // below takes them as separate arguments.
    const CString remote = httpSet.folder + "/" + fileName;
    for (const int mode : {1, 0})
        if (TransmitFtpUpload(path, remote, httpSet.host, httpSet.account, httpSet.password, mode))
            return TRUE;
    return TransmitHttpUpload(1, path, fileName, ftpSet.host, ftpSet.folder, ftpSet.account, ftpSet.password);
}

CString Today()
{
    const SYSTEMTIME now = CClock::LocalTime();
    CString date;
    // Month, day and year with leading zeros: 3 February 2002 gives "02/03/2002". The WORD fields
    // are widened to unsigned to match %u.
    date.Format("%02u/%02u/%04u", unsigned{now.wMonth}, unsigned{now.wDay}, unsigned{now.wYear});
    return date;
}

// What a copy kept for sending holds, recorded once it is there.
void RecordKeptForSending()
{
    CTaxModule* federal = Federal();
    if (!federal)
        return;
    const CString today = Today();
    SetFlagByName(federal, "SubmittedEFile", TRUE);
    // FedStateEF stands for both returns, so it sets the federal and the state marks. FedEF alone
    // sets SentFed and SentFedDate, StateEFOnly alone sets SentState and SentStateDate.
    const BOOL both = federal->GetFlag("FedStateEF");
    if (federal->GetFlag("FedEF") || both) {
        SetFlagByName(federal, "SentFed", TRUE);
        SetFieldTextByName(federal, "SentFedDate", today);
    }
    if (federal->GetFlag("StateEFOnly") || both) {
        SetFlagByName(federal, "SentState", TRUE);
        SetFieldTextByName(federal, "SentStateDate", today);
    }
}

// Both file-making commands end here. CreateEFileForLater passes TRUE once the copy is kept, so
// the flag covers a kept copy as well as a finished upload.
void RecordSent(BOOL sent)
{
    if (CTaxModule* federal = Federal())
        SetFlagByName(federal, "EFileFTPOK", sent);
}

// The table comes in as a reference to the array itself, so its length is known and the loop
// serves both state tables, whatever their sizes.
bool IsOneOf(const CString& id, const auto& table)
{
    for (const char* code : table)
        if (id == code)
            return true;
    return false;
}

}  // namespace

// Both flags are set before OnContinue, so the interview already sees the choice when it moves on.
// Without a federal module there is nowhere to record it, and the view stays where it is.
void CancelPiggybackFiling(CTaxView& view)
{
    CTaxModule* federal = Federal();
    if (!federal)
        return;
    SetFlagByName(federal, "fedef", TRUE);
    SetFlagByName(federal, "PiggyBackN", TRUE);
    view.OnContinue();
}

// Records nothing. Without a federal module the view is not moved on, unlike in the commands that
// call OnContinue unconditionally.
void ContinueStateEFile(CTaxView& view)
{
    if (Federal())
        view.OnContinue();
}

// Hands the upload to the browser: the address is made from the TPSSN text and the type code of
// the federal return, and the interview goes on without waiting for a result.
void OpenUploadPage(CTaxView& view)
{
    const CString ssn = FederalText("TPSSN");
    OpenURL(MakeUploadPageAddress(GetUploadPageAddress(), ssn, GetEFileTypeCode(Federal())));
    view.OnContinue();
}

void CreateAndSubmitEFile(CTaxView& view)
{
    CWaitCursor wait;
    if (!PassesAlertGate(view))
        return;
    const CString center = FederalText("ServiceCenter");
    UploadEndpoint ftpSet, httpSet;
    GetFtpUploadServer(center, ftpSet.host, ftpSet.folder, ftpSet.account, ftpSet.password);
    GetHttpUploadServer(center, httpSet.host, httpSet.folder, httpSet.account, httpSet.password);
    CString path;
    // A failed build is recorded as not sent and leaves without OnContinue, so the button can be
    // pressed again from the same page.
    if (!BuildEFile(path)) {
        AfxMessageBox(kBuildFailedText, MB_OK | MB_ICONEXCLAMATION);
        RecordSent(FALSE);
        return;
    }
    CString fileName;
    SplitFileTitle(path, fileName, TRUE);
    BOOL sent = FALSE;
    // Each pass runs the whole SendOnce sequence on the file already built. It ends on the first
    // success or when the user does not answer Yes.
    for (;;) {
        sent = SendOnce(path, fileName, ftpSet, httpSet);
        if (sent) {
            AfxMessageBox(kSubmittedText, MB_OK | MB_ICONINFORMATION);
            break;
        }
        // The same file again, as often as the user asks.
        if (AfxMessageBox(kRetryText, MB_YESNO | MB_ICONQUESTION) != IDYES)
            break;
    }
    // Reached after success and after the user gives up. The interview moves on in both cases, and
    // the flag tells them apart.
    RecordSent(sent);
    view.OnContinue();
}

void CreateEFileForLater(CTaxView& view)
{
    CWaitCursor wait;
    if (!PassesAlertGate(view))
        return;
    CString path;
    if (!BuildEFile(path)) {
        AfxMessageBox(kBuildFailedText, MB_OK | MB_ICONEXCLAMATION);
        RecordSent(FALSE);
        return;
    }
    // The folder has to exist before the copy is made. This failure leaves EFileFTPOK as it was,
    // while a failed build or copy sets it to FALSE.
    if (!MakeEFileSendFolder()) {
        ThePrompter().MessageBox(kNoSendFolderText, AfxGetAppTitle(), MB_OK);
        return;
    }
    if (!CopyEFileForSending(path)) {
        AfxMessageBox(kCopyFailedText, MB_OK | MB_ICONEXCLAMATION);
        RecordSent(FALSE);
        return;
    }
    // Only a copy that is there may be claimed as made for sending.
    RecordKeptForSending();
    AfxMessageBox(kCopiedText, MB_OK | MB_ICONINFORMATION);
    RecordSent(TRUE);
    view.OnContinue();
}

void ChooseCaliforniaStandAlone(CTaxView& view)
{
    if (CTaxModule* federal = Federal())
        SetFlagByName(federal, "StandAloneCA", TRUE);
    view.OnContinue();
}

// Stores whether the federal module holds a flagged field at this moment. The value is written in
// both directions, so a later check clears an earlier TRUE.
void CheckEFileQualifies(CTaxView& view)
{
    if (CTaxModule* federal = Federal())
        SetFlagByName(federal, "Overridden", federal->HasFlaggedField());
    view.OnContinue();
}

void CheckEFileStates(CTaxView& view) { view.OnContinue(); }

void RecordStateEFileKind(CTaxView& view)
{
    const BOOL stateOnly = FederalFlag("StateEFOnly");
    // The worksheet field takes a single state, so nothing is chosen when the return has several
    // e-file states or when no state e-file was asked for.
    if (!HasSeveralEFileStates(&theModuleList) && (FederalFlag("FedStateEF") || stateOnly)) {
        CString choice;
        const int count = theModuleList.GetCount();
        // The first module that is in the return and stands in either table decides. With
        // FedStateEF set, AZ gives "piggybackAZ" and NY gives "standaloneNY".
        for (int i = 1; i <= count; ++i) {
            CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(i));
            if (!module || !module->IsInReturn())
                continue;
            const CString& id = module->GetId();
            if (IsOneOf(id, kPiggybackStates)) {
                // A state-only return has no federal e-file to ride on.
                if (!stateOnly)
                    choice = CString("piggyback") + id;
                // The search ends here even when a state-only return left choice empty, and the
                // worksheet field then keeps its value. Stand-alone states are chosen for
                // state-only returns too.
                break;
            }
            if (IsOneOf(id, kStandAloneStates)) {
                choice = CString("standalone") + id;
                break;
            }
        }
        if (!choice.IsEmpty())
            SetEFileWorksheetField(&theModuleList, choice);
    }
    view.OnContinue();
}

// Clears the PIN, birth date and date fields but leaves efefopin alone, which ChooseSelfSelectPin
// clears as well.
void AgreeSelfSelectPin(CTaxView& view)
{
    EmptyTexts({"eftpsspin", "efspsspin", "eftpbdate", "efspbdate", "efdate"});
    view.OnContinue();
}

void ChooseSelfSelectPin(CTaxView& view)
{
    EmptyTexts({"efefopin", "eftpsspin", "efspsspin", "eftpbdate", "efspbdate", "efdate"});
    view.OnContinue();
}
