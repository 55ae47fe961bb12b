// The named values the program, the interview and the state modules read
// of the federal return.
#include <algorithm>
#include <string>
#include <vector>

#include "outside/federal/Entries.h"
#include "outside/federal/FederalLogic.h"
#include "outside/federal/FederalStates.h"
#include "outside/federal/FederalTax.h"
#include "outside/federal/Filers.h"
#include "outside/federal/Residence.h"
#include "outside/formkit/Manager.h"
#include "outside/formkit/Text.h"

using formkit::FormCopy;
using formkit::Manager;

namespace federal {

namespace {

// Where the return shows the kind of entry an interview topic asks about.
bool HasData(Manager& m, std::string_view name)
{
    const FormCopy* f = m.First("USF1040");
    if (!f)
        return false;
    // These comparisons are case-sensitive, which is why NamedFlag passes the spelling of the
    // field's definition and not the caller's.
    if (name == "HaveWages")
        return !m.Copies("USFW2").empty();
    if (name == "HaveInvInc")
        return !m.Copies("USF1099INT").empty() || !m.Copies("USF1099DIV").empty() || f->Money("L8a") ||
               f->Money("L9");
    if (name == "HaveBusInc")
        return !m.Copies("USFSchC").empty();
    if (name == "HaveRentInc")
        return D(f, "L17") != 0;
    if (name == "HavePensions")
        return D(f, "L15a") || D(f, "L16a");
    if (name == "HaveStRefund")
        return D(f, "L10") != 0;
    if (name == "HaveSSB")
        return D(f, "L20a") != 0;
    if (name == "HaveOthInc")
        return D(f, "L21") != 0;
    if (name == "HaveIRA")
        return D(f, "L23") != 0;
    if (name == "HaveEducation")
        return D(f, "L46") || D(f, "L24");
    if (name == "HaveOthAdj")
        return Sum(f, {"L25", "L26", "L28", "L29", "L31a"}) != 0;
    if (name == "HaveTaxes") {
        const FormCopy* a = m.First("USFSchA");
        return a && a->Money("L9") > 0;
    }
    if (name == "HaveChildCare")
        return D(f, "L44") != 0;
    if (name == "HaveChildTax")
        return f->Int("CTCKids") > 0;
    if (name == "HaveUnderPay")
        return D(f, "L71") != 0;
    return false;
}

// Ignores case, in keeping with the other names, which are compared in lower case.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && formkit::EqualNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// The return value tells whether the name is known, not whether the flag is on. On false, value is
// left untouched. Filing status and dependents come back as numbers, not as yes or no.
bool FederalLogic::NamedFlag(Manager& m, std::string_view name, int32_t& value)
{
    const FormCopy* f = m.First("USF1040");
    if (StartsWith(name, "LivesIn")) {
        const std::vector<std::string> states = ResidenceStates(m);
        // 7 is the length of "LivesIn". The rest is put in upper case because it is compared
        // exactly below: "livesinny" looks for "NY".
        const std::string rest = formkit::Upper(name.substr(7));
        if (rest == "EFSTATE" || rest == "PBEFSTATE") {
            // One matching state is enough when the filers have several.
            value = std::any_of(states.begin(), states.end(), [&](const std::string& s) {
                return rest == "EFSTATE" ? InTable(EFILE_STATES, s) : InTable(PIGGYBACK_STATES, s);
            });
            return true;
        }
        // A code outside the table is an unknown name and returns false; a listed state the filers
        // do not live in is a known name with value 0.
        if (!InTable(RESIDENCE_STATES, rest))
            return false;
        value = std::find(states.begin(), states.end(), rest) != states.end();
        return true;
    }
    if (StartsWith(name, "Have") && name.size() > 4) {
        const FormCopy* iv = m.First("USFInterview");
        const formkit::Field* field = iv ? iv->Find(name) : nullptr;
        // Without an interview copy no "Have" name is known, even if the return holds such
        // entries.
        if (!field)
            return false;
        // The interview's answer, or the return already holding such entries.
        const std::string canonical = field->Def().name;
        value = field->On() || HasData(m, canonical);
        return true;
    }
    const std::string key = formkit::Lower(name);
    if (key == "filingstatus") {
        // ChosenStatus accepts a null form, so a missing 1040 gives 0, the same as no box checked.
        value = ChosenStatus(f);
        return true;
    }
    if (key == "dependents") {
        const int64_t count = f ? int64_t{f->Int("L6cLived")} + f->Int("L6cNotLived") + f->Int("L6cOther") : 0;
        // The sum is made in 64 bits and clamped, since the flag is only 32 bits wide.
        value = static_cast<int32_t>(std::clamp<int64_t>(count, INT32_MIN, INT32_MAX));
        return true;
    }
    struct Box {
        const char* name;
        const char* field;
    };
    static const Box boxes[] = {{"tp65", "L35aTP65"},   {"tpblind", "L35aTPBlind"}, {"sp65", "L35aSP65"},
                                {"spblind", "L35aSPBlind"}, {"canbeclaimed", "CanBeClaimed"}};
    for (const Box& b : boxes) {
        if (key == b.name) {
            value = f && f->On(b.field);
            return true;
        }
    }
    if (key == "itemizing") {
        const FormCopy* a = m.First("USFSchA");
        value = f && a && f->Money("L36") == a->Money("L28") && a->Money("L28") > 0;
        return true;
    }
    if (key == "needscha") {
        int32_t itemizing = 0;
        // Asks this same function, so the two names cannot give different answers.
        NamedFlag(m, "Itemizing", itemizing);
        value = itemizing;
        return true;
    }
    if (key == "needschb") {
        const FormCopy* sb = m.First("USFSchB");
        // The limit is $400 in cents and must be exceeded: exactly $400 of interest does not call
        // for the schedule, but either "yes" box does by itself.
        value = sb && (sb->Money("L4") > 40000 || sb->Money("L6") > 40000 || sb->On("L7aYes") || sb->On("L8Yes"));
        return true;
    }
    if (key == "needschse") {
        value = f && f->Money("L53") > 0;
        return true;
    }
    return false;
}

bool FederalLogic::NamedAmount(Manager& m, std::string_view name, int64_t& value)
{
    const FormCopy* f = m.First("USF1040");
    const std::string key = formkit::Lower(name);
    // Sets the value and returns true, so that each "return line(...)" both answers and marks the
    // name as known. Without a 1040 the amount is 0.
    auto line = [&](const char* field) {
        value = f ? f->Money(field) : 0;
        return true;
    };
    if (key == "refundowe") {
        value = f ? (f->Money("L67") > 0 ? f->Money("L68a") : formkit::SatSub(0, f->Money("L70"))) : 0;
        return true;
    }
    if (key == "agi" || key == "fedagi")
        return line("L33");
    if (key == "wages")
        return line("L7");
    if (key == "taxableincome")
        return line("L39");
    if (key == "totaltax")
        return line("L58");
    if (key == "totalpayments")
        return line("L66");
    if (key == "staterefund")
        return line("L10");
    if (key == "unemployment")
        return line("L19");
    if (key == "taxablesocialsecurity")
        return line("L20b");
    if (key == "earnedincome") {
        // The same formula as in CalculateReturn and MayQualifyForEIC; a change to one needs the
        // others to follow.
        value = f ? formkit::SatSub(formkit::SatAdd(f->Money("L7"), f->Money("L12")), f->Money("L27")) : 0;
        return true;
    }
    if (key == "usinterest") {
        value = 0;
        for (FormCopy* c : m.Copies("USF1099INT"))
            value = formkit::SatAdd(value, c->Money("USInterest"));
        // Rounded once, after adding: two amounts of $10.40 make $20.80 and so $21, where rounding
        // each first would give $20.
        value = Dollars(value);
        return true;
    }
    if (key == "itemizedtotal" || key == "stateincometaxes") {
        const FormCopy* a = m.First("USFSchA");
        value = 0;
        if (a && key == "stateincometaxes")
            value = D(a, "L5");
        else if (a)
            value = formkit::SatSum({a->Money("L4"), a->Money("L9"), a->Money("L14"), a->Money("L18"), D(a, "L19"),
                                     a->Money("L26"), D(a, "L27")});
        return true;
    }
    return false;
}

bool FederalLogic::NamedText(Manager& m, std::string_view name, std::string& value)
{
    const FormCopy* f = m.First("USF1040");
    const std::string key = formkit::Lower(name);
    if (key == "combnames") {
        // A missing 1040 gives an empty name, and the call still returns true.
        value = CombinedNames(f);
        return true;
    }
    if (key == "servicecenter") {
        value = ServiceCenterOf(ResidentState(f));
        return true;
    }
    if (key == "residentstate") {
        value = ResidentState(f);
        return true;
    }
    if (key == "filingstatusname") {
        // With no status checked the number is 0, which StatusName turns into an empty text.
        value = StatusName(ChosenStatus(f));
        return true;
    }
    return false;
}

}  // namespace federal
