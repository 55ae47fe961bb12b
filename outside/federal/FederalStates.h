// The state tables the federal return's named values follow: the states of
// residence, the states whose returns can be filed electronically, and the
// e-file worksheet's piggyback and stand-alone boxes.
#pragma once

#include <string_view>

namespace federal {

// Every state that has an income tax return of its own ("LivesIn" + code).
inline constexpr std::string_view RESIDENCE_STATES[] = {
    "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "GA", "HI", "IA", "ID", "IL", "IN", "KS",
    "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ",
    "NM", "NY", "OH", "OK", "OR", "PA", "RI", "SC", "UT", "VA", "VT", "WI", "WV"};

// States whose returns can be filed electronically.
inline constexpr std::string_view EFILE_STATES[] = {
    "AL", "CA", "GA", "IL", "MI", "MA", "KS", "SC", "OR", "IN", "IA", "MO", "NJ",
    "NY", "NC", "OH", "PA", "KY", "MD", "MN", "VA", "WI", "AZ", "LA", "CO"};

// States whose return travels with the federal e-file.
inline constexpr std::string_view PIGGYBACK_STATES[] = {"AL", "AZ", "CO", "MI", "MA", "KS", "SC",
                                                        "OR", "GA", "IN", "IA", "KY", "LA", "MD",
                                                        "MO", "NJ", "NC", "OH", "PA", "VA", "WI"};

template <size_t N>
constexpr bool InTable(const std::string_view (&table)[N], std::string_view code)
{
    for (std::string_view c : table) {
        if (c == code)
            return true;
    }
    return false;
}

}  // namespace federal
