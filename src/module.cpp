// PyInit_vyr_g2p: the module object, created once per process, with the
// classes G2P and Normalizer, the exception PanicException and __version__.
// One interpreter of the process holds it; an import from another is refused.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "binding/classes.hpp"
#include "binding/errors.hpp"
#include "binding/python.hpp"

namespace vyr::binding {
namespace {

void release_claim(void* module);

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "vyr_g2p",
    "vyr_g2p: the native core of the vyr-g2p package",
    0,  // no per-module state
    nullptr,         // m_methods
    nullptr,         // m_slots
    nullptr,         // m_traverse
    nullptr,         // m_clear
    &release_claim,  // m_free
};

// The interpreter whose import holds the module (-1: none yet), and the
// module object. Only the interpreter that holds the claim touches the
// module object and the types; the claim is handed over through the atomic.
//
// The main interpreter's claim is for good: it keeps the module for the life
// of the process. A sub-interpreter's claim lasts as long as its module
// object: CPython 3.12 runs this init function in an isolated sub-interpreter
// and refuses the import only afterwards, dropping the module returned, and
// the interpreter that tries next (the main one) must not find the claim
// taken or objects made in the other interpreter's memory.
constexpr int64_t kMainInterpreter = 0;
std::atomic<int64_t> owner_interpreter{-1};
PyObject* module_object = nullptr;  // owned for the main interpreter, else borrowed

// Drops everything an import made in a sub-interpreter and gives the claim up.
void give_claim_back() {
  module_object = nullptr;
  forget_g2p_type();
  forget_normalizer_type();
  forget_panic_exception_type();
  owner_interpreter.store(-1, std::memory_order_release);
}

// m_free of a module object, called as it is freed in its interpreter.
void release_claim(void* module) {
  if (module != module_object) return;  // a module of a failed initialisation
  if (owner_interpreter.load(std::memory_order_relaxed) == kMainInterpreter) return;
  give_claim_back();
}

// The identifier of the current interpreter; nullopt with the error set.
std::optional<int64_t> current_interpreter() {
  int64_t id = PyInterpreterState_GetID(PyInterpreterState_Get());
  if (id == -1) {
    if (!PyErr_Occurred()) {
      PyErr_SetString(PyExc_SystemError, "attempted to fetch exception but none was set");
    }
    return std::nullopt;
  }
  return id;
}

// False with ImportError set when another interpreter holds the module.
bool claim_interpreter(int64_t id) {
  int64_t expected = -1;
  if (owner_interpreter.compare_exchange_strong(expected, id, std::memory_order_acquire) ||
      expected == id) {
    return true;
  }
  PyErr_SetString(PyExc_ImportError,
                  "vyr_g2p does not support sub-interpreters: it can be imported only in the "
                  "interpreter that imported it first");
  return false;
}

// module.__all__, created empty when missing. Borrowed-style result as PyRef.
PyRef all_list(PyObject* module) {
  PyRef all = PyRef::steal(PyObject_GetAttrString(module, "__all__"));
  if (all) {
    if (PyList_Check(all.get())) return all;
    PyErr_SetString(PyExc_TypeError, "'__all__' of the module is not a list");
    return PyRef();
  }
  if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return PyRef();
  PyErr_Clear();
  all = PyRef::steal(PyList_New(0));
  if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return PyRef();
  return all;
}

// Creates the type if needed, lists it in __all__ and sets the attribute.
bool add_class(PyObject* module, const char* name, PyObject* (*type_of)()) {
  PyObject* type = type_of();
  if (type == nullptr) {
    std::string message = std::string("An error occurred while initializing class ") + name;
    raise_chained(PyExc_RuntimeError, message.c_str());
    return false;
  }
  PyRef all = all_list(module);
  if (!all) return false;
  PyRef name_str = PyRef::steal(PyUnicode_FromString(name));
  if (!name_str || PyList_Append(all.get(), name_str.get()) < 0) return false;
  return PyObject_SetAttrString(module, name, type) == 0;
}

// The module object with its classes, PanicException and __version__; null
// with the error set.
PyRef create_module() {
  PyRef module = PyRef::steal(PyModule_Create2(&module_def, PYTHON_ABI_VERSION));
  if (!module) return PyRef();
  if (!add_class(module.get(), "G2P", &g2p_type)) return PyRef();
  if (!add_class(module.get(), "Normalizer", &normalizer_type)) return PyRef();
  // The class that internal failures raise, so that callers can name it
  // (its own name stays pyo3_runtime.PanicException). Not in __all__.
  PyObject* panic = panic_exception_type();
  if (panic == nullptr || PyModule_AddObjectRef(module.get(), "PanicException", panic) < 0) {
    return PyRef();
  }
  // VYR_VERSION: the version of pyproject.toml, passed in by CMake.
  if (PyModule_AddStringConstant(module.get(), "__version__", VYR_VERSION) < 0) return PyRef();
  return module;
}

PyObject* init_module() {
  std::optional<int64_t> id = current_interpreter();
  if (!id || !claim_interpreter(*id)) return nullptr;
  if (module_object != nullptr) return Py_NewRef(module_object);
  PyRef module = create_module();
  if (!module) {
    if (*id != kMainInterpreter) give_claim_back();
    return nullptr;
  }
  module_object = module.get();
  if (*id == kMainInterpreter) Py_INCREF(module_object);  // the process keeps this reference
  return module.release();
}

}  // namespace
}  // namespace vyr::binding

PyMODINIT_FUNC PyInit_vyr_g2p(void) {
  return vyr::binding::guarded([] { return vyr::binding::init_module(); });
}
