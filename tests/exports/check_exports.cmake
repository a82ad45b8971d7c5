# Lists what a built library exports and compares it with the list checked in beside this
# file, so that any change to the library's surface shows in review.
#   -DLIBRARY=path   libkelvra.so or kelvra.dll
#   -DFORMAT=elf|pe  ELF: the dynamic symbol table (nm -D); PE: the DLL's export table
#                    (objdump -p)
#   -DTOOL=path      nm for ELF, the target's objdump for PE
#   -DCXXFILT=path   c++filt: the lists hold demangled names
#   -DLIST=path      the checked-in list
#   -DUPDATE=ON      write the list instead of comparing (scripts/update-exports.sh)
cmake_policy(SET CMP0007 NEW)
foreach(v LIBRARY FORMAT TOOL CXXFILT LIST)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "check_exports.cmake: ${v} not given")
  endif()
endforeach()

if(FORMAT STREQUAL "elf")
  execute_process(COMMAND ${TOOL} -D --defined-only --format=posix ${LIBRARY}
                  OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  set(entry "^([^ ]+) [A-Za-z] ")
elseif(FORMAT STREQUAL "pe")
  # Each export in the name pointer table reads "\t[  12] Name" (the address table's
  # lines, "\t[  12] +base[  13] 2cff0 Export RVA", have more words).
  execute_process(COMMAND ${TOOL} -p ${LIBRARY} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  set(entry "^\t\\[ *[0-9]+\\] ([^ ]+)$")
else()
  message(FATAL_ERROR "check_exports.cmake: FORMAT is elf or pe, not ${FORMAT}")
endif()
if(rc)
  message(FATAL_ERROR "${TOOL} failed on ${LIBRARY} (${rc})")
endif()

string(REPLACE ";" "\\;" table "${table}")
string(REPLACE "\n" ";" lines "${table}")
set(mangled "")
foreach(line IN LISTS lines)
  if(line MATCHES "${entry}")
    string(APPEND mangled "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
set(scratch ${LIBRARY}.exports)  # beside the library, in its build tree
file(WRITE ${scratch} "${mangled}")
execute_process(COMMAND ${CXXFILT} INPUT_FILE ${scratch} OUTPUT_VARIABLE demangled RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "${CXXFILT} failed (${rc})")
endif()
string(REPLACE ";" "\\;" demangled "${demangled}")
string(REPLACE "\n" ";" exported "${demangled}")
list(FILTER exported EXCLUDE REGEX "^$")
list(SORT exported)
list(REMOVE_DUPLICATES exported)

if(UPDATE)
  list(JOIN exported "\n" text)
  file(WRITE ${LIST} "${text}\n")
  list(LENGTH exported n)
  message(STATUS "${LIST}: ${n} symbols")
  return()
endif()

file(STRINGS ${LIST} expected)
set(appeared ${exported})
list(REMOVE_ITEM appeared ${expected})
set(gone ${expected})
list(REMOVE_ITEM gone ${exported})
if(appeared OR gone)
  set(report "The exported symbols of ${LIBRARY} differ from ${LIST}.")
  if(appeared)
    list(JOIN appeared "\n  + " text)
    string(APPEND report "\nExported now, not in the list:\n  + ${text}")
  endif()
  if(gone)
    list(JOIN gone "\n  - " text)
    string(APPEND report "\nIn the list, no longer exported:\n  - ${text}")
  endif()
  string(APPEND report "\nIf the change to the library's surface is meant, run scripts/update-exports.sh and commit the lists.")
  message(FATAL_ERROR "${report}")
endif()
