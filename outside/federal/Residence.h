// Where the filers live: the state of the address, the states they lived
// in, and the IRS center that processes the return.
#pragma once

#include <string>
#include <vector>

#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Manager.h"

namespace federal {

// The state of the Form 1040's address, upper case.
std::string ResidentState(const formkit::FormCopy* f1040);
// The states the interview checks ("LivesIn" + code), and the address's.
std::vector<std::string> ResidenceStates(formkit::Manager& m);
// The center by the state of the address: ANDOVER, CINCINNATI, MEMPHIS,
// AUSTIN, or OGDEN for the rest.
std::string ServiceCenterOf(const std::string& state);

}  // namespace federal
