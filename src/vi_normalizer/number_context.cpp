#include "vi_normalizer/number_context.hpp"

#include <string>

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/acronyms.hpp"
#include "vi_normalizer/resources.hpp"
#include "vi_normalizer/roman_primes.hpp"
#include "vi_normalizer/units.hpp"

namespace vyr::vi_normalizer {

namespace {

// The most bytes of white space looked over between a number and a word, the
// longest word read, and the longest spelled-out number in brackets.
constexpr size_t kMostSpaceBytes = 16;
constexpr size_t kLongestWordBytes = 24;
constexpr size_t kLongestBracketBytes = 48;

bool is_ascii_digit_at(std::string_view text, size_t pos) {
  return pos < text.size() && text::is_ascii_digit(static_cast<unsigned char>(text[pos]));
}

// Whether white space other than a line break starts at text[pos]; its end in *next.
bool line_space_at(std::string_view text, size_t pos, size_t* next) {
  if (pos >= text.size()) return false;
  const char32_t c = text::char_at(text, pos, next);
  return text::is_white_space(c) && c != '\n' && c != '\r' && c != '\v' && c != '\f' &&
         c != U'\u0085' && c != U'\u2028' && c != U'\u2029';
}

// Where the white space (no line break) that starts at text[pos] ends; pos
// itself when there is none or too much of it.
size_t after_spaces(std::string_view text, size_t pos) {
  size_t end = pos;
  size_t next = 0;
  while (end - pos <= kMostSpaceBytes && line_space_at(text, end, &next)) end = next;
  return end - pos > kMostSpaceBytes ? pos : end;
}

// The length of the square or cube sign «²», «³» at text[pos], or 0.
size_t power_sign_at(std::string_view text, size_t pos) {
  return text.compare(pos, 2, "\u00B2") == 0 || text.compare(pos, 2, "\u00B3") == 0 ? 2 : 0;
}

// The word that starts at text[pos]: letters, then the ASCII digits or the
// square or cube sign glued after them (the «2» of «m2», the «²» of «m²»).
// Empty when no letter stands there, when a letter or digit goes on after
// it, or when it is longer than any word looked for.
std::string_view word_at(std::string_view text, size_t pos) {
  size_t end = pos;
  size_t next = 0;
  while (end < text.size() && end - pos <= kLongestWordBytes &&
         text::is_alphabetic(text::char_at(text, end, &next))) {
    end = next;
  }
  if (end == pos) return {};
  while (end - pos <= kLongestWordBytes && is_ascii_digit_at(text, end)) ++end;
  if (end < text.size()) end += power_sign_at(text, end);
  if (end - pos > kLongestWordBytes) return {};
  if (end < text.size() && text::is_alphanumeric(text::char_at(text, end, &next))) return {};
  return text.substr(pos, end - pos);
}

// Where a number spelled out in brackets at text[pos] ends, white space after
// it included («(ba) », «(hai mươi) »); pos when there is none.
size_t after_spelled_number(std::string_view text, size_t pos) {
  if (pos >= text.size() || text[pos] != '(') return pos;
  size_t end = pos + 1;
  size_t next = 0;
  bool letters = false;
  while (end < text.size() && end - pos <= kLongestBracketBytes && text[end] != ')') {
    const char32_t c = text::char_at(text, end, &next);
    if (!text::is_alphabetic(c) && c != ' ') return pos;
    letters = letters || c != ' ';
    end = next;
  }
  if (!letters || end >= text.size() || text[end] != ')') return pos;
  return after_spaces(text, end + 1);
}

// Whether digits stand at text[pos] and end there; their end in *end.
bool digits_at(std::string_view text, size_t pos, size_t* end) {
  *end = pos;
  while (is_ascii_digit_at(text, *end)) ++*end;
  return *end > pos;
}

// Whether the day, month or year word `word`, which ends at text[end], opens
// a date rather than says what a count counts: a date with its separators
// after it («ngày 15/3/2024»), a day and «tháng» («ngày 15 tháng 3»), a month
// and «năm», or a year of four digits («năm 2024»). «01 năm 06 tháng» counts.
bool opens_date(std::string_view text, std::string_view word, size_t end) {
  const size_t number = after_spaces(text, end);
  size_t number_end = 0;
  if (!digits_at(text, number, &number_end)) return false;
  if (number_end < text.size() &&
      (text[number_end] == '/' || text[number_end] == '.' || text[number_end] == '-') &&
      is_ascii_digit_at(text, number_end + 1)) {
    return true;
  }
  if (word == "năm") return number_end - number == 4;
  const std::string_view next = word_at(text, after_spaces(text, number_end));
  return (word == "ngày" && next == "tháng") || (word == "tháng" && next == "năm");
}

bool starts_with_small_letter(std::string_view word) {
  size_t next = 0;
  const char32_t c = text::char_at(word, 0, &next);
  return text::is_alphabetic(c) && !text::is_uppercase(c);
}

bool has_case_change(std::string_view word) {
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    if (word[i] >= 'a' && word[i] <= 'z' && word[i + 1] >= 'A' && word[i + 1] <= 'Z') return true;
  }
  return false;
}

bool is_capitalised(std::string_view word) {
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'Z') return false;
  for (size_t i = 1; i < word.size(); ++i) {
    if (word[i] < 'a' || word[i] > 'z') return false;
  }
  return true;
}

}  // namespace

bool follows_label_word(std::string_view text, size_t pos) {
  return follows_word_of(text, pos, NUMBER_LABEL_WORDS()) || follows_numbering_word(text, pos);
}

namespace {

// The word of ASCII letters that white space (no line break) parts from
// byte `pos`: «Ultra» of «Ultra 7»; empty when another character stands
// there or the letters are the tail of a longer word («Việt»).
std::string_view ascii_word_before(std::string_view text, size_t pos) {
  size_t end = pos;
  while (end > 0 && pos - end <= kMostSpaceBytes) {
    const size_t before = text::char_start_before(text, end);
    size_t next = 0;
    if (!line_space_at(text, before, &next)) break;
    end = before;
  }
  if (end == pos || pos - end > kMostSpaceBytes) return {};
  size_t start = end;
  while (start > 0 && end - start <= kLongestWordBytes &&
         text::is_ascii_letter(static_cast<unsigned char>(text[start - 1]))) {
    --start;
  }
  if (start == end || end - start > kLongestWordBytes) return {};
  if (start > 0 && text::is_alphanumeric(text::char_before(text, start))) return {};
  return text.substr(start, end - start);
}

}  // namespace

bool follows_model_name(std::string_view text, size_t pos) {
  const std::string_view word = ascii_word_before(text, pos);
  return !word.empty() &&
         (has_case_change(word) || (is_capitalised(word) && !is_unmarked_syllable(word)));
}

bool follows_capitals(std::string_view text, size_t pos) {
  const std::string_view word = ascii_word_before(text, pos);
  return word.size() >= 2 &&
         word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string_view::npos;
}

size_t counted_word_end(std::string_view text, size_t pos) {
  const size_t start = after_spelled_number(text, after_spaces(text, pos));
  const std::string_view word = word_at(text, start);
  if (word.empty()) return std::string_view::npos;
  const size_t end = start + word.size();
  // «m²» is the unit «m» with its power.
  const size_t power = word.size() > 2 ? power_sign_at(word, word.size() - 2) : 0;
  if (is_unit_symbol(word.substr(0, word.size() - power))) return end;
  // A word glued to the number is a unit or a code («05kg», «01A»).
  if (start == pos || !starts_with_small_letter(word)) return std::string_view::npos;
  const std::string lowered = text::to_lower(word);
  if (FUNCTION_WORDS().contains(lowered) || opens_date(text, lowered, end)) {
    return std::string_view::npos;
  }
  return end;
}

bool counts_people_or_things(std::string_view text, size_t pos) {
  const size_t spaced = after_spaces(text, pos);
  const size_t start = after_spelled_number(text, spaced);
  const std::string_view word = spaced > pos ? word_at(text, start) : std::string_view();
  if (word.empty()) return false;
  const std::string lowered = text::to_lower(word);
  if (COUNTED_THING_WORDS().contains(lowered)) return true;
  const size_t end = start + word.size();
  const size_t second_start = after_spaces(text, end);
  const std::string_view second =
      second_start > end ? word_at(text, second_start) : std::string_view();
  return !second.empty() && COUNTED_THING_WORDS().contains(lowered + ' ' + text::to_lower(second));
}

}  // namespace vyr::vi_normalizer
