#pragma once
// The one function that writes numbers into texts: shortest form, whole numbers without a
// point, up to 14 significant digits.

#include <string>

namespace tarvik {

std::string NumberText(double value);

}  // namespace tarvik
