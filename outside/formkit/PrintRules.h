// How a module's forms print: which go into the whole return, which print
// only on their own, which only as a package, and the named groups.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace formkit {

enum class PrintMode {
    InReturn,  // in the whole return (AddAllForms), and on its own
    Alone,     // only on its own (AddFormCopy)
    Package,   // only as a package with the copies under it (AddSingleForm)
    Never,     // not printed
};

struct PrintRule {
    std::string form;
    PrintMode mode = PrintMode::Alone;
    // A named flag of the form manager that must be set for the form to go
    // into the whole return; empty: always.
    std::string condition;
};

struct PrintRules {
    std::vector<PrintRule> rules;  // in the order the return prints; forms without a rule print Alone
    std::map<std::string, std::vector<std::string>> groups;  // group key -> forms
    int rowsPerDetailPage = 40;
};

}  // namespace formkit
