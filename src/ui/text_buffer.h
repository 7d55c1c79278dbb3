#pragma once
// A short text built on the stack from texts and numbers, for the readouts that change every
// frame: no heap. Numbers are written in their shortest form (7, 2.5); a text that does not fit
// is cut.

#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <string_view>

namespace tarvik {

template <std::size_t N>
class TextBuffer {
 public:
  template <class... Parts>
  std::string_view Join(const Parts&... parts) {
    m_size = 0;
    (Append(parts), ...);
    return {m_data.data(), m_size};
  }

 private:
  void Append(std::string_view text) {
    const std::size_t n = std::min(text.size(), N - m_size);
    text.copy(m_data.data() + m_size, n);
    m_size += n;
  }
  void Append(const char* text) { Append(std::string_view(text)); }
  template <class T>
    requires std::integral<T> || std::floating_point<T>
  void Append(T number) {
    auto [end, ec] = std::to_chars(m_data.data() + m_size, m_data.data() + N, number);
    if (ec == std::errc()) m_size = static_cast<std::size_t>(end - m_data.data());
  }

  std::array<char, N> m_data{};
  std::size_t m_size = 0;
};

}  // namespace tarvik
