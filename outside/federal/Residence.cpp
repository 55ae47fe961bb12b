/*
 * Works out where the filers live from the interview and the Form 1040's address. ResidentState
 * reads the address's state, and ResidenceStates adds it to the states checked in the interview.
 * ServiceCenterOf reads no form and works on the code it is handed, which has to be in upper case
 * already.
 */
#include "outside/federal/Residence.h"

#include <algorithm>

#include "outside/federal/Entries.h"
#include "outside/federal/FederalStates.h"
#include "outside/formkit/Text.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

std::string ResidentState(const FormCopy* f1040) { return f1040 ? formkit::Upper(Trim(f1040->Text("State"))) : ""; }

std::vector<std::string> ResidenceStates(Manager& m)
{
    std::vector<std::string> states;
    const FormCopy* iv = m.First("USFInterview");
    for (std::string_view code : RESIDENCE_STATES) {
        if (iv && iv->On("LivesIn" + std::string(code)))
            states.emplace_back(code);
    }
    const std::string address = ResidentState(m.First("USF1040"));
    // The address's state goes last and only once: NY checked in the interview and NY in the
    // address give one entry.
    if (!address.empty() && std::find(states.begin(), states.end(), address) == states.end())
        states.push_back(address);
    return states;
}

std::string ServiceCenterOf(const std::string& state)
{
    static const char* const andover[] = {"CT", "DE", "DC", "ME", "MD", "MA", "NH", "NJ", "NY", "PA", "RI", "VT", "VA"};
    static const char* const cincinnati[] = {"IN", "KY", "MI", "OH", "WV"};
    static const char* const memphis[] = {"AL", "FL", "GA", "LA", "MS", "NC", "SC", "TN"};
    static const char* const austin[] = {"AR", "IL", "IA", "KS", "MN", "MO", "NE", "NM", "OK", "TX", "WI"};
    auto in = [&](const auto& table) {
        return std::any_of(std::begin(table), std::end(table), [&](const char* c) { return state == c; });
    };
    if (in(andover))
        return "ANDOVER";
    if (in(cincinnati))
        return "CINCINNATI";
    if (in(memphis))
        return "MEMPHIS";
    if (in(austin))
        return "AUSTIN";
    // The match is exact, so an empty or lower-case code is in no table and ends here.
    return "OGDEN";
}

}  // namespace federal
