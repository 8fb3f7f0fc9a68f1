#include "vi_normalizer/written_numbers.hpp"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "text/bytes.hpp"
#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/num2vi.hpp"
#include "vi_normalizer/number_context.hpp"

namespace vyr::vi_normalizer {

namespace {

// Whether a letter or a digit stands at text[pos].
bool alphanumeric_at(std::string_view text, size_t pos) {
  size_t next = 0;
  return pos < text.size() && text::is_alphanumeric(text::char_at(text, pos, &next));
}

// Whether a decimal or date part goes on at text[pos]: one of ".,:/" and a digit.
bool number_goes_on_at(std::string_view text, size_t pos) {
  return pos < text.size() &&
         (text[pos] == '.' || text[pos] == ',' || text[pos] == ':' || text[pos] == '/') &&
         text::ascii_digit_at(text, pos + 1);
}

// Length of the dash "-", U+2013 or U+2014 at text[pos], or 0.
size_t dash_at(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == '-') return 1;
  if (text.compare(pos, 3, "\u2013") == 0 || text.compare(pos, 3, "\u2014") == 0) return 3;
  return 0;
}

size_t after_blanks(std::string_view text, size_t pos) {
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
  return pos;
}

// Appends text[copied, end) to `out` (made ready on the first change) and
// moves `copied` there.
void copy_up_to(std::string_view text, size_t end, size_t& copied, bool& any, std::string& out) {
  if (!any) {
    out.clear();
    out.reserve(text.size() + 16);
    any = true;
  }
  out.append(text.data() + copied, end - copied);
  copied = end;
}

// ---------------------------------------------------------------------------
// The sign after «âm»

// The length of the word «âm», in any case, at text[pos], or 0.
size_t am_at(std::string_view text, size_t pos) {
  if (pos + 3 > text.size() || text[pos] != '\xC3') return 0;
  const char second = text[pos + 1];
  if (second != '\xA2' && second != '\x82') return 0;  // â, Â
  return text[pos + 2] == 'm' || text[pos + 2] == 'M' ? 3 : 0;
}

// ---------------------------------------------------------------------------
// Counts padded with zeros

// Where a range word («đến», «tới», «hoặc», «hay») and the blanks around it
// end, if one starts at text[pos] after blanks; else pos.
size_t after_range_word(std::string_view text, size_t pos) {
  const size_t start = after_blanks(text, pos);
  if (start == pos) return pos;
  for (std::string_view word : {std::string_view("đến"), std::string_view("tới"),
                                std::string_view("hoặc"), std::string_view("hay")}) {
    if (text.compare(start, word.size(), word) != 0) continue;
    const size_t end = after_blanks(text, start + word.size());
    if (end > start + word.size()) return end;
  }
  return pos;
}

// Where the next number of a chain of numbers («01-05», «01 đến 05») starts
// after the number that ends at text[end]; npos when the chain ends there.
size_t next_in_chain(std::string_view text, size_t end) {
  size_t pos = after_blanks(text, end);
  if (const size_t dash = dash_at(text, pos)) {
    pos = after_blanks(text, pos + dash);
    return text::ascii_digit_at(text, pos) ? pos : std::string_view::npos;
  }
  pos = after_range_word(text, end);
  return pos > end && text::ascii_digit_at(text, pos) ? pos : std::string_view::npos;
}

// Whether a chain of numbers may begin at text[pos]: nothing of a word, of a
// decimal, a fraction, a clock time or a code stands before it, nor a number
// and one space (the «000» of «100 000đ» is a thousands group).
bool may_start_count(std::string_view text, size_t pos) {
  if (pos == 0) return true;
  const char32_t before = text::char_before(text, pos);
  if (text::is_white_space(before)) {
    const size_t space = text::char_start_before(text, pos);
    return space == 0 || !text::ascii_digit_at(text, space - 1);
  }
  switch (before) {
    case '.':
    case ',':
    case '/':
    case ':':
    case '+':
    case '#':
    case '_':
    case '^':
      return false;
    default:
      return !text::is_alphanumeric(before);
  }
}

// Whether some "0" opens a run of two or three digits that no decimal, date
// or time part goes on from: «03», not «2024», «05/2024» or «08:30». Every
// padded count holds one; most texts hold none.
bool may_hold_zero_padded(std::string_view text) {
  for (size_t zero = text.find('0'); zero != std::string_view::npos;
       zero = text.find('0', zero + 1)) {
    if (zero > 0 && text::ascii_digit_at(text, zero - 1)) continue;
    size_t end = zero + 1;
    while (text::ascii_digit_at(text, end)) ++end;
    if (end - zero >= 2 && end - zero <= 3 && !number_goes_on_at(text, end)) return true;
    zero = end - 1;
  }
  return false;
}

bool is_zero_padded(std::string_view digits) {
  return digits.size() >= 2 && digits.size() <= 3 && digits[0] == '0';
}

// ---------------------------------------------------------------------------
// «tr» for triệu

bool is_t(char c) { return c == 't' || c == 'T'; }
bool is_r(char c) { return c == 'r' || c == 'R'; }

// Whether some `r` («r» or «R») follows a «t» or «T» glued to a digit.
bool has_tr_after_digit(std::string_view text, char r) {
  for (size_t at = text.find(r, 2); at != std::string_view::npos; at = text.find(r, at + 1)) {
    if (is_t(text[at - 1]) && text::ascii_digit_at(text, at - 2)) return true;
  }
  return false;
}

// Where the number that ends at text[end] starts: digits, with at most one
// "." or "," part; npos when none stands there or it is glued to a word.
size_t million_number_start(std::string_view text, size_t end) {
  size_t start = end;
  while (start > 0 && text::ascii_digit_at(text, start - 1)) --start;
  if (start == end) return std::string_view::npos;
  if (start >= 2 && (text[start - 1] == '.' || text[start - 1] == ',') &&
      text::ascii_digit_at(text, start - 2)) {
    start -= 1;
    while (start > 0 && text::ascii_digit_at(text, start - 1)) --start;
  }
  if (start == 0) return start;
  const char before = text[start - 1];
  if (before == '.' || before == ',' ||
      alphanumeric_at(text, text::char_start_before(text, start))) {
    return std::string_view::npos;
  }
  return start;
}

// The reading of the digits after «tr», as people say them: one or two are
// the next places, trailing zeros dropped («2» → «hai», «25» → «hai lăm»,
// «50» → «năm», «00» → «»); three are the thousands without their word
// («690» → «sáu trăm chín mươi», «050» → «không trăm năm mươi»).
std::string next_places(std::string_view digits) {
  if (digits.size() == 3) {
    // The group as it reads inside a longer number: «1050» → «một nghìn
    // không trăm năm mươi».
    constexpr std::string_view kThousand = "một nghìn";
    std::string number(1, '1');
    number.append(digits);
    const std::string words = n2w(number);
    return words.size() > kThousand.size() ? words.substr(kThousand.size() + 1) : std::string();
  }
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  return digits.empty() ? std::string() : n2w_decimal(digits);
}

// ---------------------------------------------------------------------------
// Thousands commas before counts

// Whether some "," stands between a digit and exactly three digits: every
// number «1,500» holds one; most texts hold none.
bool may_hold_thousands_comma(std::string_view text) {
  for (size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',', comma + 1)) {
    if (comma > 0 && text::ascii_digit_at(text, comma - 1) && text::ascii_digit_at(text, comma + 3) &&
        text::ascii_digit_at(text, comma + 2) && text::ascii_digit_at(text, comma + 1) &&
        !text::ascii_digit_at(text, comma + 4)) {
      return true;
    }
  }
  return false;
}

// Where the comma of a number of one to three digits, not led by a zero, and
// a comma before exactly three digits that spans text[start, end) stands
// («1,500»); npos for any other number.
size_t thousands_comma_in(std::string_view text, size_t start, size_t end) {
  const size_t comma = text.find(',', start);
  if (comma >= end || comma - start > 3 || text[start] == '0' || end - comma != 4) {
    return std::string_view::npos;
  }
  return comma;
}

}  // namespace

bool drop_sign_after_am(std::string_view text, std::string& out) {
  size_t copied = 0;
  bool any = false;
  for (size_t pos = text.find('\xC3'); pos != std::string_view::npos;
       pos = text.find('\xC3', pos + 1)) {
    const size_t length = am_at(text, pos);
    if (length == 0 || (pos > 0 && text::is_alphabetic(text::char_before(text, pos)))) continue;
    size_t sign = pos + length;
    size_t next = 0;
    while (sign < text.size() && text::is_white_space(text::char_at(text, sign, &next))) {
      sign = next;
    }
    const size_t dash = dash_at(text, sign);
    if (dash == 0 || !text::ascii_digit_at(text, after_blanks(text, sign + dash))) continue;
    copy_up_to(text, sign, copied, any, out);
    if (sign == pos + length) out += ' ';  // «âm-5» → «âm 5»
    copied = sign + dash;
    pos = copied - 1;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

bool read_zero_padded_counts(std::string_view text, std::string& out) {
  if (!may_hold_zero_padded(text)) return false;
  size_t copied = 0;
  bool any = false;
  std::vector<std::pair<size_t, size_t>> chain;
  size_t pos = 0;
  while (pos < text.size()) {
    if (!text::ascii_digit_at(text, pos) || !may_start_count(text, pos)) {
      ++pos;
      continue;
    }
    chain.clear();
    bool padded = false;
    size_t end = pos;
    for (size_t start = pos; start != std::string_view::npos; start = next_in_chain(text, end)) {
      end = start;
      while (text::ascii_digit_at(text, end)) ++end;
      chain.emplace_back(start, end);
      padded = padded || is_zero_padded(text.substr(start, end - start));
      if (number_goes_on_at(text, end)) {
        padded = false;  // a decimal, a fraction or a date: no count
        break;
      }
    }
    if (padded && counted_word_end(text, end) != std::string_view::npos &&
        !follows_label_word(text, pos) && !follows_capitals(text, pos)) {
      for (const auto& [start, stop] : chain) {
        const std::string_view digits = text.substr(start, stop - start);
        if (!is_zero_padded(digits)) continue;
        copy_up_to(text, start, copied, any, out);
        const size_t first_kept = digits.find_first_not_of('0');
        copied = first_kept == std::string_view::npos ? stop - 1 : start + first_kept;
      }
    }
    pos = end;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

bool read_million_shorthands(std::string_view text, std::string& out) {
  if (!has_tr_after_digit(text, 'r') && !has_tr_after_digit(text, 'R')) return false;
  size_t copied = 0;
  bool any = false;
  for (size_t pos = 1; pos + 1 < text.size(); ++pos) {
    if (!is_t(text[pos]) || !is_r(text[pos + 1]) || !text::ascii_digit_at(text, pos - 1)) continue;
    const size_t start = million_number_start(text, pos);
    if (start == std::string_view::npos || start < copied) continue;
    size_t end = pos + 2;
    while (text::ascii_digit_at(text, end) && end - pos <= 5) ++end;
    const std::string_view tail = text.substr(pos + 2, end - pos - 2);
    // Places after a decimal («1,5tr2») are no amount people write.
    const bool decimal =
        text.substr(start, pos - start).find_first_of(".,") != std::string_view::npos;
    // «2tr/1 người» is an amount per person; «1tr2/3», «1tr2.5» are no amounts.
    const bool per = tail.empty() && end < text.size() && text[end] == '/';
    if (tail.size() > 3 || (decimal && !tail.empty()) || (number_goes_on_at(text, end) && !per)) {
      continue;
    }
    if (alphanumeric_at(text, end)) {
      // «2tr100k»: the thousands after it are an amount of their own.
      if (tail.empty() || (text[end] != 'k' && text[end] != 'K') ||
          alphanumeric_at(text, end + 1)) {
        continue;
      }
      copy_up_to(text, pos, copied, any, out);
      out += " triệu ";
      copied = pos + 2;
      pos = end;
      continue;
    }
    copy_up_to(text, pos, copied, any, out);
    out += " triệu";
    const std::string places = next_places(tail);
    if (!places.empty()) {
      out += ' ';
      out += places;
    }
    copied = end;
    pos = end - 1;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

bool read_thousands_commas_before_counts(std::string_view text, std::string& out) {
  if (!may_hold_thousands_comma(text)) return false;
  size_t copied = 0;
  bool any = false;
  std::vector<std::pair<size_t, size_t>> chain;
  size_t pos = 0;
  while (pos < text.size()) {
    if (!text::ascii_digit_at(text, pos) || !may_start_count(text, pos)) {
      ++pos;
      continue;
    }
    chain.clear();
    bool grouped = false;
    bool decimal = false;
    size_t end = pos;
    for (size_t start = pos; start != std::string_view::npos; start = next_in_chain(text, end)) {
      end = start;
      while (text::ascii_digit_at(text, end)) ++end;
      if (end < text.size() && text[end] == ',' && text::ascii_digit_at(text, end + 1)) {
        end += 1;
        while (text::ascii_digit_at(text, end)) ++end;
        // «1,5 đến 2,500 người»: the chain writes decimals
        decimal = decimal || thousands_comma_in(text, start, end) == std::string_view::npos;
        grouped = true;
      }
      chain.emplace_back(start, end);
      if (number_goes_on_at(text, end)) {
        decimal = true;  // «1,500.5», «1,500/2»: no count of this kind
        break;
      }
    }
    if (grouped && !decimal && counts_people_or_things(text, end)) {
      for (const auto& [start, stop] : chain) {
        const size_t comma = thousands_comma_in(text, start, stop);
        if (comma == std::string_view::npos) continue;
        copy_up_to(text, comma, copied, any, out);
        copied = comma + 1;
      }
    }
    pos = end;
  }
  if (any) out.append(text.data() + copied, text.size() - copied);
  return any;
}

}  // namespace vyr::vi_normalizer
