// Program Help as the print dialogs reach it: the help books live above
// this layer, so the shell installs the implementation (platform/base/
// Service.h). Without one, Help shows nothing.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Service.h"

class IProgramHelp {
public:
    virtual ~IProgramHelp() = default;
    // The topic the next ShowProgramHelp opens.
    virtual void SetProgramHelpTopic(const CString& /*topic*/) {}
    virtual void ShowProgramHelp() {}
};
