#pragma once
// Shared script utilities: command-text splitting with its memo, random choices over the
// platform's random source, list helpers, vectors and scalar arithmetic.
//
// Deep copies are plain C++ value copies: a copied module or data row owns its own nested
// lists, so changing the copy never reaches the source. A module variant is a subclass that
// overrides what the variant replaces and starts from its base's data through the base's
// constructor.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/list_utils.h"
#include "common/math_utils.h"
#include "common/value.h"
#include "common/vec3.h"

namespace tarvik {

class Game;

// One entry of a typed weight table (key and a weight between 0 and 1).
struct WeightEntry {
  std::string_view key;
  double weight = 0;
};

class ScriptUtils {
 public:
  explicit ScriptUtils(Game& game) : m_game(game) {}

  // Command texts: parts are numbered from 1; a text with k separators has k + 1 parts.
  static int GetStringPartCount(std::string_view text, char sep = '_');
  // Part n, or nothing when there is no part n or it is empty. The view points into `text`.
  std::optional<std::string_view> GetStringDataSingle(std::string_view text, int n, char sep = '_');
  // Part n; with a last part m, parts n to m joined by the separator, or nothing when any of
  // them is missing or empty. A number is split in its usual text form.
  std::optional<std::string> GetStringData(std::string_view text, int n, char sep = '_');
  std::optional<std::string> GetStringData(std::string_view text, int n, int m, char sep = '_');
  std::optional<std::string> GetStringData(double number, int n, char sep = '_');
  std::optional<std::string> GetStringData(double number, int n, int m, char sep = '_');
  // Number of the first part equal to the marker (an empty part never matches), or nothing.
  static std::optional<int> GetIndexOfStringPart(std::string_view text, std::string_view marker, char sep = '_');
  // The part `offset` positions after the first part equal to the marker, or nothing.
  std::optional<std::string_view> GetStringDataFromPart(std::string_view text, std::string_view marker, int offset,
                                                        char sep = '_');

  // Random choices; every draw comes from the platform's random source.
  bool RandChance(double c);
  double RandomFloat(double lower, double upper);
  // floor(U * (b + 1 - a) + a): each whole number from a to b equally likely; a when b = a - 1.
  int RandomInt(int a, int b);
  // An element at a uniformly drawn position; nothing for an empty list.
  template <class T>
  std::optional<T> GetRandomMember(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[Slot(RandomInt(1, static_cast<int>(list.size())), list.size())];
  }
  // A random element different from the value; nothing (with a log line) when there is none.
  template <class T, class V>
  std::optional<T> GetRandomMemberExcpetValue(const std::vector<T>& list, const V& value) {
    bool any = false;
    for (const T& e : list) any = any || !(e == value);
    if (!any) {
      LogNoOtherValue();
      return std::nullopt;
    }
    if (list.size() == 1) return list.front();
    for (;;) {
      std::optional<T> e = GetRandomMember(list);
      if (!(*e == value)) return e;
    }
  }
  // A shuffled draw list: each weighted key floor(weight × 100) times. Table entries that are
  // not numbers (nested tables) are ignored; the excluded key is left out.
  std::vector<std::string> RandomItem(const Table& weights, std::string_view excluded = "null");
  std::vector<std::string> RandomItem(std::span<const WeightEntry> weights, std::string_view excluded = "null");
  // One of 0.002, 0.004 ... 0.998, 0.999999, each with chance 1/500; one draw per call.
  double RandomNumber();
  // The same elements in a uniformly random order.
  template <class T>
  std::vector<T> CreateRandOrderTable(const std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    std::vector<T> out;
    out.reserve(list.size());
    std::vector<bool> taken(list.size(), false);
    std::size_t pos = Slot(RandomInt(1, n), list.size());
    for (int place = 0; place < n; ++place) {
      while (taken[pos]) pos = Slot(RandomInt(1, n), list.size());
      taken[pos] = true;
      out.push_back(list[pos]);
    }
    return out;
  }

  // Split memo: (text, separator, part number) → where the found, non-empty part lies in the
  // text. Bounded: once it holds kSplitMemoLimit parts it starts again empty. The texts a race
  // splits (level events, lane cells) are far fewer, so a race refills it once and then only reads.
  static constexpr std::size_t kSplitMemoLimit = 4096;
  struct SplitPart {
    std::size_t begin = 0;
    std::size_t length = 0;
  };
  struct SplitKey {
    std::string text;
    char sep;
    int n;
  };
  struct SplitKeyView {
    std::string_view text;
    char sep;
    int n;
  };
  struct SplitHash {
    using is_transparent = void;
    std::size_t operator()(const SplitKeyView& k) const noexcept;
    std::size_t operator()(const SplitKey& k) const noexcept { return (*this)(SplitKeyView{k.text, k.sep, k.n}); }
  };
  struct SplitEq {
    using is_transparent = void;
    static SplitKeyView View(const SplitKey& k) { return {k.text, k.sep, k.n}; }
    static const SplitKeyView& View(const SplitKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const noexcept {
      const SplitKeyView& x = View(a);
      const SplitKeyView& y = View(b);
      return x.n == y.n && x.sep == y.sep && x.text == y.text;
    }
  };
  std::unordered_map<SplitKey, SplitPart, SplitHash, SplitEq> StringList;

 private:
  // 0-based index of a drawn 1-based position, kept inside the list whatever the source gave.
  static std::size_t Slot(int position, std::size_t size);
  void LogNoOtherValue();
  std::vector<std::string> ShuffleDrawList(std::vector<std::string> list);

  Game& m_game;
};

}  // namespace tarvik
