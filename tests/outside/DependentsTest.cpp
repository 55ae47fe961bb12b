// The dependents of line 6c, one USWDepend copy each, give Form 1040 its
// three counts of line 6c and the children of the child tax credit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/outside/FederalReturnFixture.h"

namespace {

struct Dependent {
    int relationship;  // the entry of the list: 0 son ... 5 parent ... 9 household member
    int32_t months;
    bool credit;
};

class Dependents : public FederalReturn {
protected:
    void AddDependent(const Dependent& d)
    {
        CTaxFormCopy* copy = Add("USWDepend");
        ASSERT_NE(copy, nullptr);
        EnterText(m, copy, "Name", "A Dependent");
        CTaxField* relationship = FieldOf(m, copy, "Relationship");
        ASSERT_NE(relationship, nullptr);
        relationship->SetListSelection(d.relationship);
        relationship->SetFlags(0x120000, 1);
        relationship->Changed();
        CTaxField* months = FieldOf(m, copy, "Months");
        ASSERT_NE(months, nullptr);
        months->SetInteger(d.months);
        months->SetFlags(0x120000, 1);
        months->Changed();
        EnterCheck(m, copy, "CTC", d.credit);
    }
    int32_t Count(const char* name) { return FieldOf(m, f1040, name)->GetInteger(); }
};

// A joint return with wages of $60,000 and the dependents of each row. The
// exemptions of line 38 are $2,900 each (AGI far below $199,450), the
// credit of line 48 $600 a child (AGI below $110,000; the tax left after
// line 47 is far more than the credit: 60,000 - 7,600 - 6 x 2,900 = 35,000,
// tax 5,254, less the 600 of line 47).
TEST_F(Dependents, LineSixCCountsTheDependentsEntered)
{
    struct Row {
        const char* what;
        std::vector<Dependent> dependents;
        int32_t lived, notLived, other, kids;
    };
    const Row rows[] = {
        {"two children at home", {{0, 12, true}, {1, 12, true}}, 2, 0, 0, 2},
        // A son who lived with his other parent after a divorce: 3 months.
        {"a child mostly away, and a mother", {{0, 12, true}, {0, 3, true}, {5, 12, false}}, 1, 1, 1, 2},
        // Exactly half the year is not more than half.
        {"six months", {{2, 6, false}, {3, 7, true}}, 1, 1, 0, 1},
        {"a grandchild and a household member", {{4, 12, true}, {9, 12, false}}, 1, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StartOver();
        Status("MarriedJoint");
        AddW2(Usd(60000), 0);
        for (const Dependent& d : r.dependents)
            AddDependent(d);
        EXPECT_EQ(Count("L6cLived"), r.lived);
        EXPECT_EQ(Count("L6cNotLived"), r.notLived);
        EXPECT_EQ(Count("L6cOther"), r.other);
        EXPECT_EQ(Count("CTCKids"), r.kids);
        const int32_t exemptions = 2 + r.lived + r.notLived + r.other;
        EXPECT_EQ(Count("L6d"), exemptions);
        EXPECT_EQ(Line("L38"), Usd(2900) * exemptions);
        EXPECT_EQ(Line("L48"), Usd(600) * r.kids);
    }
}

// Without a dependent form the counts stay as the user entered them on
// Form 1040; the first dependent entered replaces them.
TEST_F(Dependents, CountsEnteredOnTheFormStandUntilADependentIsEntered)
{
    Status("Single");
    CTaxField* lived = FieldOf(m, f1040, "L6cLived");
    lived->SetInteger(2);
    lived->SetFlags(0x120000, 1);
    lived->Changed();
    EXPECT_EQ(Count("L6cLived"), 2);
    EXPECT_EQ(Count("L6d"), 3);
    AddDependent({1, 12, true});
    EXPECT_EQ(Count("L6cLived"), 1);
    EXPECT_EQ(Count("L6d"), 2);
}

}  // namespace
