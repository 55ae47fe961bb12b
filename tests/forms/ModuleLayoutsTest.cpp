// The layouts the modules' data files hold: each is a whole stream that
// starts with its header, and every field record names a field of its form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "forms/LayoutBinding.h"
#include "forms/LayoutStream.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ProgramModules.h"

namespace {

// Loads the federal and CA modules from a scratch program folder and walks the layout of each form
// that has one. SetUp must link the module files and switch the state on before the module list is
// started; TearDown empties the list before the folder is reset. The test binds each layout
// without a form copy, collects the field names left without an id, and skips when there was no
// layout to read.
class ModuleLayouts : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder();
        if (!LinkProgramModules(m_folder))
            GTEST_SKIP() << "the modules are not built";
        theProfile().DeleteSection(STATE_MODULES_SECTION);
        ASSERT_TRUE(theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1"));
        ASSERT_TRUE(theModuleList.Init());
        // The federal module plus the one state switched on above.
        ASSERT_EQ(theModuleList.GetCount(), 2);
    }
    void TearDown() override
    {
        theModuleList.RemoveAll();
        SetProgramFolderForTests("");
    }
    CString m_folder;
};

TEST_F(ModuleLayouts, EveryLayoutIsWholeAndNamesFieldsOfItsForm)
{
    int layouts = 0;
    // Modules and forms are both numbered from 1.
    for (int m = 1; m <= theModuleList.GetCount(); ++m) {
        CTaxModule* module = theModuleList.GetModule(m);
        CFormManager* manager = module->GetFormManager();
        for (uint16_t formId = 1; formId <= manager->GetFormCount(); ++formId) {
            CString name;
            module->GetFormName(name, formId);
            std::vector<BYTE> bytes;
            // A form without a layout record is no fault and is passed over.
            if (module->GetDataFile().GetRecordLength(name) == 0 || !module->GetDataFile().ReadRecord(name, bytes))
                continue;
            SCOPED_TRACE(name.c_str());
            ++layouts;
            const LayoutStream stream(bytes);
            ASSERT_TRUE(stream.Header());
            size_t end = 0;
            std::vector<std::string> unknown;
            const LayoutBinding binding(stream, manager, formId, nullptr);
            stream.Walk([&](const LayoutRecord& r) {
                // After the walk this is the end of the last whole record; damage would leave it
                // short of the size.
                end = r.Offset() + r.Size();
                if (r.IsField() && !r.IsExit() && binding.FieldIdAt(r.Offset()) == 0)
                    unknown.push_back(r.Field()->name);
            });
            EXPECT_EQ(end, bytes.size());
            EXPECT_EQ(unknown, std::vector<std::string>{});
            EXPECT_FALSE(binding.Failed());
        }
    }
    if (layouts == 0)
        GTEST_SKIP() << "the data files hold no layouts";
}

}  // namespace
