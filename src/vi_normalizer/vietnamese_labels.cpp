#include "vi_normalizer/vietnamese_labels.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace vyr::vi_normalizer {
namespace {

// The spellings of Vietnamese syllables with their marks taken off, as
// addresses write them («đ» as «d», «ư» as «u», «ê» as «e»).

// How surely a spelling is Vietnamese.
enum Evidence : int {
  kNone = 0,
  kWeak = 1,    // English opens syllables so too («intro», «chat», «the»)
  kStrong = 2,  // no English word is spelled so
};

struct Onset {
  std::string_view text;
  Evidence evidence;
};

constexpr std::array<Onset, 26> kOnsets = {{
    {"ngh", kStrong}, {"ng", kStrong}, {"nh", kStrong}, {"ch", kWeak},   {"gh", kStrong},
    {"gi", kStrong},  {"kh", kStrong}, {"ph", kNone},   {"qu", kStrong}, {"th", kWeak},
    {"tr", kWeak},    {"b", kNone},    {"c", kNone},    {"d", kNone},    {"g", kNone},
    {"h", kNone},     {"k", kNone},    {"l", kNone},    {"m", kNone},    {"n", kNone},
    {"p", kNone},     {"r", kNone},    {"s", kNone},    {"t", kNone},    {"v", kNone},
    {"x", kNone},
}};

// Which finals a vowel group takes.
enum Finals : unsigned {
  kOpen = 1,     // none
  kPalatal = 2,  // «ch», «nh»
  kVelar = 4,    // «c», «ng»
  kOther = 8,    // «m», «n», «p», «t»
};

struct Nucleus {
  std::string_view text;
  unsigned finals;
  bool vietnamese;
};

constexpr unsigned kAny = kOpen | kPalatal | kVelar | kOther;
constexpr unsigned kClosed = kVelar | kOther;

constexpr std::array<Nucleus, 37> kNuclei = {{
    {"oai", kOpen, true},
    {"oay", kOpen, true},
    {"oeo", kOpen, true},
    {"uay", kOpen, true},
    {"uoi", kOpen, true},
    {"uou", kOpen, true},
    {"ieu", kOpen, true},
    {"yeu", kOpen, true},
    {"uya", kOpen, true},
    {"uyu", kOpen, true},
    {"uye", kOther, true},
    {"ai", kOpen, false},
    {"ao", kOpen, true},
    {"au", kOpen, false},
    {"ay", kOpen, false},
    {"eo", kOpen, false},
    {"eu", kOpen, true},
    {"ia", kOpen, false},
    {"iu", kOpen, true},
    {"oi", kOpen, true},
    {"ui", kOpen, true},
    {"uu", kOpen, true},
    {"oa", kAny, true},
    {"oe", kOpen | kOther, false},
    {"ue", kOpen | kPalatal | kOther, false},
    {"uy", kOpen | kPalatal | kOther, true},
    {"ua", kOpen | kClosed, true},
    {"uo", kClosed, true},
    {"ie", kClosed, true},
    {"ye", kOther, true},
    {"oo", kVelar, true},
    {"a", kAny, false},
    {"e", kAny, false},
    {"i", kOpen | kPalatal | kOther, false},
    {"o", kOpen | kClosed, false},
    {"u", kOpen | kClosed, false},
    {"y", kOpen | kPalatal, false},
}};

struct Final {
  std::string_view text;
  Finals kind;
  bool vietnamese;
};

constexpr std::array<Final, 8> kFinals = {{
    {"ch", kPalatal, true},
    {"nh", kPalatal, true},
    {"ng", kVelar, true},
    {"c", kVelar, false},
    {"m", kOther, false},
    {"n", kOther, false},
    {"p", kOther, false},
    {"t", kOther, false},
}};

constexpr size_t kLongestSyllable = 7;  // «nghieng»

bool front_vowel(std::string_view rest) {
  return !rest.empty() && (rest[0] == 'e' || rest[0] == 'i' || rest[0] == 'y');
}

// Whether the onset may stand before `rest` as Vietnamese spells it: «k»,
// «gh», «ngh» only before e, i, y; «c», «g», «ng» never there; «qu» never
// before u.
bool onset_fits(std::string_view onset, std::string_view rest) {
  if (onset == "k" || onset == "gh" || onset == "ngh") return front_vowel(rest);
  if (onset == "c" || onset == "g" || onset == "ng") return !front_vowel(rest);
  if (onset == "qu") return rest.empty() || rest[0] != 'u';
  // «p» opens only the few loanwords «pa», «pi» («Sa Pa», «pin»).
  if (onset == "p") return !rest.empty() && (rest[0] == 'a' || rest[0] == 'i');
  return true;
}

// Whether a lone «y» may follow the onset: Vietnamese writes «ty», «ly»,
// «quy» but «tri», «chi», «di».
bool takes_lone_y(std::string_view onset) {
  for (std::string_view o : {"", "h", "k", "l", "m", "qu", "s", "t", "th", "v", "x"}) {
    if (onset == o) return true;
  }
  return false;
}

// One way a syllable can end at `end`.
struct SyllableEnd {
  size_t end;
  int onset_weight;  // how much of the consonants before the vowel it takes
  Evidence evidence;
  bool has_onset;
};

// How much weight an onset carries in choosing a split: its length, except
// that «nh» counts for less than «n» closing the syllable before it and «h»
// opening this one («ban hang» over «ba nhang»).
int onset_weight(std::string_view onset) {
  if (onset == "nh") return 0;
  return static_cast<int>(onset.size());
}

// Every rhyme of `word` from `at` on, with or without its vowel group (after
// «gi» the «i» may be the vowel: «gin», «gi»).
template <class F>
void for_each_rhyme(std::string_view word, size_t at, bool vowel_optional, F&& f) {
  const std::string_view rest = word.substr(at);
  const auto with_finals = [&](size_t after, unsigned finals, bool vietnamese) {
    if ((finals & kOpen) != 0) f(after, vietnamese);
    const std::string_view tail = word.substr(after);
    for (const Final& fin : kFinals) {
      if ((finals & fin.kind) != 0 && tail.starts_with(fin.text)) {
        f(after + fin.text.size(), vietnamese || fin.vietnamese);
      }
    }
  };
  for (const Nucleus& n : kNuclei) {
    if (rest.starts_with(n.text)) with_finals(at + n.text.size(), n.finals, n.vietnamese);
  }
  if (vowel_optional) with_finals(at, kOpen | kPalatal | kOther, false);
}

// Every syllable that starts at `start` in `word`.
std::vector<SyllableEnd> syllables_at(std::string_view word, size_t start) {
  std::vector<SyllableEnd> ends;
  const std::string_view rest = word.substr(start);
  const auto add = [&](std::string_view onset, Evidence onset_evidence) {
    const size_t at = start + onset.size();
    if (!onset_fits(onset, word.substr(at))) return;
    const bool lone_y_fits = takes_lone_y(onset);
    for_each_rhyme(word, at, onset == "gi", [&](size_t end, bool vietnamese) {
      const std::string_view rhyme = word.substr(at, end - at);
      if (!lone_y_fits && (rhyme == "y" || rhyme == "ynh" || rhyme == "ych")) return;
      if (end > start && end - start <= kLongestSyllable) {
        ends.push_back(
            {end, onset_weight(onset), vietnamese ? kStrong : onset_evidence, !onset.empty()});
      }
    });
  };
  add("", kNone);
  for (const Onset& o : kOnsets) {
    if (rest.starts_with(o.text)) add(o.text, o.evidence);
  }
  return ends;
}

struct Split {
  std::vector<std::string> syllables;
  // Sure when a syllable is spelled as only Vietnamese spells it, or as
  // English seldom does («tr», «th», «ch» before the vowel) while every
  // syllable opens with a consonant («hotro», not «intro»).
  bool vietnamese = false;
};

// The split with the fewest syllables and then the heaviest onsets.
std::optional<Split> best_split(std::string_view word) {
  if (word.empty() || word.size() > 64) return std::nullopt;
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    } else if (c < 'a' || c > 'z') {
      return std::nullopt;
    }
  }
  struct Best {
    bool reached = false;
    size_t count = 0;
    int weight = 0;
    size_t from = 0;
    int evidence = kNone;
    bool all_onsets = true;
  };
  std::vector<Best> best(lower.size() + 1);
  best[0].reached = true;
  for (size_t start = 0; start < lower.size(); ++start) {
    if (!best[start].reached) continue;
    for (const SyllableEnd& s : syllables_at(lower, start)) {
      const size_t count = best[start].count + 1;
      const int weight = best[start].weight + s.onset_weight;
      Best& b = best[s.end];
      if (b.reached && (b.count < count || (b.count == count && b.weight >= weight))) continue;
      b = {true,
           count,
           weight,
           start,
           std::max<int>(best[start].evidence, s.evidence),
           best[start].all_onsets && s.has_onset};
    }
  }
  if (!best[lower.size()].reached) return std::nullopt;
  Split split;
  const Best& whole = best[lower.size()];
  split.vietnamese = whole.evidence == kStrong || (whole.evidence == kWeak && whole.all_onsets);
  for (size_t end = lower.size(); end > 0; end = best[end].from) {
    split.syllables.emplace_back(lower.substr(best[end].from, end - best[end].from));
  }
  std::reverse(split.syllables.begin(), split.syllables.end());
  return split;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::optional<std::vector<std::string>> split_syllables(std::string_view word) {
  std::optional<Split> split = best_split(word);
  if (!split) return std::nullopt;
  return std::move(split->syllables);
}

bool is_surely_vietnamese(std::string_view word) {
  const std::optional<Split> split = best_split(word);
  return split && split->vietnamese;
}

VietnameseName::VietnameseName(std::string_view name) {
  size_t pos = 0;
  while (pos < name.size() && !vietnamese_) {
    if (!is_ascii_letter(name[pos])) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    while (pos < name.size() && is_ascii_letter(name[pos])) ++pos;
    vietnamese_ = is_surely_vietnamese(name.substr(start, pos - start));
  }
}

std::optional<std::string> VietnameseName::syllables(std::string_view label) const {
  if (!vietnamese_) return std::nullopt;
  return syllable_reading(label);
}

std::optional<std::string> syllable_reading(std::string_view word) {
  const std::optional<std::vector<std::string>> split = split_syllables(word);
  if (!split) return std::nullopt;
  std::string out;
  for (const std::string& s : *split) {
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}

}  // namespace vyr::vi_normalizer
