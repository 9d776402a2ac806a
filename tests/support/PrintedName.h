#pragma once
// Names each case of a parameterised suite after its printed value (the parameter's PrintTo), as
// CTest lists it: `INSTANTIATE_TEST_SUITE_P(Values, Suite, ::testing::Values(...), PrintedName{})`.
// Test names take only letters, digits and '_': every other run of characters becomes one '_', a
// minus sign before a digit "minus", and a value that prints as nothing "empty".

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

struct PrintedName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    const std::string printed = ::testing::PrintToString(info.param);
    std::string name;
    for (std::size_t i = 0; i < printed.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(printed[i]);
      if (std::isalnum(c)) {
        name += static_cast<char>(c);
      } else if (c == '-' && i + 1 < printed.size() &&
                 std::isdigit(static_cast<unsigned char>(printed[i + 1]))) {
        if (!name.empty() && name.back() != '_') name += '_';
        name += "minus";
      } else if (!name.empty() && name.back() != '_') {
        name += '_';
      }
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "empty" : name;
  }
};

}  // namespace testing_support
