#include "vi_normalizer/word_shapes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {
namespace {

TEST(PronounceableWord, ClustersOpenOrCloseASyllable) {
  for (std::string_view word :
       {"BLACKPINK",   "SAMSUNG",  "AMOLED",  "GNOME",  "ASUS",   "UNICEF", "HIGHLANDS",
        "COFFEE",      "FREESHIP", "WELCOME", "SARS",   "MoMo",   "WiFi",   "AnTuTu",
        "OPPO",        "XIAOMI",   "HYUNDAI", "YAMAHA", "TOYOTA", "HUAWEI", "NETFLIX",
        "TECHCOMBANK", "QUEUE",    "NGUYEN",  "KHONG",  "sony",   "EBITDA"}) {
    EXPECT_TRUE(is_pronounceable_word(word)) << "«" << word << "»";
  }
  // Too short to tell, no vowel, a cluster that neither opens nor closes a
  // syllable, a long or doubled vowel group, or what is no ASCII letter.
  for (std::string_view word :
       {"",      "USA",  "CEO",   "NAM",  "HTML", "UBND", "CMND",  "OECD",
        "BIDV",  "NVME", "HTTPS", "IEEE", "UUID", "SAAS", "ASCII", "EVFTA",
        "UNFPA", "VNPT", "NoSQL", "NaCl", "NaOH", "ĐANG", "AB12",  "A-B-C"}) {
    EXPECT_FALSE(is_pronounceable_word(word)) << "«" << word << "»";
  }
}

// A run of any length is judged in one pass over its letters.
TEST(PronounceableWord, LongRuns) {
  std::string word;
  for (int i = 0; i < 20000; ++i) word += "BA";
  EXPECT_TRUE(is_pronounceable_word(word));
  EXPECT_FALSE(is_pronounceable_word(std::string(40000, 'B')));
  EXPECT_FALSE(is_pronounceable_word(std::string(40000, 'A')));
}

}  // namespace
}  // namespace vyr::vi_normalizer
