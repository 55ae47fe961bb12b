// Shared pieces of the print tests: a program folder of fake modules (and,
// where asked, fake or built print components), a headless window layer
// with the fixed-metric font, and a clean "Print" profile section and
// PrintOptions around each test.
#pragma once

#include <gtest/gtest.h>

#include "core/TaxModuleList.h"
#include "output/PrintOptions.h"
#include "output/TaxPrintDialog.h"
#include "platform/base/Settings.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/TestInput.h"
#include "tests/support/FakeModules.h"

class TaxPrintTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        SetTestFontMetrics(true);
        theProfile().DeleteSection(PRINT_SECTION);
        PrintOptions = CPrintOptions{};
    }
    void TearDown() override
    {
        PrintOptions = CPrintOptions{};
        theProfile().DeleteSection(PRINT_SECTION);
        SetTestFontMetrics(false);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    // The federal module, and California in the return when asked.
    void LoadReturn(bool withState)
    {
        if (withState) {
            ListStates({"CA"});
            Install("CA");
        }
        InitFederal();
        ASSERT_TRUE(theModuleList.NewReturn());
        if (withState) {
            ASSERT_EQ(theModuleList.GetCount(), 2);
            theModuleList.GetModule(2)->SetInReturn(TRUE);
        }
        ASSERT_EQ(theModuleList.CountInReturn(), withState ? 2 : 1);
    }
};
