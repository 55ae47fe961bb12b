#include "interview/EFilePageCommands.h"

#include "interview/TaxView.h"

void CancelPiggybackFiling(CTaxView&) {}
void ContinueStateEFile(CTaxView&) {}
void OpenUploadPage(CTaxView&) {}
void CreateAndSubmitEFile(CTaxView&) {}
void CreateEFileForLater(CTaxView&) {}
void ChooseCaliforniaStandAlone(CTaxView&) {}
void CheckEFileQualifies(CTaxView&) {}
void CheckEFileStates(CTaxView&) {}
void RecordStateEFileKind(CTaxView&) {}
void AgreeSelfSelectPin(CTaxView&) {}
void ChooseSelfSelectPin(CTaxView&) {}
