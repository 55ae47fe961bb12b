// The filers as the Form 1040 names them: the filing status, whose a
// document is, and their names.
#pragma once

#include <string>

#include "outside/federal/FederalTax.h"
#include "outside/formkit/FormCopy.h"

namespace federal {

// 1 to 5, or 0 while no filing status is checked.
int ChosenStatus(const formkit::FormCopy* f1040);
// The chosen status; single while none is checked.
Status StatusOf(const formkit::FormCopy* f1040);
bool Joint(const formkit::FormCopy* f1040);
// Whose a document or business is: the spouse's only on a joint return.
bool OfSpouse(const formkit::FormCopy* copy, const formkit::FormCopy* f1040);
// The status of ChosenStatus in words; empty for none.
const char* StatusName(int status);

std::string FullName(const formkit::FormCopy* f1040, bool spouse);
// "John and Mary Smith", or both full names when the last names differ.
std::string CombinedNames(const formkit::FormCopy* f1040);

}  // namespace federal
