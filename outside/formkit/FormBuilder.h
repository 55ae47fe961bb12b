// Writes a module's form tables readably: each field call adds a field, and
// the modifiers after it apply to that last field.
//
//     FormBuilder f(module, "USFW2", "Form W-2", "Wage and Tax Statement");
//     f.Max(50).Category(FC_DOCUMENTS).CopyName("EmployerName");
//     f.Text("EmployerName").Carry();
//     f.Money("Wages");
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "outside/formkit/ModuleDef.h"

namespace formkit {

class FormBuilder {
public:
    FormBuilder(ModuleDef& module, std::string name, std::string title, std::string description);

    // The form.
    FormBuilder& Max(uint16_t copies);
    FormBuilder& Attributes(uint32_t attributes);
    FormBuilder& Category(uint32_t category);
    FormBuilder& Help(std::string topic);
    FormBuilder& Parent(std::string form, uint16_t perParent);
    FormBuilder& FederalParent(std::string form, uint16_t perParent);
    FormBuilder& Source(std::string form);
    FormBuilder& FederalSource(std::string form);
    FormBuilder& CopyName(std::string field, std::string prefix = std::string());

    // Fields.
    FormBuilder& Money(std::string name);
    FormBuilder& Integer(std::string name);
    FormBuilder& Date(std::string name);
    FormBuilder& Real(std::string name);
    FormBuilder& Check(std::string name);
    FormBuilder& Radio(std::string name, uint16_t group);
    FormBuilder& Text(std::string name);
    FormBuilder& Ssn(std::string name);
    FormBuilder& Ein(std::string name);
    FormBuilder& Phone(std::string name);
    FormBuilder& Label(std::string name);
    FormBuilder& List(std::string name, std::initializer_list<ListEntry> entries);
    // count fields of one name and type, told apart by their index.
    FormBuilder& Repeat(std::string name, int32_t type, uint16_t count);

    // Modifiers of the last field.
    FormBuilder& Calc();      // computed; the user may override it
    FormBuilder& Xfer();      // computed from other forms; never overridden
    FormBuilder& Protect();   // read-only
    FormBuilder& Skip();
    FormBuilder& Whole();     // whole dollars
    FormBuilder& NoModify();
    FormBuilder& Signed();    // money may be negative
    FormBuilder& MoneyLimits(int64_t min, int64_t max);
    FormBuilder& IntLimits(int32_t min, int32_t max);
    FormBuilder& RealLimits(double min, double max);
    FormBuilder& Carry();
    FormBuilder& Named();
    FormBuilder& Initial(int32_t value);
    FormBuilder& Link(std::string form, uint16_t copyLimit = FLR_LIMIT_MAXCOPIES, uint16_t handBack = 0,
                      bool parentOnly = false);
    // Applies to every field added by the last Repeat.
    FormBuilder& AllCalc();
    FormBuilder& AllWhole();

private:
    FormDef& Form() { return m_module.forms[m_form]; }
    FieldDef& Last() { return Form().fields.back(); }
    FormBuilder& Add(std::string name, int32_t type);
    template <typename F>
    FormBuilder& ForRepeat(F apply);

    ModuleDef& m_module;
    size_t m_form;
    size_t m_repeatFrom = 0;
};

// Numbers same-named fields and places the forms in their categories; run
// once after the last form is built.
void FinishModule(ModuleDef& module);

}  // namespace formkit
