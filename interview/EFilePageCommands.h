#pragma once

class CTaxView;

// The e-file buttons of the filing step's pages. Each records the user's
// choice in the federal return and moves the interview on through the view
// as its page expects.
void CancelPiggybackFiling(CTaxView& view);     // IDC_CANCELPIGGYBACK
void ContinueStateEFile(CTaxView& view);        // IDC_STATEEFDLL
void OpenUploadPage(CTaxView& view);            // IDC_ASPUPLOAD
void CreateAndSubmitEFile(CTaxView& view);      // IDC_CREATETRANSEFFILE, IDC_CREATEEFFILE
void CreateEFileForLater(CTaxView& view);       // IDC_TRANSEFFILELATER
void ChooseCaliforniaStandAlone(CTaxView& view); // IDC_CAEF
void CheckEFileQualifies(CTaxView& view);       // IDC_EFQUALIFY
void CheckEFileStates(CTaxView& view);          // IDC_CHECKEFSTATES
void RecordStateEFileKind(CTaxView& view);      // IDC_EFOPTIONS
void AgreeSelfSelectPin(CTaxView& view);        // IDC_SSPIAGREE
void ChooseSelfSelectPin(CTaxView& view);       // IDC_SSPINYES, IDC_SSPINNO
