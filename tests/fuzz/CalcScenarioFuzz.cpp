// Reads a calculator record (output/CalcScenario): only whole scenarios, a
// finite rate, a description within its width that writes back as read,
// formulas within the money range, and a schedule page that shows the
// description as text.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "output/CalcSchedule.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<CalcScenario> scenarios = DecodeCalcScenarios(data, size);
    FUZZ_CHECK(scenarios.size() == size / CALC_SCENARIO_BYTES);
    const std::vector<BYTE> written = EncodeCalcScenarios(scenarios);
    FUZZ_CHECK(written.size() == scenarios.size() * CALC_SCENARIO_BYTES);
    const std::vector<CalcScenario> again = DecodeCalcScenarios(written.data(), written.size());
    FUZZ_CHECK(again.size() == scenarios.size());

    for (size_t i = 0; i < scenarios.size(); ++i) {
        const CalcScenario& s = scenarios[i];
        FUZZ_CHECK(std::isfinite(s.rate));
        FUZZ_CHECK(s.description.GetLength() <= CALC_DESCRIPTION_MAX);
        FUZZ_CHECK(std::string(s.description).find('\0') == std::string::npos);
        FUZZ_CHECK(again[i].balance == s.balance && again[i].amount == s.amount);
        FUZZ_CHECK(again[i].rate == s.rate || (s.rate == 0 && again[i].rate == 0));
        FUZZ_CHECK(again[i].months == s.months && again[i].frequency == s.frequency);
        FUZZ_CHECK(again[i].firstDate == s.firstDate);
        FUZZ_CHECK(again[i].description == s.description);

        for (int64_t value : {CalcLoanPayment(s), CalcSavingsValue(s)})
            FUZZ_CHECK(value >= -99999999999 && value <= 99999999999);

        // Long plans make long pages; the rows of a short one are enough.
        if (s.months > 120)
            continue;
        for (int kind : {CALC_LOAN, CALC_SAVINGS}) {
            const CalcSchedulePage page = BuildCalcScheduleHtml(s, kind);
            const std::string html(page.html);
            FUZZ_CHECK(html.rfind("</TABLE></CENTER></BODY></HTML>") == html.size() - 31);
            // Where the description goes, it goes as text (the page's own
            // markup may hold the same characters elsewhere).
            if (std::string(s.description).find('<') != std::string::npos)
                FUZZ_CHECK(html.find("Schedule for " + std::string(s.description)) == std::string::npos);
        }
    }
    return 0;
}
