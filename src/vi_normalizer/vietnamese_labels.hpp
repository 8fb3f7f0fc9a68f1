// Vietnamese words written without their marks inside addresses and names:
// «dichvucong», «minhphat», «nguyen».
//
//   split_syllables("dichvucong");        // {"dich", "vu", "cong"}
//   VietnameseName name("dichvucong.gov.vn");
//   name.syllables("dichvucong");          // "dich vu cong"
//   VietnameseName("vyr-demo.com").syllables("demo");  // nothing: English
//
// A label is the run of letters between the marks of an address. The labels
// joined by ".", "-" or "_" make one name: an e-mail's local part, a host, a
// path segment, a file name. A name is Vietnamese when one of its labels
// splits into syllables one of which is spelled as only Vietnamese spells
// it (an onset such as «ng», «nh», «tr», a final «nh» or «ch», a vowel group
// such as «uo», «ie», «ao»); then every label of it that splits wholly into
// syllables is read as those syllables. Everything here is a pure function
// of its arguments: thread safe, no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::vi_normalizer {

// The syllables of an ASCII word in any case, as Vietnamese writes them
// without marks: the split with the fewest syllables, each consonant before
// a vowel opening the next syllable where it can (a lone «n» before «h»
// closing the one before: «banhang» → «ban hang»). Nothing when no split
// exists. «hotro» → {"ho", "tro"}; «shop» → nothing.
std::optional<std::vector<std::string>> split_syllables(std::string_view word);

// The syllables of split_syllables joined by single spaces, lower-cased.
// «HopDong» → «hop dong».
std::optional<std::string> syllable_reading(std::string_view word);

// The reading of one label of a Vietnamese name: its syllables, unless it is
// spelled as English spells a word with a silent «e» and nothing in it is
// only Vietnamese («home», «game», «code»). «van» → «van»; «home» → nothing.
std::optional<std::string> label_syllables(std::string_view label);

// Whether a word splits into syllables and one of them is spelled as only
// Vietnamese spells it. «minhphat», «hanoi» → true; «demo», «shop» → false.
bool is_surely_vietnamese(std::string_view word);

// The labels of one name, judged together.
class VietnameseName {
 public:
  // `name` holds the labels: runs of ASCII letters between any other bytes.
  explicit VietnameseName(std::string_view name);
  // The syllables of `label` joined by spaces, lower-cased, when the name is
  // Vietnamese and the label splits; nothing otherwise.
  std::optional<std::string> syllables(std::string_view label) const;
  bool is_vietnamese() const { return vietnamese_; }

 private:
  bool vietnamese_ = false;
};

// Whether a byte joins the labels of one name: ".", "-", "_".
inline bool joins_labels(char c) { return c == '.' || c == '-' || c == '_'; }

}  // namespace vyr::vi_normalizer
