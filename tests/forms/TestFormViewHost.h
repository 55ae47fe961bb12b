// A stand-in for the shell's forms view: records what it was asked to show
// and answers the current location it is given.
#pragma once

#include <vector>

#include "app/OpenFormView.h"

class CTestFormViewHost : public IFormViewHost {
public:
    struct Shown {
        FormAddress address;
        int historyIndex = 0;
    };

    const FormAddress* GetLocation() override { return location.module ? &location : nullptr; }
    BOOL CreateFormView() override
    {
        ++created;
        return canCreate ? TRUE : FALSE;
    }
    void ShowFormView(const FormAddress& address, int historyIndex) override
    {
        shown.push_back({address, historyIndex});
    }

    FormAddress location;
    bool canCreate = true;
    int created = 0;  // times the top view was replaced
    std::vector<Shown> shown;
};
