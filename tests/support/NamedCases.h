#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Parameterised tests take their cases from a table of structs, each with a `name` that says what
// the case is. One line makes googletest print a case by its name, and `caseName<Case>` names each
// test after it:
//
//     struct EndCase {
//         const char* name;
//         int coins;
//     };
//     DELVIX_CASE_PRINTS_AS_ITS_NAME(EndCase)
//     INSTANTIATE_TEST_SUITE_P(Messages, EndMessageTest, ::testing::Values(EndCase{"Example", 120}),
//                              caseName<EndCase>);

/// The test's name for a case: the case's own `name`.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

/// Makes googletest print a `Case` by its `name` (in its failure messages and test lists). Used in
/// the namespace of the case's struct, where googletest looks for it.
#define DELVIX_CASE_PRINTS_AS_ITS_NAME(Case) \
    [[maybe_unused]] void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
