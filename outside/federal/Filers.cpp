/*
 * Reads the filing status and the filers' names off a Form 1040 copy. The status boxes become a
 * number from 1 to 5, and the other functions build on it: the joint test decides whose a document
 * is and whether two names are combined. Nothing is kept between calls, so each answer follows the
 * boxes as they stand.
 */
#include "outside/federal/Filers.h"

#include <algorithm>
#include <array>

#include "outside/federal/Entries.h"
#include "outside/formkit/Text.h"

using formkit::FormCopy;

namespace federal {

namespace {

// The order is the numbering of Status: index plus one is cast straight to the enum, so moving a
// name changes the status it stands for.
constexpr std::array<const char*, 5> STATUS_FIELDS = {"Single", "MarriedJoint", "MarriedSeparate",
                                                      "HeadOfHousehold", "Widow"};

}  // namespace

int ChosenStatus(const FormCopy* f1040)
{
    if (!f1040)
        return 0;
    // Should several boxes be on, the first in the list wins: MarriedJoint with Widow gives 2.
    for (size_t i = 0; i < STATUS_FIELDS.size(); ++i) {
        if (f1040->On(STATUS_FIELDS[i]))
            return static_cast<int>(i + 1);
    }
    return 0;
}

Status StatusOf(const FormCopy* f1040)
{
    const int chosen = ChosenStatus(f1040);
    return chosen ? static_cast<Status>(chosen) : Status::Single;
}

bool Joint(const FormCopy* f1040) { return StatusOf(f1040) == Status::Joint; }

// The copy is used unchecked and must not be null; a null f1040 counts as single, hence not joint.
bool OfSpouse(const FormCopy* copy, const FormCopy* f1040) { return copy->On("Spouse") && Joint(f1040); }

std::string FullName(const FormCopy* f, bool spouse)
{
    if (!f)
        return std::string();
    std::string name = Trim(f->Text(spouse ? "SpFName" : "FName"));
    const std::string initial = Trim(f->Text(spouse ? "SpMInit" : "MInit"));
    if (!initial.empty())
        name += (name.empty() ? "" : " ") + initial;
    const std::string last = Trim(f->Text(spouse ? "SpLName" : "LName"));
    if (!last.empty())
        name += (name.empty() ? "" : " ") + last;
    return name;
}

std::string CombinedNames(const FormCopy* f)
{
    if (!f)
        return std::string();
    const std::string tp = FullName(f, false);
    if (!Joint(f))
        return tp;
    const std::string sp = FullName(f, true);
    if (sp.empty())
        return tp;
    const std::string tpLast = Trim(f->Text("LName"));
    const std::string spLast = Trim(f->Text("SpLName"));
    // John Smith and Mary Smith become "John and Mary Smith". Two empty last names do not count as
    // a shared one.
    if (!tpLast.empty() && formkit::EqualNoCase(tpLast, spLast)) {
        std::string first = Trim(f->Text("FName"));
        const std::string initial = Trim(f->Text("MInit"));
        if (!initial.empty())
            first += " " + initial;
        return first + " and " + sp;
    }
    return tp + " and " + sp;
}

const char* StatusName(int status)
{
    static const char* const names[] = {"", "Single", "Married filing jointly", "Married filing separately",
                                        "Head of household", "Qualifying widow(er)"};
    return names[std::clamp(status, 0, 5)];
}

}  // namespace federal
