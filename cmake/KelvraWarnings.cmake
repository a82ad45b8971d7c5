# Warning flags for every target of the project: -Wall -Wextra on g++ and clang,
# errors when KELVRA_WERROR is on (CI).
function(kelvra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KELVRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # g++ 12 reports false "may be used uninitialized" warnings inside the standard library
  # (std::variant, std::string) once the sanitizers' instrumentation is in; the plain
  # build keeps the warning.
  if(KELVRA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()
