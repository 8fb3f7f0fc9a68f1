#include "vi_normalizer/digit_codes.hpp"

#include <algorithm>
#include <optional>

#include "text/bytes.hpp"
#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/num2vi.hpp"
#include "vi_normalizer/resources.hpp"

namespace vyr::vi_normalizer {

namespace {

constexpr size_t kCardGroup = 4;
constexpr size_t kLeastCardGroups = 3;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_code_char(char c) { return is_digit(c) || c == '*'; }
bool is_letter(char c) { return text::is_ascii_letter(static_cast<unsigned char>(c)); }

// Whether a code may begin after what stands before text[start]: nothing, or
// a character that does not make it part of a word, a number, an address or
// a sum.
bool may_start_at(std::string_view text, size_t start) {
  if (start == 0) return true;
  const char32_t before = text::char_before(text, start);
  switch (before) {
    case '.':
    case ',':
    case '/':
    case '-':
    case '+':
    case '*':
    case '_':
    case '@':
    case '&':
    case '=':
    case '#':
    case '^':
      return false;
    default:
      return !text::is_alphanumeric(before);
  }
}

// Whether nothing of a code goes on at text[pos]: the end, or a character
// that is no letter, digit or star and no "." or "," before a digit.
bool ends_at(std::string_view text, size_t pos) {
  if (pos >= text.size()) return true;
  if (text[pos] == '*') return false;
  if ((text[pos] == '.' || text[pos] == ',') && text::ascii_digit_at(text, pos + 1)) return false;
  size_t next = 0;
  return !text::is_alphanumeric(text::char_at(text, pos, &next));
}

// «75**» → «bảy năm sao sao».
std::string char_by_char(std::string_view code) {
  std::string out;
  for (char c : code) {
    if (!out.empty()) out += ' ';
    out += c == '*' ? std::string("sao") : n2w_single(std::string_view(&c, 1));
  }
  return out;
}

// «51» → «năm mốt», «29» → «hai chín», «30» → «ba mươi», «15» → «mười lăm»:
// a two-digit number as it is said in a code, its «mươi» left out before a
// last digit.
std::string short_two_digits(std::string_view digits) {
  if (digits[0] == '0') return n2w_single(digits);
  const std::string full = n2w(digits);
  constexpr std::string_view kTens = " mươi ";
  const size_t tens = full.find(kTens);
  if (tens == std::string::npos) return full;
  std::string out = full.substr(0, tens + 1);
  out.append(full, tens + kTens.size());
  return out;
}

// A code found at a start: where it ends and how it reads.
struct Found {
  size_t end;
  std::string reading;
};

// «51B-123.45», «29B1-12345», «30E-1234» at text[start].
std::optional<Found> licence_plate_at(std::string_view text, size_t start) {
  size_t pos = start;
  if (!text::ascii_digit_at(text, pos) || !text::ascii_digit_at(text, pos + 1)) return std::nullopt;
  pos += 2;
  if (pos >= text.size() || !text::is_ascii_letter(static_cast<unsigned char>(text[pos])))
    return std::nullopt;
  const size_t series = pos++;
  const bool series_digit = text::ascii_digit_at(text, pos);
  if (series_digit) ++pos;
  if (pos >= text.size() || text[pos] != '-') return std::nullopt;
  const size_t number = ++pos;
  while (text::ascii_digit_at(text, pos) && pos - number <= 5) ++pos;
  const size_t digits = pos - number;
  std::string tail(text.substr(number, digits));
  // «123.45», «12345», «1234»; three digits alone make no plate.
  if (digits == 3 && pos < text.size() && text[pos] == '.' && text::ascii_digit_at(text, pos + 1) &&
      text::ascii_digit_at(text, pos + 2)) {
    tail.append(text.substr(pos + 1, 2));
    pos += 3;
  } else if (digits < 4 || digits > 5) {
    return std::nullopt;
  }
  if (!ends_at(text, pos)) return std::nullopt;
  std::string reading = short_two_digits(text.substr(start, 2));
  reading += ' ';
  const std::string letter = text::to_lower(text.substr(series, 1));
  reading += *VI_LETTER_NAMES().find(letter);
  if (series_digit) {
    reading += ' ';
    reading += n2w_single(text.substr(series + 1, 1));
  }
  reading += ", ";
  reading += n2w_decimal(tail);
  return Found{pos, std::move(reading)};
}

// The run of code characters at text[pos]: its end.
size_t code_run_end(std::string_view text, size_t pos) {
  while (pos < text.size() && is_code_char(text[pos])) ++pos;
  return pos;
}

// «1900 2020 2099»: four digits that may be a year.
bool may_be_year(std::string_view group) {
  if (!std::all_of(group.begin(), group.end(), is_digit)) return false;
  return group.starts_with("19") || group.starts_with("20");
}

// Groups of four from text[start]: «1234 5678 9012 3456», «9704 **** ****
// 1234», «1903 4567 8901 23». *scanned is where the groups of four end, a
// code or not, so that the search goes on after them.
std::optional<Found> card_groups_at(std::string_view text, size_t start, size_t* scanned) {
  std::vector<std::string_view> groups;
  size_t end = start;  // after the last group
  for (size_t pos = start;;) {
    const size_t run = code_run_end(text, pos);
    if (run - pos != kCardGroup) break;
    groups.push_back(text.substr(pos, kCardGroup));
    end = run;
    if (run + 1 >= text.size() || text[run] != ' ' || !is_code_char(text[run + 1])) break;
    pos = run + 1;
  }
  *scanned = end;
  if (groups.size() < kLeastCardGroups) return std::nullopt;
  if (std::all_of(groups.begin(), groups.end(), may_be_year)) return std::nullopt;
  const auto has_digit = [](std::string_view g) {
    return std::any_of(g.begin(), g.end(), is_digit);
  };
  if (std::none_of(groups.begin(), groups.end(), has_digit)) return std::nullopt;
  // A shorter last group of digits: «… 8901 23».
  if (end + 1 < text.size() && text[end] == ' ' && text::ascii_digit_at(text, end + 1)) {
    const size_t last = code_run_end(text, end + 1);
    const std::string_view group = text.substr(end + 1, last - end - 1);
    if (group.size() < kCardGroup && std::all_of(group.begin(), group.end(), is_digit) &&
        ends_at(text, last)) {
      groups.push_back(group);
      end = last;
    }
  }
  if (!ends_at(text, end)) return std::nullopt;
  std::string reading;
  for (std::string_view group : groups) {
    if (!reading.empty()) reading += ", ";
    reading += char_by_char(group);
  }
  return Found{end, std::move(reading)};
}

// «****5678», «0938***321»: digits and a run of three or more masking stars,
// three digits at least; not «2**10», a power in code.
std::optional<Found> starred_digits_at(std::string_view text, size_t start) {
  const size_t end = code_run_end(text, start);
  const std::string_view run = text.substr(start, end - start);
  const auto digits = std::count_if(run.begin(), run.end(), is_digit);
  if (digits < 3 || run.find("***") == std::string_view::npos || !ends_at(text, end))
    return std::nullopt;
  return Found{end, char_by_char(run)};
}

// 1 when the space text[i] stands between code characters, else 0.
unsigned char joins_codes_at(std::string_view text, size_t i) {
  return static_cast<unsigned char>((text[i] == ' ') & is_code_char(text[i - 1]) &
                                    is_code_char(text[i + 1]));
}

// Whether the text may hold a code, by quick scans: two places where a
// space parts code characters (a card has them), a dash after a letter or a
// letter and a digit, after two digits (a plate), or three stars.
bool may_hold_codes(std::string_view text) {
  if (text.find("***") != std::string_view::npos) return true;
  for (size_t dash = text.find('-', 3); dash != std::string_view::npos;
       dash = text.find('-', dash + 1)) {
    const size_t series = is_letter(text[dash - 1]) ? dash - 1 : dash - 2;
    if (series >= 2 && is_letter(text[series]) && text::ascii_digit_at(text, series - 1) &&
        text::ascii_digit_at(text, series - 2))
      return true;
  }
  // Whether any space joins code characters, with no branch, which the
  // compiler vectorises; then how many, in the rare text that has one.
  unsigned char any = 0;
  for (size_t i = 1; i + 1 < text.size(); ++i) any |= joins_codes_at(text, i);
  if (any == 0) return false;
  size_t joins = 0;
  for (size_t i = 1; i + 1 < text.size(); ++i) joins += joins_codes_at(text, i);
  return joins >= kLeastCardGroups - 1;
}

}  // namespace

std::vector<DigitCode> find_digit_codes(std::string_view text) {
  std::vector<DigitCode> found;
  if (!may_hold_codes(text)) return found;
  size_t pos = 0;
  while (pos < text.size()) {
    if (!is_code_char(text[pos])) {
      ++pos;
      continue;
    }
    // Which shapes may start here, by the run of digits and stars alone.
    size_t run = pos;
    size_t stars = 0;
    for (; run < text.size() && is_code_char(text[run]); ++run) stars += text[run] == '*';
    const size_t length = run - pos;
    const bool plate = length == 2 && stars == 0 && run < text.size() && is_letter(text[run]);
    const bool card = length == kCardGroup && run + 1 < text.size() && text[run] == ' ' &&
                      is_code_char(text[run + 1]);
    const bool starred =
        stars >= 3 && text.substr(pos, length).find("***") != std::string_view::npos;
    if (!(plate || card || starred) || !may_start_at(text, pos)) {
      pos = run;
      continue;
    }
    size_t scanned = pos;
    std::optional<Found> code;
    if (plate) code = licence_plate_at(text, pos);
    if (!code && card) code = card_groups_at(text, pos, &scanned);
    if (!code && starred) code = starred_digits_at(text, pos);
    if (!code) {
      // No code starts inside what was read: go on after it.
      pos = std::max(scanned, run);
      continue;
    }
    found.push_back({pos, code->end, std::move(code->reading)});
    pos = code->end;
  }
  return found;
}

}  // namespace vyr::vi_normalizer
