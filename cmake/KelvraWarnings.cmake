# Warning flags for every target of the project: -Wall -Wextra on g++ and clang,
# errors when KELVRA_WERROR is on (CI).
function(kelvra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KELVRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
