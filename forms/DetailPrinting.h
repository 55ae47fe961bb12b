// What the supporting-details dialog needs of printing, which lies above
// the tax forms: printing one field's details with a print dialog and job of
// their own. Printing installs its implementation at start-up; until it
// does, nothing is printed.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/Service.h"

class CTaxField;

class IDetailPrinting {
public:
    virtual ~IDetailPrinting() = default;
    // rows: a list body (core/module/DetailListBody.h) of length bytes,
    // 1 + 140 for each row; both belong to the caller for the call.
    virtual void PrintDetailedInformation(CTaxField* /*field*/, const uint8_t* /*rows*/, int32_t /*length*/,
                                          const CString& /*comment*/)
    {
    }
};

inline IDetailPrinting& TheDetailPrinting() { return TheService<IDetailPrinting>(); }
