// What the entries of the state menus open: a module's filing
// instructions or e-file check list in the report dialog, its paper-filing
// pages, and the federal page of state e-file options.
#pragma once

#include "app/StateCommands.h"

class CTaxApp;

class CStateMenuActions final : public IStateMenuActions {
public:
    // The n-th module in the return, federal 1; nothing when there is none.
    void ShowStateInstructions(int module) override;
    void ShowReport(const FormAddress& address, int mode) override;
    void GoToStatePaperFiling(int module) override;
    // Turns the automatic save off for the rest of the run (the stored
    // preference stays) and sets the federal "StateEf" before the page.
    void GoToStateEFileOptions() override;
};

IStateMenuActions& AppStateMenuActions();
