#include "g2p/g2p.hpp"

#include "g2p/assembly.hpp"
#include "g2p/tokenizer.hpp"
#include "text/regex.hpp"
#include "text/unicode.hpp"

namespace vyr::g2p {

G2PEngine::G2PEngine(std::string_view dict_path)
    : dict_(PhonemeDict::load(dict_path)),
      merged_cache_(make_string_map<std::string>(kMergedCacheCapacity)),
      common_cache_(make_string_map<ReadingPair>(kCommonCacheCapacity)),
      merged_misses_(make_string_set()),
      common_misses_(make_string_set()),
      segmentation_cache_(
          make_string_map<std::optional<std::string>>(kSegmentationCacheCapacity)) {}

namespace {

std::string phonemize_text(const G2PEngine& engine, std::string_view text) {
  TokenList list = tokenize(engine, text);
  propagate_language(list.tokens);
  return assemble(engine, list.tokens);
}

}  // namespace

std::string G2PEngine::phonemize(std::string_view text) const {
  // A text that is no UTF-8 runs with every subject checked and fails at its
  // first search.
  if (!text::is_valid_utf8(text)) return phonemize_text(*this, text);
  // Checked once here: the tokenizer searches only pieces of it, cut at
  // code point boundaries.
  const text::ValidatedTextScope validated;
  return phonemize_text(*this, text);
}

G2PEngine::CacheSizes G2PEngine::cache_sizes() const {
  CacheSizes sizes;
  sizes.merged = merged_cache_.read([](const auto& m) { return m.size(); });
  sizes.common = common_cache_.read([](const auto& m) { return m.size(); });
  sizes.merged_misses = merged_misses_.read([](const auto& s) { return s.size(); });
  sizes.common_misses = common_misses_.read([](const auto& s) { return s.size(); });
  sizes.segmentation = segmentation_cache_.read([](const auto& m) { return m.size(); });
  return sizes;
}

}  // namespace vyr::g2p
