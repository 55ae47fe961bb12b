/*
 * Defines two versions of a small module in memory and creates managers over them. BuildModule
 * runs twice during static initialisation, and CreateTestManager picks one of the results and
 * initialises a manager with it. Every manager made here shares the single logic object, so its
 * calculation count adds up across managers.
 */
#include "tests/outside/TestModule.h"

#include "core/module/FormFlags.h"
#include "outside/formkit/FormBuilder.h"
#include "outside/formkit/Manager.h"

using namespace formkit;

namespace {

class TestLogic final : public ModuleLogic {
public:
    // Total = Amount + the values of the parent's children.
    void Calculate(Manager& m) override
    {
        // With an Amount of 100 and two children of 20 and 5, Total becomes 125. The sum starts
        // afresh from Amount on each run, so calculating again does not add the children twice.
        for (FormCopy* parent : m.Copies("TParent")) {
            int64_t total = parent->Money("Amount");
            for (FormCopy* child : m.ChildrenOf(parent, m.FormIdOf("TChild")))
                total += child->Money("Value");
            parent->Calc("Total", total);
        }
        ++calculations;
    }
    bool NamedFlag(Manager& m, std::string_view name, int32_t& value) override
    {
        // For a name it does not know it returns false and leaves value as it was.
        if (name != "HaveDocs")
            return false;
        value = !m.Copies("TDoc").empty();
        return true;
    }
    int calculations = 0;
};

// Only 1 and 2 are passed in. The order of the builder calls matters, since forms and fields are
// told apart by their place.
ModuleDef BuildModule(int version)
{
    ModuleDef m;
    m.id = "TEST";
    m.name = "Test Module";
    m.version = version == 1 ? "01/10/2002 1.00" : "02/01/2002 1.10";
    m.federal = true;
    if (version == 2) {
        // A form that did not exist before, ahead of the others, so every id moves.
        FormBuilder(m, "TNew", "New form", "A form added in version 2").Money("Extra");
    }
    {
        FormBuilder f(m, "TParent", "Parent form", "The parent of children");
        f.Max(3).Attributes(FA_ALWAYSCOPY).Category(FC_FORMS).Help("parent_help").CopyName("Name", "Parent ");
        // Added ahead of Name, so the fields after it move as well as the forms.
        if (version == 2)
            f.Text("Remark");
        f.Text("Name").Carry().Named();
        f.Money("Amount").Signed();
        if (version == 1)
            f.Integer("Count").IntLimits(0, 10);
        else
            f.Money("Count");  // changed its type
        f.Radio("Status", 1).Radio("Status", 1).Radio("Status", 1);
        f.List("Color", {{"R", "Red"}, {"G", "Green"}, {"B", "Blue"}});
        f.Check("Flag").Named();
        f.Date("When");
        f.Money("Total").Calc().Link("TChild", 2, 7, true).Link("TDoc", FLR_LIMIT_MAXCOPIES_NONEW, 0, false);
    }
    FormBuilder(m, "TChild", "Child form", "A child of a parent").Max(20).Parent("TParent", 2).Money("Value");
    FormBuilder(m, "TGrand", "Grandchild form", "A child of a child").Max(20).Parent("TChild", 5).Text("Note");
    if (version == 1) {
        FormBuilder f(m, "TDoc", "Document", "A document received");
        f.Max(5).Category(FC_DOCUMENTS).CopyName("Payer");
        f.Text("Payer").Carry();
        f.Money("Paid");
    }
    m.aliases["ParentName"] = FieldRef{"TParent", "Name", 0};
    FinishModule(m);
    return m;
}

// Static lifetime keeps the logic and both definitions alive for any manager a test still holds.
TestLogic logic;
const ModuleDef version1 = BuildModule(1);
const ModuleDef version2 = BuildModule(2);

}  // namespace

CFormManager* CreateTestManager(int version)
{
    // Any version other than 1 gets the second definition.
    auto* m = new Manager(version == 1 ? version1 : version2, logic);
    m->Initialize();
    return m;
}
