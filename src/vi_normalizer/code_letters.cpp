#include "vi_normalizer/code_letters.hpp"

#include <cstdint>
#include <cstring>
#include <utility>

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/acronyms.hpp"

namespace vyr::vi_normalizer {
namespace {

bool is_letter(char32_t c) { return c < 0x80 ? text::is_ascii_letter(c) : text::is_alphabetic(c); }

bool is_capital(char32_t c) {
  return c < 0x80 ? (c >= 'A' && c <= 'Z') : text::is_alphabetic(c) && text::is_uppercase(c);
}

bool is_white_space_at(std::string_view text, size_t pos, size_t* next) {
  return text::is_white_space(text::char_at(text, pos, next));
}

// The letter runs of one code: how many there are, and how many of them
// hold two letters or more.
struct LetterRuns {
  size_t all = 0;
  size_t long_ones = 0;
};

LetterRuns count_letter_runs(std::string_view code) {
  LetterRuns runs;
  size_t length = 0;  // of the open run
  const auto close = [&] {
    if (length > 0) ++runs.all;
    if (length > 1) ++runs.long_ones;
    length = 0;
  };
  for (size_t pos = 0, next = 0; pos < code.size(); pos = next) {
    if (is_letter(text::char_at(code, pos, &next))) {
      ++length;
    } else {
      close();
    }
  }
  close();
  return runs;
}

// The code around byte `pos`: the stretch of text without white space.
std::pair<size_t, size_t> code_around(std::string_view text, size_t pos) {
  size_t start = pos;
  while (start > 0) {
    const size_t before = text::char_start_before(text, start);
    size_t next = 0;
    if (is_white_space_at(text, before, &next)) break;
    start = before;
  }
  size_t end = pos;
  for (size_t next = 0; end < text.size() && !is_white_space_at(text, end, &next);) end = next;
  return {start, end};
}

// Where the capitals that start at byte `start` end; their number in *count.
size_t capitals_end(std::string_view text, size_t start, size_t* count) {
  size_t end = start;
  *count = 0;
  for (size_t next = 0; end < text.size() && is_capital(text::char_at(text, end, &next));) {
    end = next;
    ++*count;
  }
  return end;
}

// The first ASCII digit of `text` at or after `from`, or npos. Eight bytes
// are tested at a time: digits are rare in running text, and this step reads
// every text.
size_t find_ascii_digit(std::string_view text, size_t from) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + i, 8);
    // A digit becomes a byte from 0 to 9, and only a byte below 10 borrows
    // into its own top bit.
    const uint64_t offset = bytes ^ (kOnes * '0');
    if (((offset - kOnes * 10) & ~offset & (kOnes * 0x80)) != 0) break;
  }
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool spell_letters_after_digits(std::string_view text, std::string& out) {
  size_t copied = 0;
  bool any = false;
  size_t code_end = 0;  // of the code whose letter runs `runs` counts
  LetterRuns runs;
  for (size_t i = find_ascii_digit(text, 0); i != std::string_view::npos && i + 1 < text.size();
       i = find_ascii_digit(text, i + 1)) {
    // Only a capital may follow: an ASCII one, or a letter beyond ASCII.
    const auto after = static_cast<unsigned char>(text[i + 1]);
    if (after < 0x80 && (after < 'A' || after > 'Z')) continue;
    const size_t start = i + 1;
    size_t count = 0;
    const size_t end = capitals_end(text, start, &count);
    if (count == 0) continue;
    i = end - 1;
    size_t next = 0;
    // One capital is the single letters' to read; a run that goes on in
    // small letters is a word or a unit («3DMark», «5GHz»).
    if (count < 2 || (end < text.size() && is_letter(text::char_at(text, end, &next)))) continue;
    if (start >= code_end) {
      const auto [code_start, end_of_code] = code_around(text, start);
      runs = count_letter_runs(text.substr(code_start, end_of_code - code_start));
      code_end = end_of_code;
    }
    // This run is one of the long ones; the others all single letters.
    const LetterNames names =
        runs.all > 1 && runs.long_ones == 1 ? LetterNames::kVietnamese : LetterNames::kEnglish;
    if (!any) {
      out.clear();
      out.reserve(text.size() + 32);
      any = true;
    }
    out.append(text.data() + copied, start - copied);
    out += ' ';
    out += read_capital_run(text.substr(start, end - start), names);
    if (end < text.size() && text::is_alphanumeric(text::char_at(text, end, &next))) out += ' ';
    copied = end;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

}  // namespace vyr::vi_normalizer
