#include "vi_normalizer/document_codes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {
namespace {

TEST(DocumentCode, PartsOfLettersAfterANumberAndSlash) {
  const struct {
    std::string_view text;  // the code stands between the "|"s
    bool expected;
  } cases[] = {
      {"15/|KH-UBND-VX|", true},
      {"số 02/2015/|TTLT-BTNMT-BNV| quy định", true},
      {"12/|TTr-UBND-VP|", true},
      {"1/|A-B|", true},
      // No number and "/" before it, a part with a digit, a part in small
      // letters or none at all.
      {"|KH-UBND-VX|", false},
      {"a/|KH-UBND-VX|", false},
      {"15 |KH-UBND-VX|", false},
      {"12/|app-config-v2|", false},
      {"12/|BH-2024-VN|", false},
      {"12/|KH--VX|", false},
      {"12/|KH-UBND-|", false},
      {"12/||", false},
  };
  for (const auto& c : cases) {
    std::string text(c.text);
    const size_t start = text.find('|');
    text.erase(start, 1);
    const size_t end = text.find('|');
    text.erase(end, 1);
    EXPECT_EQ(is_document_code(text, start, end), c.expected) << "«" << c.text << "»";
  }
}

}  // namespace
}  // namespace vyr::vi_normalizer
