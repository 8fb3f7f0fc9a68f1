// Collects the rewrites of byte ranges of one text, left to right, into a
// new text; nothing is copied until the first rewrite.
//
//   std::string out;
//   ByteRewriter r("a > b", out);
//   r.replace(2, 3, ",");
//   r.finish();  // true; out == "a , b"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

class ByteRewriter {
 public:
  // `text` must outlive the rewriter and must not view `out`.
  ByteRewriter(std::string_view text, std::string& out) : text_(text), out_(out) {}
  // [start, end) by `with`; ranges come left to right without overlap.
  void replace(size_t start, size_t end, std::string_view with) {
    if (!any_) {
      out_.clear();
      out_.reserve(text_.size() + 32);
      any_ = true;
    }
    out_.append(text_.substr(copied_, start - copied_));
    out_ += with;
    copied_ = end;
  }
  // Where the next range may start.
  size_t copied() const { return copied_; }
  // True, with the rest of the text appended to `out`, when anything was
  // replaced; `out` is untouched otherwise.
  bool finish() {
    if (any_) out_.append(text_.substr(copied_));
    return any_;
  }

 private:
  std::string_view text_;
  std::string& out_;
  size_t copied_ = 0;
  bool any_ = false;
};

}  // namespace vyr::vi_normalizer
