// Reads a face's metrics tables (platform/gdi/DesignAdvances): the hhea,
// maxp and hmtx tables of the system's font files, here of any length.
#include <cstdint>
#include <string>

#include <QByteArray>

#include "platform/gdi/DesignAdvances.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzBytes in(data, size);
    const int upem = in.Range(-4, 20000);
    const std::string hhea = in.Text();
    const std::string maxp = in.Text();
    const std::string_view hmtx = in.Rest();
    const DesignAdvances advances(QByteArray(hhea.data(), static_cast<qsizetype>(hhea.size())),
                                  QByteArray(hmtx.data(), static_cast<qsizetype>(hmtx.size())),
                                  QByteArray(maxp.data(), static_cast<qsizetype>(maxp.size())), upem);
    for (const uint32_t glyph : {0u, 1u, 255u, 65535u, 65536u, 0xFFFFFFFFu})
        for (const int ppem : {1, 13, 4000}) {
            const double advance = advances.At(glyph, ppem);
            FUZZ_CHECK(advance >= 0);
            FUZZ_CHECK(!advances.IsEmpty() || advance == 0);
        }
    return 0;
}
