#include "vi_normalizer/equations.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "text/bytes.hpp"
#include "text/char_classes.hpp"

namespace vyr::vi_normalizer {

namespace {

enum class Kind {
  kOther,      // a word: ends an expression
  kTerm,       // «5», «x²», «(3», «1/2»
  kVariableX,  // «x»: a variable, or a multiplication sign between numbers
  kBracket,    // «(» or «)» alone
  kFreeSign,   // «-», «−», «–», «:»: read only inside an expression
  kOperation,  // «+», «×», «*», «÷»: adds, multiplies or divides
  kRelation,   // «=», «≠», «<», «>», «≤», «≥», «≈», «⇒», «⇔»
  kOtherSign,  // «/», «±»
};

struct Token {
  size_t start, end;
  Kind kind;
  bool number;         // a term that is a number
  bool ends_sentence;  // «2,», «0.» : the expression ends after it
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return text::is_ascii_letter(static_cast<unsigned char>(c)); }

Kind sign_kind(std::string_view word) {
  for (std::string_view s : {"-", "\u2212", "\u2013", ":"}) {
    if (word == s) return Kind::kFreeSign;
  }
  for (std::string_view s : {"+", "\u00D7", "*", "\u00F7"}) {
    if (word == s) return Kind::kOperation;
  }
  for (std::string_view s :
       {"=", "\u2260", "<", ">", "\u2264", "\u2265", "\u2248", "\u21D2", "\u21D4"}) {
    if (word == s) return Kind::kRelation;
  }
  if (word == "/" || word == "\u00B1") return Kind::kOtherSign;
  return Kind::kOther;
}

// Length of a power at s[pos]: «²», «³» or «^» and digits; 0 for none.
size_t power_at(std::string_view s, size_t pos) {
  if (s.compare(pos, 2, "\u00B2") == 0 || s.compare(pos, 2, "\u00B3") == 0) return 2;
  if (pos < s.size() && s[pos] == '^') {
    size_t end = pos + 1;
    while (end < s.size() && is_digit(s[end])) ++end;
    return end > pos + 1 ? end - pos : 0;
  }
  return 0;
}

// Where a simple term that starts at s[pos] ends, or npos: a number with its
// separators and an optional variable («5», «0,1», «5x»), or one variable
// («x», «x1»), then an optional power and, after a number, a «%».
size_t simple_term_end(std::string_view s, size_t pos, bool* number) {
  size_t end = pos;
  while (end < s.size() && is_digit(s[end])) {
    ++end;
    if (end + 1 < s.size() && (s[end] == '.' || s[end] == ',') && is_digit(s[end + 1])) ++end;
  }
  *number = end > pos;
  if (end < s.size() && is_letter(s[end])) {
    ++end;
    if (!*number) {
      while (end < s.size() && is_digit(s[end])) ++end;
    }
  }
  if (end == pos) return std::string_view::npos;
  end += power_at(s, end);
  if (*number && end < s.size() && s[end] == '%') ++end;
  return end;
}

// Whether `core` is a term: a simple term, with a sign before it, or two
// over a "/" («1/2», «1/n»).
bool is_term(std::string_view core, bool* number) {
  size_t pos = 0;
  for (std::string_view sign : {"-", "+", "\u2212", "\u00B1"}) {
    if (core.starts_with(sign) && core.size() > sign.size()) {
      pos = sign.size();
      break;
    }
  }
  size_t end = simple_term_end(core, pos, number);
  if (end != std::string_view::npos && end < core.size() && core[end] == '/') {
    bool under = false;
    end = simple_term_end(core, end + 1, &under);
  }
  return end == core.size();
}

Token classify(std::string_view text, size_t start, size_t end) {
  Token t{start, end, Kind::kOther, false, false};
  std::string_view word = text.substr(start, end - start);
  t.kind = sign_kind(word);
  if (t.kind != Kind::kOther) return t;
  while (!word.empty() && (word.back() == ',' || word.back() == '.' || word.back() == ';' ||
                           word.back() == '!' || word.back() == '?')) {
    word.remove_suffix(1);
    t.ends_sentence = true;
  }
  const auto opening = [](char c) { return c == '(' || c == '[' || c == '{'; };
  const auto closing = [](char c) { return c == ')' || c == ']' || c == '}'; };
  while (!word.empty() && opening(word.front())) word.remove_prefix(1);
  while (!word.empty() && closing(word.back())) word.remove_suffix(1);
  if (word.empty()) {
    t.kind = t.ends_sentence ? Kind::kOther : Kind::kBracket;
  } else if (word == "x" || word == "X") {
    t.kind = Kind::kVariableX;
  } else if (is_term(word, &t.number)) {
    t.kind = Kind::kTerm;
  }
  return t;
}

bool is_term_kind(Kind k) { return k == Kind::kTerm || k == Kind::kVariableX; }

// The terms on each side of tokens[i], brackets passed over: both there.
bool between_terms(const std::vector<Token>& run, size_t i, bool* numbers) {
  size_t before = i;
  while (before > 0 && run[before - 1].kind == Kind::kBracket) --before;
  size_t after = i + 1;
  while (after < run.size() && run[after].kind == Kind::kBracket) ++after;
  if (before == 0 || after == run.size()) return false;
  const Token& left = run[before - 1];
  const Token& right = run[after];
  *numbers = left.number && right.number;
  return is_term_kind(left.kind) && is_term_kind(right.kind);
}

// Whether a run of terms and signs is an expression whose free signs are
// read: a relation, or two signs of which one adds, multiplies or divides.
bool reads_free_signs(const std::vector<Token>& run) {
  size_t signs = 0;
  bool relation = false;
  bool operation = false;
  for (size_t i = 0; i < run.size(); ++i) {
    const Kind k = run[i].kind;
    bool numbers = false;
    if (k == Kind::kVariableX) {
      if (!between_terms(run, i, &numbers) || !numbers) continue;
      operation = true;  // «2 x 3»: a sign between numbers
    } else if (k == Kind::kTerm || k == Kind::kBracket || !between_terms(run, i, &numbers)) {
      continue;
    }
    ++signs;
    relation = relation || k == Kind::kRelation;
    operation = operation || k == Kind::kOperation;
  }
  return relation || (signs >= 2 && operation);
}

struct Edit {
  size_t start, end;
  std::string_view word;
};

void read_run(std::string_view text, const std::vector<Token>& run, std::vector<Edit>& edits) {
  if (run.size() < 3 || !reads_free_signs(run)) return;
  for (size_t i = 0; i < run.size(); ++i) {
    bool numbers = false;
    if (run[i].kind != Kind::kFreeSign || !between_terms(run, i, &numbers)) continue;
    const bool colon = text[run[i].start] == ':';
    edits.push_back({run[i].start, run[i].end, colon ? "chia" : "trừ"});
  }
}

// «UTC-4», «GMT−5»: the dash after the zone name, before a digit.
void read_zone_offsets(std::string_view text, std::vector<Edit>& edits) {
  for (std::string_view zone : {"UTC", "GMT"}) {
    for (size_t at = text.find(zone); at != std::string_view::npos;
         at = text.find(zone, at + zone.size())) {
      const size_t sign = at + zone.size();
      size_t length = 0;
      if (sign < text.size() && text[sign] == '-') length = 1;
      if (text.compare(sign, 3, "\u2212") == 0) length = 3;
      if (length == 0 || sign + length >= text.size() || !is_digit(text[sign + length])) continue;
      if (at > 0 && is_letter(text[at - 1])) continue;
      edits.push_back({sign, sign + length, " trừ "});
    }
  }
}

// Whether the sign `sign` stands between blanks somewhere.
bool has_free(std::string_view text, std::string_view sign) {
  for (size_t pos = text.find(sign, 1); pos != std::string_view::npos;
       pos = text.find(sign, pos + 1)) {
    if (is_blank(text[pos - 1]) && pos + sign.size() < text.size() &&
        is_blank(text[pos + sign.size()]))
      return true;
  }
  return false;
}

// Whether a free sign stands between blanks somewhere; each search is one
// quick scan for a byte that is rare in prose.
bool has_free_sign(std::string_view text) {
  return has_free(text, "-") || has_free(text, ":") || has_free(text, "\u2212") ||
         has_free(text, "\u2013");
}

// Whether a sign that relates, adds, multiplies or divides stands somewhere,
// or an «x» between blanks: an expression whose free signs are read holds one.
bool has_sign_of_expression(std::string_view text) {
  if (text::has_any_byte(text, "=+*<>")) return true;
  for (std::string_view sign :
       {"\u00D7", "\u00F7", "\u2260", "\u2264", "\u2265", "\u2248", "\u21D2", "\u21D4"}) {
    if (text.find(sign) != std::string_view::npos) return true;
  }
  return has_free(text, "x") || has_free(text, "X");
}

// «UTC-4», «GMT−5»: a zone name and a minus.
bool has_zone_offset(std::string_view text) {
  for (std::string_view zone : {"UTC", "GMT"}) {
    for (size_t at = text.find(zone); at != std::string_view::npos; at = text.find(zone, at + 1)) {
      const size_t sign = at + zone.size();
      if (sign < text.size() && (text[sign] == '-' || text.compare(sign, 3, "\u2212") == 0))
        return true;
    }
  }
  return false;
}

}  // namespace

bool read_signs_in_expressions(std::string_view text, std::string& out) {
  const bool expressions = has_free_sign(text) && has_sign_of_expression(text);
  const bool offsets = has_zone_offset(text);
  if (!expressions && !offsets) return false;
  std::vector<Edit> edits;
  std::vector<Token> run;
  size_t pos = expressions ? 0 : text.size();
  while (pos < text.size()) {
    if (is_blank(text[pos])) {
      ++pos;
      continue;
    }
    if (text::is_space_class(static_cast<unsigned char>(text[pos]))) {  // a line break
      read_run(text, run, edits);
      run.clear();
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && !text::is_space_class(static_cast<unsigned char>(text[end]))) ++end;
    const Token token = classify(text, pos, end);
    if (token.kind == Kind::kOther) {
      read_run(text, run, edits);
      run.clear();
    } else {
      run.push_back(token);
      if (token.ends_sentence) {
        read_run(text, run, edits);
        run.clear();
      }
    }
    pos = end;
  }
  read_run(text, run, edits);
  if (offsets) read_zone_offsets(text, edits);
  if (edits.empty()) return false;
  std::sort(edits.begin(), edits.end(),
            [](const Edit& a, const Edit& b) { return a.start < b.start; });
  out.clear();
  out.reserve(text.size() + 8 * edits.size());
  size_t copied = 0;
  for (const Edit& e : edits) {
    out.append(text.data() + copied, e.start - copied);
    out += e.word;
    copied = e.end;
  }
  out.append(text.data() + copied, text.size() - copied);
  return true;
}

}  // namespace vyr::vi_normalizer
