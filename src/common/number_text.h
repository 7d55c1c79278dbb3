#pragma once
// The one function that writes numbers into texts: shortest form, whole numbers without a
// point, up to 14 significant digits.

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

std::string NumberText(double value);

// The number a text holds: one finite decimal number, blanks around it allowed; nothing
// otherwise ("12abc", "", "inf").
std::optional<double> NumberInText(std::string_view text);

}  // namespace tarvik
