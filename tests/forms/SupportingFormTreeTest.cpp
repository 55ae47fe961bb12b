// The supporting-form choice over the program's own modules: which entries
// a field offers, when one is taken without asking, and what the buttons
// allow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/SupportingFormTree.h"
#include "forms/TreePictures.h"
#include "tests/support/ModuleScene.h"

namespace {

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

class SupportingFormTreeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_scene.Load()); }

    CTaxFormCopy* F1040() const { return m_scene.Copy(FEDERAL, "USF1040"); }
    CTaxFormCopy* W2(const char* employer) const
    {
        CTaxFormCopy* copy = m_scene.AddCopy(FEDERAL, "USFW2");
        if (employer)
            m_scene.Enter(FEDERAL, copy, "EmployerName", employer);
        return copy;
    }
    // A business with a profit, so that the module makes its Schedule SE.
    CTaxFormCopy* Business(const char* name) const
    {
        CTaxFormCopy* copy = m_scene.AddCopy(FEDERAL, "USFSchC");
        m_scene.Enter(FEDERAL, copy, "BusinessName", name);
        m_scene.Enter(FEDERAL, copy, "L1", "20000");
        return copy;
    }

    CModuleScene m_scene;
};

}  // namespace

TEST_F(SupportingFormTreeTest, AFieldWithoutCopiesOffersANewCopyAndTakesItWithoutAsking)
{
    CSupportingFormTree tree(m_scene.Address(FEDERAL, F1040(), "L7"));
    EXPECT_FALSE(tree.Fill(FALSE));
    ASSERT_NE(tree.GetChosen(), nullptr);
    const SupportingFormRecord chosen = *tree.GetChosen();
    EXPECT_EQ(chosen.address.module, FEDERAL);
    EXPECT_EQ(chosen.address.form, m_scene.FormId(FEDERAL, "USFW2"));
    EXPECT_EQ(chosen.address.copy, 0);
    EXPECT_EQ(chosen.underAskingCopy, 0);
    EXPECT_TRUE(tree.GetRoots().empty());

    // A refill never chooses: the single entry is shown.
    EXPECT_TRUE(tree.Fill(TRUE));
    EXPECT_EQ(tree.GetChosen(), nullptr);
    EXPECT_EQ(Outline(tree.GetRoots()), (std::vector<std::string>{"Form W-2 - Wage and Tax Statement", "  New Copy"}));
}

TEST_F(SupportingFormTreeTest, SeveralCopiesShareTheirFormNodeWithTheNewCopyEntry)
{
    W2("Acme");
    W2(nullptr);
    CSupportingFormTree tree(m_scene.Address(FEDERAL, F1040(), "L7"));
    ASSERT_TRUE(tree.Fill(FALSE));
    EXPECT_EQ(Outline(tree.GetRoots()), (std::vector<std::string>{"Form W-2 - Wage and Tax Statement", "  Acme",
                                                                  "  Untitled copy", "  New Copy"}));
    const FormTreeNode& form = tree.GetRoots()[0];
    EXPECT_TRUE(form.expanded);
    EXPECT_EQ(form.image, TREE_IMAGE_CLOSEDFOLDER);
    EXPECT_EQ(form.selectedImage, TREE_IMAGE_HILITEFOLDER);
    EXPECT_EQ(form.children[0].image, TREE_IMAGE_COPY);
    EXPECT_EQ(form.children[2].image, TREE_IMAGE_NEWCOPY);
    const SupportingFormRecord* acme = tree.GetRecord(form.children[0].record);
    ASSERT_NE(acme, nullptr);
    EXPECT_EQ(acme->address.copy, m_scene.CopyNumbers(FEDERAL, "USFW2")[0]);
    EXPECT_EQ(tree.GetRecord(form.record)->address.copy, 0);

    // Buttons: a copy opens and deletes, "New Copy" only opens, the form
    // node neither; a copy shown in a form window neither.
    struct Expect {
        const FormTreeNode* node;
        BOOL open, remove;
    };
    for (const Expect& e : {Expect{&form.children[0], TRUE, TRUE}, Expect{&form.children[2], TRUE, FALSE},
                            Expect{&form, FALSE, FALSE}}) {
        const SupportingFormButtons b = tree.ButtonsFor(e.node->image, tree.GetRecord(e.node->record));
        EXPECT_EQ(b.open, e.open) << e.node->text.c_str();
        EXPECT_EQ(b.remove, e.remove) << e.node->text.c_str();
        EXPECT_EQ(b.openIsDefault, e.open) << e.node->text.c_str();
    }
    m_scene.Copy(FEDERAL, "USFW2", acme->address.copy)->SetFlags(CF_OPEN, TRUE);
    const SupportingFormButtons shown = tree.ButtonsFor(TREE_IMAGE_COPY, acme);
    EXPECT_FALSE(shown.open);
    EXPECT_FALSE(shown.remove);
}

TEST_F(SupportingFormTreeTest, LinkLimitsDecideWhetherANewCopyIsOffered)
{
    struct Case {
        const char* name;
        const char* field;
        std::vector<std::string> outline;  // empty: the single entry is chosen
    };
    // L8a: Schedule B up to its own limit of one copy (0x2712), then the 1099-INTs.
    // L27: Schedule SE copies only, never a new one (0x2713).
    W2("Acme");
    {
        const Case c{"no Schedule B yet", "L8a",
                     {"Schedule B - Interest and Ordinary Dividends", "  New Copy",
                      "Form 1099-INT - Interest Income", "  New Copy"}};
        CSupportingFormTree tree(m_scene.Address(FEDERAL, F1040(), c.field));
        ASSERT_TRUE(tree.Fill(FALSE)) << c.name;
        EXPECT_EQ(Outline(tree.GetRoots()), c.outline) << c.name;
    }
    m_scene.AddCopy(FEDERAL, "USFSchB");
    {
        CSupportingFormTree tree(m_scene.Address(FEDERAL, F1040(), "L8a"));
        ASSERT_TRUE(tree.Fill(FALSE));
        EXPECT_EQ(Outline(tree.GetRoots()),
                  (std::vector<std::string>{"Schedule B - Interest and Ordinary Dividends", "  Untitled copy",
                                            "Form 1099-INT - Interest Income", "  New Copy"}));
    }
    {
        // No Schedule SE and none may be made: nothing at all.
        CSupportingFormTree tree(m_scene.Address(FEDERAL, F1040(), "L27"));
        EXPECT_TRUE(tree.Fill(FALSE));
        EXPECT_TRUE(tree.GetRoots().empty());
        EXPECT_EQ(tree.GetChosen(), nullptr);
    }
    Business("Diner");
    const std::vector<uint16_t> se = m_scene.CopyNumbers(FEDERAL, "USFSchSE");
    ASSERT_EQ(se.size(), 1u);
    {
        // The one Schedule SE the module made is taken without asking.
        CSupportingFormTree tree(m_scene.Address(FEDERAL, F1040(), "L27"));
        EXPECT_FALSE(tree.Fill(FALSE));
        ASSERT_NE(tree.GetChosen(), nullptr);
        EXPECT_EQ(tree.GetChosen()->address.form, m_scene.FormId(FEDERAL, "USFSchSE"));
        EXPECT_EQ(tree.GetChosen()->address.copy, se[0]);
    }
}

TEST_F(SupportingFormTreeTest, CopiesUnderTheAskingCopyBelongToItAlone)
{
    CTaxFormCopy* first = Business("Diner");
    CTaxFormCopy* second = Business("Garage");
    CTaxFormCopy* depreciation = m_scene.AddCopy(FEDERAL, "USF4562", first);
    ASSERT_NE(depreciation, nullptr);

    // The second business has no Form 4562 of its own: a new one, made under it.
    CSupportingFormTree garage(m_scene.Address(FEDERAL, second, "L13"));
    EXPECT_FALSE(garage.Fill(FALSE));
    ASSERT_NE(garage.GetChosen(), nullptr);
    EXPECT_EQ(garage.GetChosen()->address.copy, 0);
    EXPECT_NE(garage.GetChosen()->underAskingCopy, 0);

    // The first has its one (the limit under a business): that copy.
    CSupportingFormTree diner(m_scene.Address(FEDERAL, first, "L13"));
    EXPECT_FALSE(diner.Fill(FALSE));
    ASSERT_NE(diner.GetChosen(), nullptr);
    EXPECT_EQ(diner.GetChosen()->address.copy, depreciation->GetCopyNumber());
}

TEST_F(SupportingFormTreeTest, AFieldThatIsNotThereGivesNothing)
{
    FormAddress nowhere = m_scene.Address(FEDERAL, F1040(), "L7");
    nowhere.copy = 99;
    CSupportingFormTree tree(nowhere);
    EXPECT_TRUE(tree.Fill(FALSE));
    EXPECT_EQ(tree.GetField(), nullptr);
    EXPECT_TRUE(tree.GetRoots().empty());
    nowhere.module = 9;
    CSupportingFormTree noModule(nowhere);
    EXPECT_FALSE(noModule.Locate());
}
