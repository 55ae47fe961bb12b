// Parent and source forms of the program's own modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/ParentFormTree.h"
#include "tests/support/ModuleScene.h"

namespace {

// Compares the tree that BuildParentFormTree fills for forms of the loaded modules with expected
// outlines: a form's parents when the recreated argument is FALSE, its sources when it is TRUE.
// Outline flattens the tree so that a mismatch prints as readable lines, with a module at the left
// edge and its forms indented by two blanks. It reads two levels only, so nodes below a module's
// forms would not show.
std::vector<std::string> Outline(const std::vector<FormTreeNode>& roots)
{
    std::vector<std::string> out;
    for (const FormTreeNode& root : roots) {
        out.push_back(root.text.c_str());
        for (const FormTreeNode& child : root.children)
            out.push_back("  " + child.text.str());
    }
    return out;
}

}  // namespace

TEST(ParentFormTreeOfModules, ParentsAndSourcesOfFederalAndStateForms)
{
    CModuleScene scene;
    ASSERT_TRUE(scene.Load());
    struct Case {
        uint8_t module;
        const char* form;
        BOOL recreated;
        std::vector<std::string> outline;
    };
    const std::vector<Case> cases = {
        {FEDERAL, "USF4562", FALSE, {"Federal", "  Federal Schedule C - Profit or Loss From Business"}},
        {FEDERAL, "USF1040", FALSE, {}},
        {FEDERAL, "USFSchSE", TRUE, {"Federal", "  Federal Schedule C - Profit or Loss From Business"}},
        {CALIFORNIA, "CAW2", FALSE, {"Federal", "  Federal Form W-2 - Wage and Tax Statement"}},
        {CALIFORNIA, "CAWEstPayment", FALSE, {"California", "  California California estimated tax payments"}},
        {CALIFORNIA, "CAF540", TRUE,
         {"Federal", "  Federal Form 1040 - U.S. Individual Income Tax Return",
          "  Federal Form W-2 - Wage and Tax Statement", "California",
          "  California Schedule CA (540) - California Adjustments",
          "  California California wages and withholding of a Form W-2",
          "  California California estimated tax payments"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        FormAddress address;
        address.module = c.module;
        address.form = scene.FormId(c.module, c.form);
        std::vector<FormTreeNode> roots;
        // An empty tree is a valid answer and not a failure: USF1040 with FALSE returns TRUE and
        // no roots.
        EXPECT_TRUE(BuildParentFormTree(address, c.recreated, &roots));
        EXPECT_EQ(Outline(roots), c.outline);
    }
    // Only the module is set, to 7. The call must answer FALSE and leave the vector empty.
    FormAddress missing;
    missing.module = 7;
    std::vector<FormTreeNode> roots;
    EXPECT_FALSE(BuildParentFormTree(missing, TRUE, &roots));
    EXPECT_TRUE(roots.empty());
}
