// Byte searches for the pre-checks that let a pass skip the pattern engine.
//
//   if (!vyr::text::has_any_byte(text, ":;")) return;  // no "[:;]" can match
//
// Each is one pass over the text with no allocation; thread safe.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vyr::text {

namespace bytes_detail {

// The bytes of a set of up to 256, as 256 bits.
class ByteBits {
 public:
  explicit ByteBits(std::string_view bytes) {
    for (char b : bytes) {
      const auto u = static_cast<unsigned char>(b);
      words_[u >> 6] |= uint64_t{1} << (u & 63);
    }
  }
  bool has(char b) const {
    const auto u = static_cast<unsigned char>(b);
    return ((words_[u >> 6] >> (u & 63)) & 1) != 0;
  }

 private:
  std::array<uint64_t, 4> words_{};
};

// The first byte of text[from, to) in `set`, or npos.
inline size_t find_in_bits(std::string_view text, const ByteBits& set, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (set.has(text[i])) return i;
  }
  return std::string_view::npos;
}

#if defined(__SSE2__)
// Sets of up to this many bytes are compared sixteen text bytes at a time.
constexpr size_t kMaxVectorBytes = 8;

// The first byte of text[from, ...) that is one of `bytes` (2 to
// kMaxVectorBytes of them), or npos: each block of sixteen is compared with
// every byte of the set at once, the tail one byte at a time.
inline size_t find_any_byte_vector(std::string_view text, std::string_view bytes, size_t from) {
  __m128i needles[kMaxVectorBytes];
  for (size_t k = 0; k < bytes.size(); ++k) needles[k] = _mm_set1_epi8(bytes[k]);
  size_t i = from;
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i hits = _mm_cmpeq_epi8(block, needles[0]);
    for (size_t k = 1; k < bytes.size(); ++k) {
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, needles[k]));
    }
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return i + static_cast<size_t>(std::countr_zero(mask));
  }
  return find_in_bits(text, ByteBits(bytes), i, text.size());
}
#endif

}  // namespace bytes_detail

// The first byte of `text` at or after `from` that is one of `bytes`, or
// npos. One byte is memchr; a few are compared sixteen text bytes at a time
// where the CPU allows; more are looked up in a set of bits. Each way is
// faster than std::string_view::find_first_of, which calls memchr on
// `bytes` for every byte of the text.
inline size_t find_any_byte(std::string_view text, std::string_view bytes, size_t from = 0) {
  if (from >= text.size() || bytes.empty()) return std::string_view::npos;
  if (bytes.size() == 1) return text.find(bytes[0], from);
#if defined(__SSE2__)
  if (bytes.size() <= bytes_detail::kMaxVectorBytes) {
    return bytes_detail::find_any_byte_vector(text, bytes, from);
  }
#endif
  return bytes_detail::find_in_bits(text, bytes_detail::ByteBits(bytes), from, text.size());
}

inline bool has_any_byte(std::string_view text, std::string_view bytes) {
  return find_any_byte(text, bytes) != std::string_view::npos;
}

inline bool has_ascii_digit(std::string_view text) {
  for (char c : text) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

// The bytes a text holds, from one scan, for several questions of the kind
// of has_any_byte about one text.
class ByteSet {
 public:
  explicit ByteSet(std::string_view text) {
    for (char c : text) present_[static_cast<unsigned char>(c)] = true;
  }
  bool any(std::string_view bytes) const {
    for (char c : bytes) {
      if (present_[static_cast<unsigned char>(c)]) return true;
    }
    return false;
  }

 private:
  std::array<bool, 256> present_{};
};

}  // namespace vyr::text
