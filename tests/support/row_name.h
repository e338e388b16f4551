#pragma once

// Every table of cases names its rows by the row's own `name` field, so that a failing case
// reads by what it tests (…/NegativeSeed) rather than by its place in the table (…/4).

#include <string>

namespace pelworth::testing {

// The last argument of INSTANTIATE_TEST_SUITE_P for a table whose rows have a `name`.
inline constexpr auto rowName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace pelworth::testing
