// The normalize_others sequence: what is left of letters, symbols and
// punctuation turned into speakable Vietnamese.
//
//   normalize_others("-5°C, (xem trang 5)")   // "âm 5 độ xê, , xem trang 5, "
//   normalize_others("3:2")                   // " 3 trên 2 "
//
// Twenty-six steps in a fixed order (the order is part of the behaviour: a
// form is consumed before a cruder later step would reach it): acronym
// exceptions, slash forms, domain suffixes, Roman numerals, named letters,
// letter-digit mixes, primes, unit powers, quotes, "<>", symbols and sub- or
// superscripts, brackets, temperatures and degrees, acronyms sentence by
// sentence, versions, number:number, colons and semicolons, and last every
// character outside the kept set becomes a space, except that a letter of the
// Latin script is spelled in ASCII letters (or kept) and a combining mark on
// one goes, so that no Latin word is split. Most digits stay digits for
// the general number pass that follows. The result is neither trimmed nor
// collapsed.
//
// Thread safe; the patterns are process-wide, compiled on first use. A search
// over the backtracking limit (Roman numerals, primes, acronyms, versions,
// number:number) throws vyr::Panic.
#pragma once

#include <string>
#include <string_view>

#include "text/regex.hpp"

namespace vyr::vi_normalizer {

std::string normalize_others(std::string_view text);

// Patterns of the steps, in step order (the others are their owners': the
// exception, Roman, prime, acronym and version patterns).
const text::Regex& DOMAIN_SUFFIXES_RE();
const text::Regex& RE_LETTER();
const text::Regex& RE_ALPHANUMERIC();
const text::Regex& RE_LETTER_DIGIT();
const text::Regex& RE_UNIT_POWERS();
const text::Regex& RE_CLEAN_QUOTES();
const text::Regex& RE_CLEAN_QUOTES_EDGES();
const text::Regex& RE_BRACKETS();
const text::Regex& RE_STRIP_BRACKETS();
const text::Regex& RE_TEMP_C_NEG();
const text::Regex& RE_TEMP_F_NEG();
const text::Regex& RE_TEMP_C();
const text::Regex& RE_TEMP_F();
const text::Regex& RE_DEGREE();
const text::Regex& RE_ACRONYMS_SPLIT();
const text::Regex& RE_STANDARD_COLON();
const text::Regex& RE_COLON_SEMICOLON();
// Every character outside the kept set: ASCII letters and digits, White_Space,
// the 134 precomposed Vietnamese letters with diacritics and . , ! ? _ ' -
const text::Regex& RE_CLEAN_OTHERS();
// Pre-checks: false only where the pattern surely has no match.
// RE_ALPHANUMERIC: a character that may be a digit, then an ASCII letter.
bool has_digit_before_letter(std::string_view text);
// RE_LETTER_DIGIT: an ASCII letter, then a character that may be a digit.
bool has_letter_before_digit(std::string_view text);
// RE_CLEAN_OTHERS: a character outside its kept set.
// «a|b», «a…b» → true; «Hà Nội, 5.» → false.
bool has_stray_character(std::string_view text);
// A character beyond ASCII that RE_CLEAN_OTHERS keeps: a Vietnamese letter.
bool is_kept_non_ascii(char32_t c);

// Shared with the character folds.
// The reading of one character by the symbol, superscript and subscript
// tables, in that order; nothing for a character in none of them.
const std::string_view* symbol_reading(char32_t c);
inline constexpr char32_t kSuperscriptMinus = U'\u207B';
// The ASCII digit of a superscript digit («³» → '3'), or 0 for any other
// character.
char superscript_digit(char32_t c);
// Where the word of ASCII letters that ends right before byte `end` begins,
// or `end` when there is none: a run of ASCII letters with no letter, digit
// or "_" of any script right before it. «mol·L» from its end → the «L».
size_t ascii_word_start(std::string_view text, size_t end);

// Per-match functions; each returns the text that replaces the whole match.
std::string read_standard_colon(const text::Captures& m);

// The acronym step alone: acronyms read by read_acronym, except inside a
// sentence written entirely in capitals, which stays as it is.
std::string read_acronyms_by_sentence(std::string_view text);

}  // namespace vyr::vi_normalizer
