// A new federal return in the federal module loaded from FEDCALC.so and
// FEDPRINT.so, with the entries a preparer makes on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/outside/ModuleLibrary.h"
#include "tests/outside/ModuleTestHelpers.h"

// Builds federal returns for the tests: SetUp loads the module and starts a return, then the
// helpers enter forms and read calculated fields back, with every amount in cents. They all work
// through m, and most through f1040, which is looked up again after each NewReturn.
constexpr int64_t Usd(int64_t dollars) { return dollars * 100; }

class FederalReturn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fed.Load("FED", &host));
        host.federal = fed.forms;
        m = fed.forms;
        ASSERT_TRUE(m->NewReturn());
        f1040 = CopyOf(m, "USF1040");
        ASSERT_NE(f1040, nullptr);
    }

    // Starts over with a new return, for each row of a table of returns.
    void StartOver()
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m->NewReturn());
        f1040 = CopyOf(m, "USF1040");
        ASSERT_NE(f1040, nullptr);
    }

    int64_t Line(const char* name) { return FieldOf(m, f1040, name)->GetMoney(); }
    int64_t MoneyOf(CTaxFormCopy* copy, const char* name, int index = 0)
    {
        CTaxField* f = FieldOf(m, copy, name, index);
        // -1 tells a missing field from one that holds zero.
        return f ? f->GetMoney() : -1;
    }
    void Status(const char* field) { EnterCheck(m, f1040, field, true); }
    CTaxFormCopy* AddW2(int64_t wages, int64_t withheld, bool spouse = false)
    {
        CTaxFormCopy* w2 = m->AddFormCopy(m->GetFormId("USFW2"), 1);
        EnterText(m, w2, "EmployerName", spouse ? "Spouse Employer" : "Employer");
        if (spouse)
            EnterCheck(m, w2, "Spouse", true);
        EnterMoney(m, w2, "Wages", wages);
        EnterMoney(m, w2, "SSWages", wages);
        // Multiplies before dividing, since 62 / 1000 alone is 0 in integers: $35,000 gives
        // 3,500,000 * 62 / 1000 = 217,000 cents, or $2,170.
        EnterMoney(m, w2, "SSTax", wages * 62 / 1000);
        EnterMoney(m, w2, "FedWithheld", withheld);
        return w2;
    }
    CTaxFormCopy* Add(const char* form, CTaxFormCopy* parent = nullptr)
    {
        CTaxFormCopy* copy = m->AddFormCopy(m->GetFormId(form), 1);
        if (copy && parent)
            copy->SetParentCopy(parent);
        return copy;
    }

    // Declared before fed, which receives its address, so it is destroyed after it.
    TestHost host;
    ModuleLibrary fed;
    CFormManager* m = nullptr;
    CTaxFormCopy* f1040 = nullptr;
};
