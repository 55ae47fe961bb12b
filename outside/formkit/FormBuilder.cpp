/*
 * Fills a module's form tables through chained calls. The constructor appends a form to the
 * module, the form calls set its properties, and Add, through which the typed field calls go,
 * appends a field. A modifier changes the field at the end of that form's list, so it must come
 * after the field it is meant for and needs at least one field to be there. m_repeatFrom marks
 * where the last added field or run of fields starts, for the calls that change a whole run.
 * FinishModule then works out the numbers that depend on the complete tables.
 */
#include "outside/formkit/FormBuilder.h"

#include <map>

#include "core/module/FormFlags.h"
#include "outside/formkit/Text.h"

namespace formkit {

// The form's position is taken before the push, so it is the index of the form about to be added.
// An index stays good when a later form makes the vector move its elements; a pointer or reference
// would not.
FormBuilder::FormBuilder(ModuleDef& module, std::string name, std::string title, std::string description)
    : m_module(module), m_form(module.forms.size())
{
    FormDef form;
    form.name = std::move(name);
    form.title = std::move(title);
    form.description = std::move(description);
    m_module.forms.push_back(std::move(form));
}

FormBuilder& FormBuilder::Max(uint16_t copies)
{
    Form().maxCopies = copies;
    return *this;
}

FormBuilder& FormBuilder::Attributes(uint32_t attributes)
{
    // Attributes add up over several calls, while Max, Category and Help replace what was set
    // before.
    Form().attributes |= attributes;
    return *this;
}

FormBuilder& FormBuilder::Category(uint32_t category)
{
    Form().category = category;
    return *this;
}

FormBuilder& FormBuilder::Help(std::string topic)
{
    Form().helpTopic = std::move(topic);
    return *this;
}

FormBuilder& FormBuilder::Parent(std::string form, uint16_t perParent)
{
    Form().parents.push_back(std::move(form));
    // Own and federal parents share this one limit, so the last Parent or FederalParent call
    // decides it for both.
    Form().maxPerParent = perParent;
    return *this;
}

FormBuilder& FormBuilder::FederalParent(std::string form, uint16_t perParent)
{
    Form().federalParents.push_back(std::move(form));
    Form().maxPerParent = perParent;
    return *this;
}

FormBuilder& FormBuilder::Source(std::string form)
{
    Form().sources.push_back(std::move(form));
    return *this;
}

FormBuilder& FormBuilder::FederalSource(std::string form)
{
    Form().federalSources.push_back(std::move(form));
    return *this;
}

FormBuilder& FormBuilder::CopyName(std::string field, std::string prefix)
{
    Form().copyNameField = std::move(field);
    Form().copyNamePrefix = std::move(prefix);
    return *this;
}

FormBuilder& FormBuilder::Add(std::string name, int32_t type)
{
    FieldDef field;
    field.name = std::move(name);
    field.type = type;
    // A list's value is an index into its entries, so 0 would already choose the first one; -1 is
    // the start with nothing chosen.
    if (type == FT_LIST)
        field.initial = -1;
    if (type == FT_NONE)
        field.flags = FF_PROTECTED | FF_SKIP;
    Form().fields.push_back(std::move(field));
    // A single field counts as a run of one, so AllCalc or AllWhole after it changes that field
    // alone.
    m_repeatFrom = Form().fields.size() - 1;
    return *this;
}

FormBuilder& FormBuilder::Money(std::string name) { return Add(std::move(name), FT_MONEY); }
FormBuilder& FormBuilder::Integer(std::string name) { return Add(std::move(name), FT_INTEGER); }
FormBuilder& FormBuilder::Date(std::string name) { return Add(std::move(name), FT_DATE); }
FormBuilder& FormBuilder::Real(std::string name) { return Add(std::move(name), FT_DOUBLE); }
FormBuilder& FormBuilder::Check(std::string name) { return Add(std::move(name), FT_CHECK); }
FormBuilder& FormBuilder::Text(std::string name) { return Add(std::move(name), FT_TEXT); }
FormBuilder& FormBuilder::Ssn(std::string name) { return Add(std::move(name), FT_SSN); }
FormBuilder& FormBuilder::Ein(std::string name) { return Add(std::move(name), FT_EIN); }
FormBuilder& FormBuilder::Phone(std::string name) { return Add(std::move(name), FT_PHONE); }
FormBuilder& FormBuilder::Label(std::string name) { return Add(std::move(name), FT_NONE); }

FormBuilder& FormBuilder::Radio(std::string name, uint16_t group)
{
    Add(std::move(name), FT_RADIO);
    Last().group = group;
    return *this;
}

FormBuilder& FormBuilder::List(std::string name, std::initializer_list<ListEntry> entries)
{
    Add(std::move(name), FT_LIST);
    Last().list.assign(entries.begin(), entries.end());
    return *this;
}

FormBuilder& FormBuilder::Repeat(std::string name, int32_t type, uint16_t count)
{
    // Each Add moves m_repeatFrom to its own field, so the start is noted before the loop and put
    // back after it. With 3 fields present and a count of 4, the run is indexes 3 to 6. A count of
    // 0 leaves an empty run.
    const size_t first = Form().fields.size();
    for (uint16_t i = 0; i < count; ++i)
        Add(name, type);
    m_repeatFrom = first;
    return *this;
}

template <typename F>
FormBuilder& FormBuilder::ForRepeat(F apply)
{
    auto& fields = Form().fields;
    for (size_t i = m_repeatFrom; i < fields.size(); ++i)
        apply(fields[i]);
    return *this;
}

FormBuilder& FormBuilder::Calc()
{
    Last().flags |= FF_CALCULATED;
    return *this;
}

FormBuilder& FormBuilder::Xfer()
{
    Last().flags |= FF_CALCULATED | FF_TRANSFERRED;
    return *this;
}

FormBuilder& FormBuilder::Protect()
{
    Last().flags |= FF_PROTECTED;
    return *this;
}

FormBuilder& FormBuilder::Skip()
{
    Last().flags |= FF_SKIP;
    return *this;
}

FormBuilder& FormBuilder::Whole()
{
    Last().flags |= FF_WHOLEDOLLARS;
    return *this;
}

FormBuilder& FormBuilder::NoModify()
{
    Last().flags |= FF_NOMODIFY;
    return *this;
}

FormBuilder& FormBuilder::Signed()
{
    // The lower limit comes from the upper limit as it stands now: a maximum of 500 gives -500 to
    // 500. A later MoneyLimits replaces both.
    Last().moneyMin = -Last().moneyMax;
    return *this;
}

FormBuilder& FormBuilder::MoneyLimits(int64_t min, int64_t max)
{
    Last().moneyMin = min;
    Last().moneyMax = max;
    return *this;
}

FormBuilder& FormBuilder::IntLimits(int32_t min, int32_t max)
{
    Last().intMin = min;
    Last().intMax = max;
    return *this;
}

FormBuilder& FormBuilder::RealLimits(double min, double max)
{
    Last().doubleMin = min;
    Last().doubleMax = max;
    return *this;
}

FormBuilder& FormBuilder::Carry()
{
    Last().carry = true;
    return *this;
}

FormBuilder& FormBuilder::Named()
{
    Last().moduleWide = true;
    return *this;
}

FormBuilder& FormBuilder::Initial(int32_t value)
{
    Last().initial = value;
    return *this;
}

FormBuilder& FormBuilder::Link(std::string form, uint16_t copyLimit, uint16_t handBack, bool parentOnly)
{
    // Links add up, so one field can lead to several forms.
    Last().links.push_back(LinkDef{std::move(form), copyLimit, handBack, parentOnly});
    Last().flags |= FF_SUPPORTFORM;
    return *this;
}

FormBuilder& FormBuilder::AllCalc()
{
    return ForRepeat([](FieldDef& f) { f.flags |= FF_CALCULATED; });
}

FormBuilder& FormBuilder::AllWhole()
{
    return ForRepeat([](FieldDef& f) { f.flags |= FF_WHOLEDOLLARS; });
}

void FinishModule(ModuleDef& module)
{
    std::map<uint32_t, uint16_t> places;
    for (FormDef& form : module.forms) {
        // Category 0 means no category and gets no place. The counter is raised before it is used,
        // so places start at 1 in each category and follow the order in which the forms were
        // built.
        if (form.category)
            form.place = ++places[form.category];
        std::map<std::string, uint16_t> seen;
        for (FieldDef& field : form.fields)
            field.index = seen[Lower(field.name)]++;
    }
}

}  // namespace formkit
