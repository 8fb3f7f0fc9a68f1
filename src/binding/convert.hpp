// Conversion between Python objects and the core's UTF-8 strings, with the
// module's TypeError texts.
//
//   std::optional<std::string_view> text = str_argument(arg[0], "text");
//   if (!text) return nullptr;                 // TypeError or UnicodeEncodeError set
//   return to_str(core(*text)).release();
//
// All functions need the interpreter lock.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "binding/python.hpp"

namespace vyr::binding {

// The UTF-8 form of a str (or str subclass) argument, borrowed from `obj`
// and valid while it lives. Otherwise nullopt with "argument '{param}': ..."
// set, or the UnicodeEncodeError of a lone surrogate unchanged.
std::optional<std::string_view> str_argument(PyObject* obj, const char* param);

// A file path argument: a str, or an os.PathLike whose __fspath__ gives a
// str or bytes. `bytes` is the name to open (the UTF-8 form of a str, the
// bytes as they are), borrowed from `filename`, the str or bytes itself,
// which error reports name as open() does.
struct PathArgument {
  PyRef filename;
  std::string_view bytes;
};
// nullopt with "argument '{param}': ..." set for any other object (a bytes
// object itself included), or the error of __fspath__ or of a lone
// surrogate as str_argument gives them.
std::optional<PathArgument> path_argument(PyObject* obj, const char* param);

// The strs of a sequence argument and their UTF-8 forms, borrowed from the
// strs themselves: a str never changes and each is held by a reference, so
// the views stay valid, and may be read without the interpreter lock, for as
// long as this lives. Destroy it with the interpreter lock held.
struct BorrowedStrs {
  std::vector<PyRef> owners;
  std::vector<std::string_view> utf8;
};
// nullopt with the error set (a str itself is refused as a sequence).
std::optional<BorrowedStrs> str_list_argument(PyObject* obj, const char* param);

// A new str from UTF-8; null with the error set.
PyRef to_str(std::string_view utf8);

// A text of the core made ready, on any thread and without the interpreter
// lock, to become a str: text beyond ASCII is kept as UTF-16, from which
// CPython builds a str in less than half the time it takes from UTF-8, so
// that less of a batch holds the lock. ASCII stays UTF-8, as does text that
// is not valid UTF-8, which to_str_list then refuses as to_str would.
class StrSource {
 public:
  StrSource() = default;
  explicit StrSource(std::string utf8);

  // Needs the interpreter lock. A new str equal to to_str(utf8); null with
  // the error set.
  PyRef to_str() const;

 private:
  std::variant<std::string, std::u16string> text_;
};

// A new list of new strs, in order, each source emptied once its str is
// made; null with the error set.
PyRef to_str_list(std::vector<StrSource>& items);

}  // namespace vyr::binding
