#include "vi_normalizer/character_folds.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/misc.hpp"

namespace vyr::vi_normalizer {

namespace {

// The typographic apostrophes that word processors, phones and fonts type for
// the ASCII one.
bool is_typographic_apostrophe(char32_t c) {
  return c == U'\u2019' || c == U'\u2018' || c == U'\u201B' || c == U'\u02BC' || c == U'\uFF07';
}

// The minus sign U+2212 and its small and full-width forms, typed for "-".
bool is_minus_sign(char32_t c) { return c == U'\u2212' || c == U'\uFE63' || c == U'\uFF0D'; }

// The letters of a Roman numeral character (its compatibility decomposition,
// and for the old forms of one thousand, six and fifty the letters of the same
// value), or nothing for any other character: «Ⅻ» → «XII», «ⅳ» → «iv», «ↀ»
// → «M».
std::string_view roman_numeral_letters(char32_t c) {
  static constexpr std::string_view kNumerals[] = {
      "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "L", "C", "D", "M",
      "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x", "xi", "xii", "l", "c", "d", "m"};
  if (c >= U'\u2160' && c <= U'\u217F') return kNumerals[c - U'\u2160'];
  if (c == U'\u2180') return "M";   // ↀ
  if (c == U'\u2185') return "VI";  // ↅ
  if (c == U'\u2186') return "L";   // ↆ
  return {};
}

// What the fold writes for the character c at text[pos, next), or nothing when
// c stays.
std::string_view folded_character(std::string_view text, size_t pos, size_t next, char32_t c,
                                  char& digit) {
  if (is_typographic_apostrophe(c)) {
    size_t after = next;
    const bool between_letters = pos > 0 && next < text.size() &&
                                 text::is_alphabetic(text::char_before(text, pos)) &&
                                 text::is_alphabetic(text::char_at(text, next, &after));
    return between_letters ? std::string_view("'") : std::string_view();
  }
  if (is_minus_sign(c)) return "-";
  if (const int value = text::decimal_digit_value(c); value >= 0) {
    digit = static_cast<char>('0' + value);
    return std::string_view(&digit, 1);
  }
  return roman_numeral_letters(c);
}

// Every character beyond ASCII for which `fold` gives a text (in `scratch`)
// replaced by it; the others copied. ASCII bytes, the Latin letters of
// U+00C0..U+027F (× and ÷ among them have no other form) and the Vietnamese
// letters of U+1E00..U+1EFF, which no fold changes, are skipped undecoded, and so, when
// `skip_two_byte` is set, are the two-byte characters below U+0640 but for the
// modifier letters of U+0280..U+02BF.
template <class Fold>
bool fold_characters(std::string_view text, std::string& out, bool skip_two_byte, Fold fold) {
  size_t copied = 0;
  bool any = false;
  std::string scratch;
  for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      next = pos + 1;
      continue;
    }
    const bool latin_letter = lead >= 0xC3 && lead <= 0xC9;  // U+00C0..U+027F
    if ((latin_letter || (skip_two_byte && lead < 0xD9 && lead != 0xCA)) && pos + 1 < text.size()) {
      next = pos + 2;
      continue;
    }
    const auto second = pos + 1 < text.size() ? static_cast<unsigned char>(text[pos + 1]) : 0;
    if (lead == 0xE1 && pos + 2 < text.size() && second >= 0xB8 && second <= 0xBB) {
      next = pos + 3;
      continue;
    }
    const char32_t c = text::char_at(text, pos, &next);
    scratch.clear();
    if (!fold(text, pos, next, c, scratch)) continue;
    if (!any) {
      out.clear();
      out.reserve(text.size() + 16);
      any = true;
    }
    out.append(text.data() + copied, pos - copied);
    out += scratch;
    copied = next;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

}  // namespace

bool fold_digits_and_apostrophes(std::string_view text, std::string& out) {
  // The two-byte characters skipped hold no digit, no Roman numeral and no
  // apostrophe.
  return fold_characters(
      text, out, true,
      [](std::string_view t, size_t pos, size_t next, char32_t c, std::string& folded) {
        char digit = 0;
        folded = folded_character(t, pos, next, c, digit);
        return !folded.empty();
      });
}

namespace {

// A character the steps read or keep as a letter or digit: an ASCII letter
// or digit, a Vietnamese letter, "°", or a key of the symbol, superscript and
// subscript tables.
bool is_read_by_steps(char32_t c) {
  if (c < 0x80) return text::is_ascii_letter(c) || text::is_ascii_digit(c) || symbol_reading(c);
  return c == U'°' || is_kept_non_ascii(c) || symbol_reading(c) != nullptr;
}

// A character that no step reads and the stray-character step would turn into
// a space: not kept, not a Latin letter (spelled there), not a mark (dropped
// on a letter), not read by a table.
bool is_deleted_at_last_step(char32_t c) {
  return c >= 0x80 && !is_kept_non_ascii(c) && !text::is_white_space(c) &&
         !text::is_latin_letter(c) && !text::is_mark(c) && c != U'°' && c != kSuperscriptMinus &&
         symbol_reading(c) == nullptr;
}

// The decomposition that stands for c, or "" when c stays: «℃» → «°C», «㎏» →
// «kg», «𝐒» → «S», «①» → «1»; «…» (dots, which no step reads as a sign) and
// «²» (read by its table) stay.
std::string compatibility_form(char32_t c) {
  if (!is_deleted_at_last_step(c)) return {};
  std::string mapping = text::decomposition_mapping(c);
  for (size_t pos = 0; pos < mapping.size();) {
    if (!is_read_by_steps(text::decode_utf8(mapping, pos))) return {};
  }
  return mapping;
}

// Whether each character of the Basic Multilingual Plane has a compatibility
// form, as far as this thread has met it: 0 not met, 1 stays, 2 has a form.
std::vector<uint8_t>& known_compatibility_forms() {
  thread_local std::vector<uint8_t> known(0x10000, 0);
  return known;
}

// Whether the superscript digits that begin at text[start] are an exponent:
// they stand right after an ASCII digit, or after a word of ASCII letters
// (a lone «¹» there is a footnote mark), and are not a lone «²» or «³».
bool is_exponent_run(std::string_view text, size_t start, std::string_view digits) {
  if (start == 0 || digits == "2" || digits == "3") return false;
  const char before = text[start - 1];
  if (before >= '0' && before <= '9') return true;
  return ascii_word_start(text, start) != start && digits != "1";
}

// Whether the text may hold a superscript digit: «¹²³» (C2 B9, B2, B3) or
// «⁰⁴…⁹» (E2 81 B0, B4…B9).
bool may_hold_superscript_digit(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    if (b == 0xC2 && (second == 0xB2 || second == 0xB3 || second == 0xB9)) return true;
    if (b == 0xE2 && second == 0x81) return true;
  }
  return false;
}

}  // namespace

bool fold_compatibility_signs(std::string_view text, std::string& out) {
  std::vector<uint8_t>& known = known_compatibility_forms();
  return fold_characters(text, out, false,
                         [&known](std::string_view, size_t, size_t, char32_t c, std::string& form) {
                           if (c < 0x10000) {
                             if (known[c] == 0) known[c] = compatibility_form(c).empty() ? 1 : 2;
                             if (known[c] == 1) return false;
                           }
                           form = compatibility_form(c);
                           return !form.empty();
                         });
}

bool fold_superscript_exponents(std::string_view text, std::string& out) {
  if (!may_hold_superscript_digit(text)) return false;
  size_t copied = 0;
  bool any = false;
  for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      next = pos + 1;
      continue;
    }
    std::string digits;
    size_t end = pos;
    for (size_t after = end; end < text.size(); end = after) {
      const char digit = superscript_digit(text::char_at(text, end, &after));
      if (digit == 0) break;
      digits += digit;
    }
    if (digits.empty()) {
      text::char_at(text, pos, &next);
      continue;
    }
    next = end;
    if (!is_exponent_run(text, pos, digits)) continue;
    if (!any) {
      out.clear();
      out.reserve(text.size() + 8);
      any = true;
    }
    out.append(text.data() + copied, pos - copied);
    out += '^';
    out += digits;
    copied = end;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

}  // namespace vyr::vi_normalizer
