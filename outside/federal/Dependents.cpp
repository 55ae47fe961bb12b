#include "outside/federal/Dependents.h"

#include <string>

#include "core/module/FormFlags.h"
#include "outside/formkit/FormBuilder.h"

using formkit::FormBuilder;
using formkit::FormCopy;
using formkit::Manager;

namespace federal {

namespace {

// The relationships of a child for line 6c; the others are "other
// dependents".
bool IsChild(const std::string& relationship)
{
    for (const char* child : {"Son", "Daughter", "Stepchild", "Foster child", "Grandchild"})
        if (relationship == child)
            return true;
    return false;
}

}  // namespace

void DependentForm(formkit::ModuleDef& m)
{
    FormBuilder f(m, "USWDepend", "Dependent", "Dependent - a person claimed on line 6c");
    f.Max(20).Category(FC_WORKSHEETS).Help("Dependents").CopyName("Name");
    f.Text("Name").Carry().Ssn("SSN").Carry();
    f.List("Relationship", {{"Son", "Son"},
                            {"Daughter", "Daughter"},
                            {"Stepchild", "Stepchild"},
                            {"Foster child", "Foster child"},
                            {"Grandchild", "Grandchild"},
                            {"Parent", "Parent"},
                            {"Brother", "Brother"},
                            {"Sister", "Sister"},
                            {"Other relative", "Other relative"},
                            {"Household member", "Member of the household"}})
        .Carry();
    f.Integer("Months").IntLimits(0, 12);
    f.Check("CTC");
}

void CountDependents(Manager& m, FormCopy& f1040)
{
    const auto dependents = m.Copies("USWDepend");
    if (dependents.empty())
        return;
    int64_t lived = 0, notLived = 0, other = 0, credit = 0;
    for (const FormCopy* d : dependents) {
        // A child who lived with the filer more than half the year; one who
        // did not, most often after a divorce or separation, is counted apart.
        if (!IsChild(d->Text("Relationship")))
            ++other;
        else if (d->Int("Months") > 6)
            ++lived;
        else
            ++notLived;
        if (d->On("CTC"))
            ++credit;
    }
    f1040.Calc("L6cLived", lived);
    f1040.Calc("L6cNotLived", notLived);
    f1040.Calc("L6cOther", other);
    f1040.Calc("CTCKids", credit);
}

}  // namespace federal
