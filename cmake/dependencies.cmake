# PCRE2 and ICU as two interface targets, vyr_pcre2 and vyr_icu.
#
# Both are found through pkg-config; ICU also through CMake's own FindICU,
# which reads ICU_ROOT: that is the way in where pkg-config has no ICU (a
# Homebrew icu4c is keg-only), and it is taken first whenever ICU_ROOT is set.
#
# VYR_SELF_CONTAINED prepares a wheel that carries its dependencies
# (scripts/wheel.sh): PCRE2 is linked statically, and beside the module a
# libicudata of ICU's soname is built in icu_data/ holding only the data
# items the code opens. auditwheel then copies libicuuc and that libicudata
# into the wheel. (ICU is not linked statically: the distributions' libicuuc.a
# is built for executables and cannot go into a shared module.)

set(VYR_PKGCONFIG_PACKAGES "Debian/Ubuntu: pkg-config, Fedora: pkgconf-pkg-config, Homebrew: pkgconf")
set(VYR_PCRE2_PACKAGES "Debian/Ubuntu: libpcre2-dev, Fedora: pcre2-devel, Homebrew: pcre2")
set(VYR_ICU_PACKAGES
  "Debian/Ubuntu: libicu-dev, Fedora: libicu-devel, Homebrew: icu4c (then -DICU_ROOT=$(brew --prefix icu4c))")

# The ICU data items the code opens; the rest of ICU's data (NFC, case
# mapping, character properties and property names) is compiled into libicuuc.
#   nfkc.nrm    Normalizer2::getNFKCInstance, getNFKDInstance
#   unames.icu  u_charName
set(VYR_ICU_DATA_ITEMS "nfkc.nrm;unames.icu")

find_package(PkgConfig QUIET)

# --- PCRE2 -------------------------------------------------------------------
if(PKG_CONFIG_FOUND)
  pkg_check_modules(VYR_PCRE2_PC QUIET libpcre2-8)
endif()
if(VYR_PCRE2_PC_FOUND)
  set(VYR_PCRE2_INCLUDE_DIRS ${VYR_PCRE2_PC_INCLUDE_DIRS})
  pkg_get_variable(VYR_PCRE2_LIBDIR libpcre2-8 libdir)
  find_library(VYR_PCRE2_SHARED NAMES pcre2-8 HINTS ${VYR_PCRE2_PC_LIBRARY_DIRS} ${VYR_PCRE2_LIBDIR})
else()
  find_path(VYR_PCRE2_INCLUDE_DIR pcre2.h)
  find_library(VYR_PCRE2_SHARED NAMES pcre2-8)
  if(VYR_PCRE2_INCLUDE_DIR AND VYR_PCRE2_SHARED)
    set(VYR_PCRE2_INCLUDE_DIRS ${VYR_PCRE2_INCLUDE_DIR})
    get_filename_component(VYR_PCRE2_LIBDIR "${VYR_PCRE2_SHARED}" DIRECTORY)
  else()
    set(VYR_PCRE2_SHARED "")
  endif()
endif()
if(NOT VYR_PCRE2_SHARED)
  set(hint "")
  if(NOT PKG_CONFIG_FOUND)
    set(hint " (pkg-config was not found either: ${VYR_PKGCONFIG_PACKAGES})")
  endif()
  message(FATAL_ERROR "PCRE2 (libpcre2-8) not found: install ${VYR_PCRE2_PACKAGES}${hint}")
endif()

# --- ICU ---------------------------------------------------------------------
if(DEFINED ICU_ROOT OR DEFINED ENV{ICU_ROOT})
  set(vyr_icu_pkgconfig OFF)
else()
  set(vyr_icu_pkgconfig ${PKG_CONFIG_FOUND})
endif()
if(vyr_icu_pkgconfig)
  pkg_check_modules(VYR_ICU_PC QUIET icu-uc)
endif()
if(vyr_icu_pkgconfig AND VYR_ICU_PC_FOUND)
  pkg_get_variable(VYR_ICU_LIBDIR icu-uc libdir)
  find_library(VYR_ICU_PC_UC NAMES icuuc HINTS ${VYR_ICU_PC_LIBRARY_DIRS} ${VYR_ICU_LIBDIR})
endif()
if(vyr_icu_pkgconfig AND VYR_ICU_PC_FOUND AND VYR_ICU_PC_UC)
  set(VYR_ICU_UC_SHARED ${VYR_ICU_PC_UC})
  set(VYR_ICU_VERSION ${VYR_ICU_PC_VERSION})
  set(VYR_ICU_INCLUDE_DIRS ${VYR_ICU_PC_INCLUDE_DIRS})
  message(STATUS "ICU ${VYR_ICU_VERSION} through pkg-config: ${VYR_ICU_UC_SHARED}")
else()
  find_package(ICU QUIET COMPONENTS uc)
  if(ICU_FOUND)
    set(VYR_ICU_VERSION ${ICU_VERSION})
    set(VYR_ICU_INCLUDE_DIRS ${ICU_INCLUDE_DIRS})
    set(VYR_ICU_UC_SHARED ${ICU_UC_LIBRARY})
    get_filename_component(VYR_ICU_LIBDIR "${ICU_UC_LIBRARY}" DIRECTORY)
    message(STATUS "ICU ${VYR_ICU_VERSION} through FindICU: ${ICU_UC_LIBRARY}")
  endif()
endif()
if(NOT VYR_ICU_UC_SHARED OR NOT VYR_ICU_VERSION)
  message(FATAL_ERROR "ICU (icu-uc) not found: install ${VYR_ICU_PACKAGES}")
endif()
string(REGEX MATCH "^[0-9]+" VYR_ICU_MAJOR "${VYR_ICU_VERSION}")

add_library(vyr_pcre2 INTERFACE)
target_include_directories(vyr_pcre2 SYSTEM INTERFACE ${VYR_PCRE2_INCLUDE_DIRS})
add_library(vyr_icu INTERFACE)
target_include_directories(vyr_icu SYSTEM INTERFACE ${VYR_ICU_INCLUDE_DIRS})

if(NOT VYR_SELF_CONTAINED)
  target_link_libraries(vyr_pcre2 INTERFACE ${VYR_PCRE2_SHARED})
  target_link_libraries(vyr_icu INTERFACE ${VYR_ICU_UC_SHARED})
  return()
endif()

# --- VYR_SELF_CONTAINED ------------------------------------------------------
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(FATAL_ERROR "VYR_SELF_CONTAINED is supported on Linux only")
endif()

find_library(VYR_PCRE2_STATIC NAMES libpcre2-8.a HINTS ${VYR_PCRE2_LIBDIR} NO_DEFAULT_PATH)
find_library(VYR_PCRE2_STATIC NAMES libpcre2-8.a)
if(NOT VYR_PCRE2_STATIC)
  message(FATAL_ERROR "VYR_SELF_CONTAINED needs the static library libpcre2-8.a (looked in "
                      "${VYR_PCRE2_LIBDIR}): install Debian/Ubuntu: libpcre2-dev, Fedora: pcre2-static")
endif()
target_link_libraries(vyr_pcre2 INTERFACE ${VYR_PCRE2_STATIC})
target_link_libraries(vyr_icu INTERFACE ${VYR_ICU_UC_SHARED})

find_library(VYR_ICU_DATA_SOURCE NAMES icudata HINTS ${VYR_ICU_LIBDIR} NO_DEFAULT_PATH)
if(NOT VYR_ICU_DATA_SOURCE)
  message(FATAL_ERROR "libicudata not found beside ${VYR_ICU_UC_SHARED}")
endif()
get_filename_component(vyr_icu_prefix "${VYR_ICU_LIBDIR}" DIRECTORY)
foreach(tool icupkg genccode)
  string(TOUPPER "${tool}" TOOL)
  find_program(VYR_${TOOL} ${tool} HINTS "${vyr_icu_prefix}/sbin" "${vyr_icu_prefix}/bin"
               PATHS /usr/sbin /usr/local/sbin)
  if(NOT VYR_${TOOL})
    message(FATAL_ERROR "VYR_SELF_CONTAINED needs ICU's ${tool}: install "
                        "Debian/Ubuntu: icu-devtools, Fedora: icu, Homebrew: icu4c")
  endif()
endforeach()
foreach(tool AR OBJCOPY)
  if(NOT CMAKE_${tool})
    message(FATAL_ERROR "VYR_SELF_CONTAINED needs binutils' ${tool}: install binutils")
  endif()
endforeach()

# libicuuc opens its common data under the entry point icudt<major>_dat, a
# package named icudt<major> plus l (little-endian) or b (big-endian).
if(CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
  set(vyr_icu_package icudt${VYR_ICU_MAJOR}b)
else()
  set(vyr_icu_package icudt${VYR_ICU_MAJOR}l)
endif()
set(vyr_icu_data_c ${CMAKE_CURRENT_BINARY_DIR}/icu_data/icudt${VYR_ICU_MAJOR}_dat.c)
string(REPLACE ";" "," vyr_icu_items "${VYR_ICU_DATA_ITEMS}")
add_custom_command(
  OUTPUT ${vyr_icu_data_c}
  COMMAND ${CMAKE_COMMAND} -DICU_DATA_LIBRARY=${VYR_ICU_DATA_SOURCE} -DICU_PACKAGE=${vyr_icu_package}
          -DICU_ENTRY=icudt${VYR_ICU_MAJOR} -DICU_ITEMS=${vyr_icu_items} -DICUPKG=${VYR_ICUPKG}
          -DGENCCODE=${VYR_GENCCODE} -DAR=${CMAKE_AR} -DOBJCOPY=${CMAKE_OBJCOPY}
          -DOUT=${vyr_icu_data_c} -P ${CMAKE_CURRENT_LIST_DIR}/icu_data.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icu_data.cmake ${VYR_ICU_DATA_SOURCE}
  COMMENT "ICU data ${VYR_ICU_DATA_ITEMS} from ${VYR_ICU_DATA_SOURCE}"
  VERBATIM)

enable_language(C)
add_library(vyr_icu_data SHARED ${vyr_icu_data_c})
target_include_directories(vyr_icu_data SYSTEM PRIVATE ${VYR_ICU_INCLUDE_DIRS})
# Generated bytes: no warnings of ours apply.
target_compile_options(vyr_icu_data PRIVATE -w)
set_target_properties(vyr_icu_data PROPERTIES
  OUTPUT_NAME icudata SOVERSION ${VYR_ICU_MAJOR}
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/icu_data)
message(STATUS "Self-contained: ${VYR_PCRE2_STATIC}; ICU data ${VYR_ICU_DATA_ITEMS} in "
               "${CMAKE_BINARY_DIR}/icu_data/libicudata.so.${VYR_ICU_MAJOR}")
