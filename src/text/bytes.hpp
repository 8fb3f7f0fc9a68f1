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

#if defined(__SSE2__)
// Sets of up to this many bytes are compared sixteen text bytes at a time.
constexpr size_t kMaxVectorBytes = 8;

// A set of 1 to kMaxVectorBytes bytes, each repeated over a block of sixteen.
class VectorBytes {
 public:
  explicit VectorBytes(std::string_view bytes) : count_(bytes.size()) {
    for (size_t k = 0; k < count_; ++k) needles_[k] = _mm_set1_epi8(bytes[k]);
  }
  // 0xFF in each byte of `block` that is in the set, 0 in the others.
  __m128i in(__m128i block) const {
    __m128i hits = _mm_cmpeq_epi8(block, needles_[0]);
    for (size_t k = 1; k < count_; ++k) {
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, needles_[k]));
    }
    return hits;
  }

 private:
  __m128i needles_[kMaxVectorBytes];
  size_t count_;
};

inline __m128i block_at(std::string_view text, size_t pos) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
}

// The position of the first byte marked in `hits` after `base`, or npos.
inline size_t first_hit(__m128i hits, size_t base) {
  const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
  return mask != 0 ? base + static_cast<size_t>(std::countr_zero(mask)) : std::string_view::npos;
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
  size_t i = from;
#if defined(__SSE2__)
  if (bytes.size() <= bytes_detail::kMaxVectorBytes) {
    const bytes_detail::VectorBytes set(bytes);
    for (; i + 16 <= text.size(); i += 16) {
      const size_t hit = bytes_detail::first_hit(set.in(bytes_detail::block_at(text, i)), i);
      if (hit != std::string_view::npos) return hit;
    }
  }
#endif
  const bytes_detail::ByteBits set(bytes);
  for (; i < text.size(); ++i) {
    if (set.has(text[i])) return i;
  }
  return std::string_view::npos;
}

// The first position at or after `from` of a byte of `first` with a byte of
// `second` right after it, or npos: «a  b» for " ", " \t" → 1.
inline size_t find_byte_pair(std::string_view text, std::string_view first, std::string_view second,
                             size_t from = 0) {
  if (first.empty() || second.empty()) return std::string_view::npos;
  size_t i = from;
#if defined(__SSE2__)
  if (first.size() <= bytes_detail::kMaxVectorBytes &&
      second.size() <= bytes_detail::kMaxVectorBytes) {
    const bytes_detail::VectorBytes in_first(first), in_second(second);
    // A block and the block one byte further on, both inside the text.
    for (; i + 17 <= text.size(); i += 16) {
      const __m128i hits = _mm_and_si128(in_first.in(bytes_detail::block_at(text, i)),
                                         in_second.in(bytes_detail::block_at(text, i + 1)));
      const size_t hit = bytes_detail::first_hit(hits, i);
      if (hit != std::string_view::npos) return hit;
    }
  }
#endif
  const bytes_detail::ByteBits first_bits(first), second_bits(second);
  for (; i + 1 < text.size(); ++i) {
    if (first_bits.has(text[i]) && second_bits.has(text[i + 1])) return i;
  }
  return std::string_view::npos;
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

// Whether text[pos] is an ASCII digit; false past the end.
inline bool ascii_digit_at(std::string_view text, size_t pos) {
  return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// A byte of ASCII white space: « », \t, \n, \v, \f, \r.
inline bool is_space_byte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The run of non-space bytes of `text` that ends at `end`, reaching back no
// further than `floor`.
inline std::string_view word_ending_at(std::string_view text, size_t end, size_t floor) {
  size_t start = end;
  while (start > floor && !is_space_byte(text[start - 1])) --start;
  return text.substr(start, end - start);
}

// The run of non-space bytes of `text` that starts at `start`, reaching no
// further than `ceiling`.
inline std::string_view word_starting_at(std::string_view text, size_t start, size_t ceiling) {
  size_t end = start;
  while (end < ceiling && !is_space_byte(text[end])) ++end;
  return text.substr(start, end - start);
}

}  // namespace vyr::text
