/*
 * Collects a field's legend flags one bit at a time, then picks the phrase by a chain of tests
 * whose first match wins.
 */
#include "app/FieldLegend.h"

#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"

namespace {

constexpr uint32_t kLegendFlags = FF_ESTIMATED | FF_CALCULATED | FF_TRANSFERRED | FF_PROTECTED | FF_OVERRIDDEN;

}  // namespace

const char* FieldLegendText(uint32_t flags)
{
    if (flags & FF_OVERRIDDEN)
        return "Overridden field";
    if (flags & FF_PROTECTED)
        return "Protected field";
    if ((flags & FF_CALCULATED) && !(flags & FF_TRANSFERRED))
        return "Calculated field";
    if (flags & FF_ESTIMATED)
        return "Estimated field";
    return "User entered field";
}

const char* FieldLegendText(CTaxField* field)
{
    uint32_t flags = 0;
    if (field) {
        // The test for a zero bit ends the loop should the mask ever include the top bit, which
        // the shift turns into 0.
        for (uint32_t bit = 1; bit && bit <= kLegendFlags; bit <<= 1) {
            if ((kLegendFlags & bit) && field->TestFlags(bit))
                flags |= bit;
        }
    }
    return FieldLegendText(flags);
}
