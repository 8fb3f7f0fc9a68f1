# Writes a C source holding ICU's common data cut down to the items the module
# reads, under the entry point that libicuuc looks for. Run in script mode
# (cmake -P) with:
#
#   ICU_DATA_LIBRARY  the distribution's data library (libicudata.so or .a)
#   ICU_PACKAGE       the data package's name, e.g. icudt72l
#   ICU_ENTRY         its entry point without "_dat", e.g. icudt72
#   ICU_ITEMS         the items to keep, separated by "," (e.g. nfkc.nrm,unames.icu)
#   ICUPKG GENCCODE   ICU's own tools (icu-devtools)
#   AR OBJCOPY        binutils
#   OUT               the C file to write
#
# ICU's data library is the whole .dat package as its read-only section; icupkg
# checks the package as it reads it, so a library laid out any other way fails
# here and not at run time.
cmake_minimum_required(VERSION 3.22)

foreach(var ICU_DATA_LIBRARY ICU_PACKAGE ICU_ENTRY ICU_ITEMS ICUPKG GENCCODE AR OBJCOPY OUT)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "icu_data.cmake: ${var} is not set")
  endif()
endforeach()

get_filename_component(out_dir "${OUT}" DIRECTORY)
set(work "${out_dir}/icu_data_work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/archive" "${work}/items" "${work}/trimmed")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "icu_data.cmake: '${cmd}' failed (${rc}):\n${out}${err}")
  endif()
endfunction()

if(ICU_DATA_LIBRARY MATCHES "\\.a$")
  run("${AR}" x "${ICU_DATA_LIBRARY}" WORKING_DIRECTORY "${work}/archive")
  file(GLOB objects "${work}/archive/*.o")
  list(LENGTH objects count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "icu_data.cmake: expected one object in ${ICU_DATA_LIBRARY}, found ${count}")
  endif()
else()
  set(objects "${ICU_DATA_LIBRARY}")
endif()
set(full "${work}/full/${ICU_PACKAGE}.dat")
file(MAKE_DIRECTORY "${work}/full")
run("${OBJCOPY}" -O binary -j .rodata "${objects}" "${full}")

string(REPLACE "," "\n" item_lines "${ICU_ITEMS}")
file(WRITE "${work}/items.txt" "${item_lines}\n")
run("${ICUPKG}" -d "${work}/items" -x "${work}/items.txt" "${full}")
run("${ICUPKG}" -s "${work}/items" -a "${work}/items.txt" new "${work}/trimmed/${ICU_PACKAGE}.dat")

# genccode names the array after the input file, so the file takes the entry
# point's name; the items inside keep the package's prefix, which ICU matches.
file(RENAME "${work}/trimmed/${ICU_PACKAGE}.dat" "${work}/trimmed/${ICU_ENTRY}.dat")
run("${GENCCODE}" -q -e "${ICU_ENTRY}" -d "${work}" "${work}/trimmed/${ICU_ENTRY}.dat")
file(GLOB generated "${work}/*.c")
list(LENGTH generated count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "icu_data.cmake: genccode wrote ${count} C files")
endif()
file(STRINGS "${generated}" entry_line REGEX "^} ${ICU_ENTRY}_dat=")
if(NOT entry_line)
  message(FATAL_ERROR "icu_data.cmake: ${generated} does not define ${ICU_ENTRY}_dat")
endif()
file(RENAME "${generated}" "${OUT}")
file(REMOVE_RECURSE "${work}")
