// Reading a copy's entries the way every federal calculation does: amounts
// of the whole-dollar forms as rounded dollars, texts without the blanks
// around them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "outside/federal/FederalTax.h"
#include "outside/formkit/FormCopy.h"
#include "outside/formkit/Saturating.h"

namespace federal {

// Entered amounts of a whole-dollar form count as rounded dollars.
inline int64_t D(const formkit::FormCopy* c, std::string_view name, uint16_t index = 0)
{
    return c ? Dollars(c->Money(name, index)) : 0;
}

inline int64_t Sum(const formkit::FormCopy* c, std::initializer_list<const char*> names)
{
    int64_t total = 0;
    for (const char* n : names)
        total = formkit::SatAdd(total, D(c, n));
    return total;
}

inline std::string Trim(std::string text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace federal
