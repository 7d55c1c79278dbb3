/*
 * Splits command texts into numbered parts and makes random choices. Part requests reach
 * GetStringDataSingle, which tries the memo StringList before FindPart scans the text; the range,
 * number and marker forms build on it. On the random side, RandomInt turns one uniform draw into a
 * whole number and Slot turns that into a list index, which the shuffle behind both RandomItem
 * forms uses.
 */
#include "common/script_utils.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "game/game.h"

namespace tarvik {

namespace {
constexpr int kRandSteps = 500;

// [begin, end) of part n (1-based) of the text, or nothing when the text has fewer parts.
std::optional<std::pair<std::size_t, std::size_t>> FindPart(std::string_view text, int n, char sep) {
  if (n < 1) return std::nullopt;
  std::size_t begin = 0;
  // Skips n - 1 separators: in "a_b_c", part 2 starts at offset 2 and ends at 3. In "a_", part 2
  // exists as the empty range [2, 2), which the caller turns into nothing.
  for (int part = 1; part < n; ++part) {
    const std::size_t at = text.find(sep, begin);
    if (at == std::string_view::npos) return std::nullopt;
    begin = at + 1;
  }
  std::size_t end = text.find(sep, begin);
  if (end == std::string_view::npos) end = text.size();
  return std::make_pair(begin, end);
}
}  // namespace

std::size_t ScriptUtils::SplitHash::operator()(const SplitKeyView& k) const noexcept {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  // Separator and part number are mixed in because parts of one text are separate entries. Stored
  // keys are hashed through this same function, so a lookup by view finds them without building a
  // string.
  h ^= (static_cast<std::size_t>(static_cast<unsigned char>(k.sep)) << 24) + static_cast<std::size_t>(k.n) +
       0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

int ScriptUtils::GetStringPartCount(std::string_view text, char sep) {
  return static_cast<int>(std::count(text.begin(), text.end(), sep)) + 1;
}

std::optional<std::string_view> ScriptUtils::GetStringDataSingle(std::string_view text, int n, char sep) {
  // Only found, non-empty parts are stored, so a hit needs no counting.
  if (auto it = StringList.find(SplitKeyView{text, sep, n}); it != StringList.end()) {
    // The memo holds offsets, not views, because the caller's text may lie in another buffer than
    // the one first split. The result therefore stays valid when the memo is cleared.
    return text.substr(it->second.begin, it->second.length);
  }
  const auto range = FindPart(text, n, sep);
  if (!range || range->first == range->second) return std::nullopt;
  const SplitPart part{range->first, range->second - range->first};
  if (StringList.size() >= kSplitMemoLimit) StringList.clear();
  StringList.emplace(SplitKey{std::string(text), sep, n}, part);
  return text.substr(part.begin, part.length);
}

// Returns a copy, so the result may outlive the text; the number forms below rely on this, since
// their text is a temporary.
std::optional<std::string> ScriptUtils::GetStringData(std::string_view text, int n, char sep) {
  if (auto part = GetStringDataSingle(text, n, sep)) return std::string(*part);
  return std::nullopt;
}

std::optional<std::string> ScriptUtils::GetStringData(std::string_view text, int n, int m, char sep) {
  // An empty range (m < n) has no parts to give.
  if (m < n) return std::nullopt;
  std::string joined;
  for (int i = n; i <= m; ++i) {
    auto part = GetStringDataSingle(text, i, sep);
    if (!part) return std::nullopt;
    // Parts 2 to 3 of "a_b_c" give "b_c", with no separator before the first part.
    if (i > n) joined.push_back(sep);
    joined.append(*part);
  }
  return joined;
}

std::optional<std::string> ScriptUtils::GetStringData(double number, int n, char sep) {
  return GetStringData(NumberText(number), n, sep);
}

std::optional<std::string> ScriptUtils::GetStringData(double number, int n, int m, char sep) {
  return GetStringData(NumberText(number), n, m, sep);
}

std::optional<int> ScriptUtils::GetIndexOfStringPart(std::string_view text, std::string_view marker, char sep) {
  // Without this test an empty marker would match the empty part 2 of "a__b".
  if (marker.empty()) return std::nullopt;
  std::size_t begin = 0;
  for (int part = 1;; ++part) {
    std::size_t end = text.find(sep, begin);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    if (text.substr(begin, end - begin) == marker) return part;
    if (last) return std::nullopt;
    begin = end + 1;
  }
}

std::optional<std::string_view> ScriptUtils::GetStringDataFromPart(std::string_view text, std::string_view marker,
                                                                   int offset, char sep) {
  const std::optional<int> at = GetIndexOfStringPart(text, marker, sep);
  if (!at) return std::nullopt;
  // Added in the wider type so that a large offset cannot overflow; the range test then makes the
  // cast back to int lossless. With "go_x_7", marker "go" and offset 2, this is part 3, "7".
  const long long n = static_cast<long long>(*at) + offset;
  if (n < 1 || n > GetStringPartCount(text, sep)) return std::nullopt;
  return GetStringDataSingle(text, static_cast<int>(n), sep);
}

bool ScriptUtils::RandChance(double c) { return m_game.platform.random.Chance(c); }

double ScriptUtils::RandomFloat(double lower, double upper) { return m_game.platform.random.Float(lower, upper); }

int ScriptUtils::RandomInt(int a, int b) {
  const double u = m_game.platform.random.Uniform();
  // The + 1 makes b reachable and is done in double, so the largest int does not overflow. With a
  // = 1, b = 3 and u = 0.5 the result is floor(2.5) = 2.
  const double r = std::floor(u * (static_cast<double>(b) + 1 - a) + a);
  // A source outside [0, 1) must not push a drawn position out of its list.
  if (!std::isfinite(r)) return a;
  // Must come before the clamp, which requires its lower bound not to exceed the upper one. The
  // draw has already been spent by then, even for an empty range.
  if (b < a) return a;
  return static_cast<int>(std::clamp(r, static_cast<double>(a), static_cast<double>(b)));
}

// For size 5, positions 0, 3 and 9 give indices 0, 2 and 4. The size must be at least 1 for the
// result to be a usable index.
std::size_t ScriptUtils::Slot(int position, std::size_t size) {
  if (position < 1) return 0;
  if (static_cast<std::size_t>(position) > size) return size - 1;
  return static_cast<std::size_t>(position) - 1;
}

void ScriptUtils::LogNoOtherValue() {
  m_game.Log("error!!!!!!!!!GetRandomMemberExcpetValue:the table have only this value!!!");
}

namespace {
// Copies of a weight: floor(weight × 100); nothing for a weight that is not a positive number.
int WeightCopies(double weight) {
  // A weight of 0.25 gives 25 copies, and one below 0.01 gives none. The cap of a million bounds
  // the list and keeps the cast to int in range.
  const double copies = std::floor(weight * 100);
  if (!std::isfinite(copies) || copies < 1) return 0;
  return static_cast<int>(std::min(copies, 1e6));
}
}  // namespace

std::vector<std::string> ScriptUtils::ShuffleDrawList(std::vector<std::string> list) {
  const int n = static_cast<int>(list.size());
  // Swaps each place in turn with one drawn from the whole list, so n entries cost n draws and an
  // empty list costs none.
  for (int i = 0; i < n; ++i) {
    std::swap(list[static_cast<std::size_t>(i)], list[Slot(RandomInt(1, n), list.size())]);
  }
  return list;
}

std::vector<std::string> ScriptUtils::RandomItem(const Table& weights, std::string_view excluded) {
  std::vector<std::string> list;
  for (const auto& [key, value] : weights) {
    if (key == excluded) continue;
    const std::optional<double> w = value.AsNumber();
    if (!w) continue;
    // Weights 0.5 and 0.25 add 50 and 25 entries, so a key's share of the list follows its weight.
    list.insert(list.end(), static_cast<std::size_t>(WeightCopies(*w)), key);
  }
  return ShuffleDrawList(std::move(list));
}

std::vector<std::string> ScriptUtils::RandomItem(std::span<const WeightEntry> weights, std::string_view excluded) {
  std::vector<std::string> list;
  for (const WeightEntry& e : weights) {
    if (e.key == excluded) continue;
    list.insert(list.end(), static_cast<std::size_t>(WeightCopies(e.weight)), std::string(e.key));
  }
  return ShuffleDrawList(std::move(list));
}

double ScriptUtils::RandomNumber() {
  // Any fixed permutation read at a uniform position gives each step with chance 1/500, so one
  // uniform step is the same distribution without reordering 500 numbers and logging every call.
  const double result = RandomInt(1, kRandSteps) / static_cast<double>(kRandSteps);
  // 500 / 500 is exactly 1, so the equality test is reliable, and the replacement keeps the result
  // below 1.
  return result == 1 ? 0.999999 : result;
}

}  // namespace tarvik
