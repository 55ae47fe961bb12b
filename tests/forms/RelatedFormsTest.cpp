// The related-form lists over a form manager of the test's own: dependents
// deeper than the program's modules have, and internal forms among the
// sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/module/FormFlags.h"
#include "forms/ParentFormTree.h"
#include "forms/RelatedCopies.h"
#include "forms/TreePictures.h"
#include "tests/support/FakeFormManager.h"

namespace {

// A module of that name, federal or a state.
FakeModuleSetup Module(const char* name, bool federal)
{
    // Members not named here keep the defaults of FakeModuleSetup.
    return FakeModuleSetup{.reportedId = name, .reportsFederal = federal ? 1 : 0};
}

// "text" for a node, then its children indented by two blanks each.
void Outline(const FormTreeNode& node, std::vector<std::string>& out, int depth = 0)
{
    // The indent comes from the depth: a node at depth 2 gets four blanks.
    out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ') + node.text.c_str());
    for (const FormTreeNode& child : node.children)
        Outline(child, out, depth + 1);
}

// Puts several trees into one list, starting each root again at depth 0.
std::vector<std::string> Outline(const std::vector<FormTreeNode>& roots)
{
    std::vector<std::string> out;
    for (const FormTreeNode& root : roots)
        Outline(root, out);
    return out;
}

}  // namespace

// Builds root with a and b below it, a chain a, a1, a2, a3, a4, and a1b as a second dependent of
// a. The same copies are then checked as a flat list, as a tree and in the search for a shown
// copy.
TEST(RelatedCopies, DependentsAreListedDepthFirstDownToTheFourthLevel)
{
    FakeFormManager fed(Module("Federal", true));
    const uint16_t form = fed.AddForm({.title = "Form", .description = "Form"});
    FakeFormCopy* root = fed.AddCopy(form, nullptr, "root");
    FakeFormCopy* a = fed.AddCopy(form, root, "a");
    FakeFormCopy* a1 = fed.AddCopy(form, a, "a1");
    FakeFormCopy* a2 = fed.AddCopy(form, a1, "a2");
    FakeFormCopy* a3 = fed.AddCopy(form, a2, "a3");
    fed.AddCopy(form, a3, "a4");  // five levels below: not listed
    fed.AddCopy(form, root, "b");
    // Added last but listed before b, because everything under a comes before the next dependent
    // of root.
    fed.AddCopy(form, a, "a1b");

    const std::vector<RelatedCopy> related = CollectRelatedCopies(&fed, root);
    std::vector<std::string> names;
    // The level counts down from the root at 0, and the parent is an index into the same list. For
    // example, a1b stands at index 5 with level 2 and parent 1, which is a; the root has parent
    // -1.
    std::vector<int> levels, parents;
    for (const RelatedCopy& r : related) {
        names.push_back(RelatedCopyName(r.manager, r.copy).c_str());
        levels.push_back(r.level);
        parents.push_back(r.parent);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Federal Form - root", "Federal Form - a", "Federal Form - a1",
                                               "Federal Form - a2", "Federal Form - a3", "Federal Form - a1b",
                                               "Federal Form - b"}));
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 3, 4, 2, 1}));
    EXPECT_EQ(parents, (std::vector<int>{-1, 0, 1, 2, 3, 1, 0}));

    // The tree is made from the flat list alone, so a4, which the list leaves out, is missing here
    // too.
    const FormTreeNode tree = BuildRelatedCopyTree(related);
    std::vector<std::string> outline;
    Outline(tree, outline);
    EXPECT_EQ(outline, (std::vector<std::string>{"Federal Form - root", "  Federal Form - a", "    Federal Form - a1",
                                                 "      Federal Form - a2", "        Federal Form - a3",
                                                 "    Federal Form - a1b", "  Federal Form - b"}));
    // The root carries the folder pictures, while a copy below it carries the copy picture.
    EXPECT_EQ(tree.image, TREE_IMAGE_CLOSEDFOLDER);
    EXPECT_EQ(tree.selectedImage, TREE_IMAGE_HILITEFOLDER);
    EXPECT_TRUE(tree.expanded);
    // Node a starts expanded because it has dependents.
    const FormTreeNode& nodeA = tree.children[0];
    EXPECT_EQ(nodeA.image, TREE_IMAGE_COPY);
    EXPECT_TRUE(nodeA.expanded);
    EXPECT_FALSE(tree.children[1].expanded);  // b has no dependents

    // Whatever the depth, a copy that goes with the deletion and is shown
    // in a form window is found.
    EXPECT_EQ(FindShownRelatedCopy(&fed, root), nullptr);
    // This is a4, whose pointer was not kept when it was added. Dependents are counted from 1, so
    // 1 asks for the first one under a3. The cast is needed to reach the flags member of the fake.
    FakeFormCopy* deepest = static_cast<FakeFormCopy*>(fed.GetDependentCopyAt(a3, 1));
    deepest->flags |= CF_OPEN;
    // The search has to go deeper than the list: a4 is at level 5, past the last level listed, and
    // is still found.
    EXPECT_EQ(FindShownRelatedCopy(&fed, root), deepest);
}

// A cycle of two copies must end both the listing and the search.
TEST(RelatedCopies, ACopyMetAgainIsNotWalkedTwice)
{
    FakeFormManager fed(Module("Federal", true));
    const uint16_t form = fed.AddForm({.title = "Form", .description = "Form"});
    FakeFormCopy* x = fed.AddCopy(form, nullptr, "x");
    FakeFormCopy* y = fed.AddCopy(form, x, "y");
    x->parent = y;  // a form manager that reports each as the other's dependent
    // The 1000 leaves room far beyond two entries, so the list stops at two because x is met again
    // under y and not because a limit was reached.
    const std::vector<RelatedCopy> related = CollectRelatedCopies(&fed, x, 1000);
    ASSERT_EQ(related.size(), 2u);
    EXPECT_EQ(related[1].copy, y);
    // Only y is marked open, so the search has to step from x to y and still come to an end.
    y->flags |= CF_OPEN;
    EXPECT_EQ(FindShownRelatedCopy(&fed, x), y);
}

// The chain crosses modules: a federal copy has a state copy as dependent, and that one has
// another state copy under it. The last is added to the state manager alone, so the walk finds it
// only by asking that manager.
TEST(RelatedCopies, DependentsOfAnotherModuleAreAskedOfTheirOwnModule)
{
    FakeFormManager fed(Module("Federal", true));
    FakeFormManager state(Module("California", false));
    const uint16_t w2 = fed.AddForm({.title = "Form W-2", .description = ""});
    const uint16_t caw2 = state.AddForm({.title = "California W-2", .description = ""});
    FakeFormCopy* copy = fed.AddCopy(w2, nullptr, "Acme");
    FakeFormCopy* stateCopy = state.AddCopy(caw2, copy, "");
    // Tells the federal manager about the state copy, which belongs to the other manager's copies.
    fed.AddForeignDependent(copy, stateCopy);
    state.AddCopy(caw2, stateCopy, "under it");

    const std::vector<RelatedCopy> related = CollectRelatedCopies(&fed, copy);
    std::vector<std::string> names;
    for (const RelatedCopy& r : related)
        names.push_back(RelatedCopyName(r.manager, r.copy).c_str());
    // A copy with an empty name gets no dash after the form title. California appears twice
    // because the module name is put before a title that starts with the same word.
    EXPECT_EQ(names, (std::vector<std::string>{"Federal Form W-2 - Acme", "California California W-2",
                                               "California California W-2 - under it"}));
    ASSERT_EQ(related.size(), 3u);
    // Each entry carries the manager of its own copy, which RelatedCopyName needs to find the
    // right module and title.
    EXPECT_EQ(related[1].manager, &state);
    EXPECT_EQ(related[2].level, 2);
}

TEST(ParentFormTree, SourcesLeaveOutInternalFormsAndStatesListTheFederalModuleFirst)
{
    FakeFormManager fed(Module("Federal", true));
    FakeFormManager state(Module("California", false));
    const uint16_t f1040 = fed.AddForm({.title = "Form 1040", .description = "Form 1040 - Income Tax Return"});
    // Listed as a source of both the federal and the state form below, and expected in neither
    // outline because of FA_INTERNAL.
    const uint16_t books =
        fed.AddForm({.title = "Books", .description = "Internal bookkeeping", .attributes = FA_INTERNAL});
    const uint16_t w2 = fed.AddForm({.title = "Form W-2", .description = "Form W-2 - Wages"});
    // The sources are given as books, w2, f1040. The outline keeps w2 before f1040 although f1040
    // was added first, so the order is that of the list.
    const uint16_t fedForm = fed.AddForm(
        {.title = "Schedule X", .description = "Schedule X", .parents = {f1040}, .sources = {books, w2, f1040}});

    const uint16_t own =
        state.AddForm({.title = "Own", .description = "State bookkeeping", .attributes = FA_INTERNAL});
    // Has no parents or sources of its own, which the last case uses: unlike the federal w2, it
    // gets no module node at all.
    const uint16_t sch = state.AddForm({.title = "Schedule CA", .description = "Schedule CA - Adjustments"});
    // The federal ids are the federal manager's; the state ones its own.
    const uint16_t stateForm =
        state.AddForm({.title = "Form 540",
                       .description = "Form 540",
                       .parents = {sch},
                       .sources = {own, sch},
                       .federalParents = {w2},
                       .federalSources = {books, f1040, w2}});

    struct Case {
        CFormManager* manager;
        uint16_t form;
        BOOL recreated;
        std::vector<std::string> outline;
    };
    const std::vector<Case> cases = {
        {&fed, fedForm, FALSE, {"Federal", "  Federal Form 1040 - Income Tax Return"}},
        {&fed, fedForm, TRUE, {"Federal", "  Federal Form W-2 - Wages", "  Federal Form 1040 - Income Tax Return"}},
        // A federal form that nothing feeds still gets its module's node.
        {&fed, w2, TRUE, {"Federal"}},
        {&fed, w2, FALSE, {}},
        {&state, stateForm, FALSE,
         {"Federal", "  Federal Form W-2 - Wages", "California", "  California Schedule CA - Adjustments"}},
        {&state, stateForm, TRUE,
         {"Federal", "  Federal Form 1040 - Income Tax Return", "  Federal Form W-2 - Wages", "California",
          "  California Schedule CA - Adjustments"}},
        {&state, sch, TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "form " << c.form << " recreated " << c.recreated);
        // The federal manager is passed in each case, also when it is the form's own manager; a
        // state form needs it for its federal parents and sources.
        const std::vector<FormTreeNode> roots = BuildParentFormTree(c.manager, &fed, c.form, c.recreated);
        EXPECT_EQ(Outline(roots), c.outline);
        // Pictures are checked by level: a folder for a module, a copy picture for a form.
        for (const FormTreeNode& module : roots) {
            EXPECT_EQ(module.image, TREE_IMAGE_CLOSEDFOLDER);
            for (const FormTreeNode& form : module.children)
                EXPECT_EQ(form.image, TREE_IMAGE_COPY);
        }
    }
}
