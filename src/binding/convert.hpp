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

// The code points of each str of a sequence argument (a str itself is
// refused), copied out under the interpreter lock in the cheapest form the
// limited API offers: a str made by Python code has no UTF-8 form yet, and
// encoding one under the lock costs three times the copy. The workers encode
// them (text::utf8_of), without the lock. nullopt with the error set; a
// lone surrogate raises the UnicodeEncodeError that str_argument raises.
std::optional<std::vector<std::wstring>> str_list_argument(PyObject* obj, const char* param);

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
