#include "vi_normalizer/address_abbreviations.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "text/bytes.hpp"
#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/byte_rewriter.hpp"
#include "vi_normalizer/resources.hpp"

namespace vyr::vi_normalizer {
namespace {

// What may follow an abbreviation.
enum Follows : unsigned {
  kNumber = 1,  // «Q.3», «QL1A»
  kName = 2,    // «Q. Cầu Giấy»
};

struct AddressAbbreviation {
  std::string_view written;
  std::string_view reading;  // empty: the abbreviation stays, its dot goes
  bool dotted;               // written with a dot after it
  unsigned follows;
  bool needs_address;  // read so only where an address surrounds it
};

// Longer forms first where one begins another: «QL» before «Q».
constexpr std::array<AddressAbbreviation, 13> kAbbreviations = {{
    {"QL", "quốc lộ", true, kNumber, false},
    {"QL", "quốc lộ", false, kNumber, false},
    {"TX", "thị xã", true, kNumber | kName, false},
    {"TT", "thị trấn", true, kName, true},
    {"Tp", "thành phố", true, kName, false},
    {"Q", "quận", true, kNumber | kName, false},
    {"Q", "quận", false, kNumber, true},
    {"P", "phường", true, kNumber | kName, true},
    {"P", "phường", false, kNumber, true},
    {"H", "huyện", true, kName, true},
    // Titles and places of the tables that a name follows: only the dot goes.
    {"TP", "", true, kName, false},
    {"TS", "", true, kName, false},
    {"GS", "", true, kName, false},
}};

// More titles of the tables read before a name («PGS. Trần», «ThS. Lê»).
constexpr std::array<std::string_view, 3> kMoreTitles = {"PGS", "ThS", "BS"};

// The words after which a place is an address: «ở Q1», «khu vực P.12».
constexpr std::array<std::string_view, 7> kPlaceWords = {"ở",   "tại", "thuộc", "tới",
                                                         "vực", "bàn", "quanh"};

bool is_word_char(char32_t c) { return c == '_' || text::is_alphanumeric(c) || text::is_mark(c); }

bool is_space(char32_t c) { return text::is_space_class(c); }

size_t skip_spaces(std::string_view text, size_t pos) {
  size_t next = 0;
  while (pos < text.size() && is_space(text::char_at(text, pos, &next))) pos = next;
  return pos;
}

size_t skip_spaces_back(std::string_view text, size_t pos) {
  while (pos > 0 && is_space(text::char_before(text, pos))) {
    pos = text::char_start_before(text, pos);
  }
  return pos;
}

// The end of the number at `pos` («3», «12A», «1A»), or nothing when no
// number stands there whole: a date or quarter goes on after it («3/2024»,
// «3.2024», «3-2024»), or a word goes on from it.
std::optional<size_t> number_end(std::string_view text, size_t pos) {
  if (!text::ascii_digit_at(text, pos)) return std::nullopt;
  size_t end = pos;
  while (text::ascii_digit_at(text, end)) ++end;
  if (end < text.size() && text::is_ascii_letter(static_cast<unsigned char>(text[end]))) ++end;
  if (end < text.size()) {
    const char c = text[end];
    if ((c == '/' || c == '.' || c == '-' || c == ',') && text::ascii_digit_at(text, end + 1)) {
      return std::nullopt;
    }
    size_t next = 0;
    if (is_word_char(text::char_at(text, end, &next))) return std::nullopt;
  }
  return end;
}

bool name_at(std::string_view text, size_t pos) {
  if (pos >= text.size()) return false;
  size_t next = 0;
  const char32_t c = text::char_at(text, pos, &next);
  return text::is_uppercase(c) && text::is_alphabetic(c);
}

// The end of the name that starts at `pos`: its words that begin with a
// capital, each after one space («Bến Nghé», «Tân Tạo A»).
size_t name_end(std::string_view text, size_t pos) {
  size_t end = pos;
  size_t next = 0;
  while (name_at(text, pos)) {
    while (pos < text.size() && is_word_char(text::char_at(text, pos, &next))) pos = next;
    end = pos;
    if (pos >= text.size() || text[pos] != ' ') break;
    ++pos;
  }
  return end;
}

// The word that ends at `end`.
std::string_view word_as_written(std::string_view text, size_t end) {
  size_t start = end;
  while (start > 0 && is_word_char(text::char_before(text, start))) {
    start = text::char_start_before(text, start);
  }
  return text.substr(start, end - start);
}

// The word that ends at `end`, lower-cased.
std::string word_before(std::string_view text, size_t end) {
  return text::to_lower(word_as_written(text, end));
}

bool has_lower_case_letter(std::string_view word) {
  for (size_t pos = 0; pos < word.size();) {
    const char32_t c = text::decode_utf8(word, pos);
    if (text::is_alphabetic(c) && !text::is_uppercase(c)) return true;
  }
  return false;
}

struct Found {
  const AddressAbbreviation* abbreviation;
  size_t start;
  size_t rest;  // where what follows the abbreviation (its number or name) begins
  size_t end;   // the end of the number or name that follows
};

// The abbreviation that starts at `pos`, with what follows it.
std::optional<Found> abbreviation_at(std::string_view text, size_t pos) {
  for (const AddressAbbreviation& a : kAbbreviations) {
    if (text.compare(pos, a.written.size(), a.written) != 0) continue;
    size_t at = pos + a.written.size();
    if (a.dotted) {
      if (at >= text.size() || text[at] != '.') continue;
      at = skip_spaces(text, at + 1);
    }
    if ((a.follows & kNumber) != 0) {
      if (std::optional<size_t> end = number_end(text, at)) return Found{&a, pos, at, *end};
    }
    // Every form a name follows is written with its dot.
    if ((a.follows & kName) != 0 && name_at(text, at)) {
      return Found{&a, pos, at, name_end(text, at)};
    }
  }
  return std::nullopt;
}

// Whether a word starts at `pos`: no word character and no dot right before.
bool starts_word(std::string_view text, size_t pos) {
  if (pos == 0) return true;
  const char32_t before = text::char_before(text, pos);
  return before != '.' && !is_word_char(before);
}

// Whether another part of an address begins at `pos`, after white space and
// one comma: «, P.4», «, TP.HCM», « Q.Tân Bình»; not «, Q2».
bool address_part_at(std::string_view text, size_t pos) {
  pos = skip_spaces(text, pos);
  if (pos < text.size() && text[pos] == ',') pos = skip_spaces(text, pos + 1);
  if (pos >= text.size()) return false;
  // A bare «Q2» after «Q1, » may be a quarter as well: only a dotted form
  // is sure.
  if (const std::optional<Found> found = abbreviation_at(text, pos)) {
    return found->abbreviation->dotted;
  }
  for (std::string_view key : {"TP", "HN", "HCM", "Hà Nội", "Quận", "Phường", "Huyện"}) {
    if (text.compare(pos, key.size(), key) == 0) return true;
  }
  return false;
}

// Whether an address stands before the abbreviation at `start`: a comma after
// a name («Lê Lợi, P.12»; for a bare «Q1» only after a word with small
// letters, so that «Q1, Q2» stay quarters), a place word («ở Q1»), or a part
// of an address just read (`last_part_end`).
bool address_before(std::string_view text, size_t start, size_t last_part_end, bool bare) {
  const size_t end = skip_spaces_back(text, start);
  if (end == 0) return false;
  if (last_part_end != std::string_view::npos && end <= last_part_end + 1 &&
      (end == last_part_end || text[end - 1] == ',')) {
    return true;
  }
  const char before = text[end - 1];
  if (before == ',' || before == ';' || before == ':') {
    if (!bare) return true;
    // A name before the comma: a word with a capital and small letters.
    const size_t word_end = skip_spaces_back(text, end - 1);
    const std::string_view word = word_as_written(text, word_end);
    size_t first = 0;
    return !word.empty() && text::is_uppercase(text::decode_utf8(word, first)) &&
           has_lower_case_letter(word);
  }
  const std::string word = word_before(text, end);
  for (std::string_view place : kPlaceWords) {
    if (word == place) return true;
  }
  return false;
}

// Whether a title of the tables followed by a dot and a name begins at `pos`
// and is no longer key of its own («PGS.TS»). Gives the end of its dot.
std::optional<size_t> title_dot_at(std::string_view text, size_t pos) {
  for (std::string_view title : kMoreTitles) {
    if (text.compare(pos, title.size(), title) != 0) continue;
    const size_t dot = pos + title.size();
    if (dot >= text.size() || text[dot] != '.') continue;
    if (!name_at(text, skip_spaces(text, dot + 1))) continue;
    return dot;
  }
  return std::nullopt;
}

// Whether the abbreviation at `found` with its dot begins a longer key of the
// tables («TP.HCM», «GS.TS»), which the tables read whole.
bool begins_dotted_key(std::string_view text, const Found& found) {
  size_t end = found.rest;
  size_t next = 0;
  while (end < text.size() && is_word_char(text::char_at(text, end, &next))) end = next;
  return COMBINED_EXCEPTIONS().find(text.substr(found.start, end - found.start)) != nullptr;
}

// Whether the text may hold an abbreviation of the tables above: the last
// letter of one right before a dot («Q.», «Tp.», «GS.»), or «Q», «P» or
// «QL» before a digit. Searches for the rare bytes only.
bool may_hold_abbreviation(std::string_view text) {
  constexpr std::string_view kBeforeDot = "QLXTpPHSB";
  for (size_t dot = text.find('.', 1); dot != std::string_view::npos;
       dot = text.find('.', dot + 1)) {
    if (kBeforeDot.find(text[dot - 1]) != std::string_view::npos) return true;
  }
  for (char letter : {'Q', 'P'}) {
    for (size_t at = text.find(letter); at != std::string_view::npos;
         at = text.find(letter, at + 1)) {
      if (text::ascii_digit_at(text, at + 1) || (letter == 'Q' && at + 2 < text.size() && text[at + 1] == 'L' &&
                                     text::ascii_digit_at(text, at + 2))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool read_address_abbreviations(std::string_view text, std::string& out) {
  if (!may_hold_abbreviation(text)) return false;
  ByteRewriter rewriter(text, out);
  size_t last_part_end = std::string_view::npos;  // in `text`
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    // The first letters of the forms and titles above.
    if (c != 'Q' && c != 'P' && c != 'T' && c != 'H' && c != 'G' && c != 'B') continue;
    if (!starts_word(text, pos)) continue;
    if (const std::optional<size_t> dot = title_dot_at(text, pos)) {
      rewriter.replace(*dot, *dot + 1, " ");
      pos = *dot;
      continue;
    }
    const std::optional<Found> found = abbreviation_at(text, pos);
    if (!found || begins_dotted_key(text, *found)) continue;
    const AddressAbbreviation& a = *found->abbreviation;
    const bool bare = !a.dotted;
    if (a.needs_address && !address_before(text, pos, last_part_end, bare) &&
        !address_part_at(text, found->end)) {
      continue;
    }
    if (a.reading.empty()) {
      rewriter.replace(pos + a.written.size(), found->rest, " ");
    } else {
      rewriter.replace(pos, found->rest, std::string(a.reading) + ' ');
      // «QL14B» → «quốc lộ 14 bê»: the letter after the number is a letter,
      // not the magnitude «B» (tỷ) or a unit.
      if (text::ascii_digit_at(text, found->rest) && !text::ascii_digit_at(text, found->end - 1)) {
        const char letter = static_cast<char>(text[found->end - 1] | 0x20);
        std::string number(text.substr(found->rest, found->end - 1 - found->rest));
        number += ' ';
        number += *VI_LETTER_NAMES().find(std::string_view(&letter, 1));  // every one is named
        rewriter.replace(found->rest, found->end, number);
      }
    }
    last_part_end = found->end;
    pos = std::max(pos, rewriter.copied() - 1);  // past what was replaced
  }
  return rewriter.finish();
}

}  // namespace vyr::vi_normalizer
