# Installs the built library into a scratch prefix, then configures, builds and runs a
# tiny consumer project that finds it with find_package(kelvra CONFIG), compiles and runs
# it again with the flags pkg-config gives, and checks what else the install put in place:
# only public headers (each include among them resolving), the thumbnailer naming the
# installed tool by its full path, the MIME database, the man page and bash completion.
set(prefix ${BUILD_DIR}/install-check/prefix)
set(consumer ${BUILD_DIR}/install-check/consumer)
file(REMOVE_RECURSE ${BUILD_DIR}/install-check)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(rc)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${consumer}
                        -G Ninja -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer configure failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${consumer} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer build failed (${rc})")
endif()
execute_process(COMMAND ${consumer}/consumer RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "consumer run failed (${rc})")
endif()

file(GLOB pcdir ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pcdir} pkg-config --libs --cflags kelvra
                RESULT_VARIABLE rc OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
if(rc OR NOT flags MATCHES "-lkelvra" OR NOT flags MATCHES "${prefix}")
  message(FATAL_ERROR "pkg-config does not name the prefix ${prefix} (${rc}): ${flags}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND ${CXX} ${SOURCE_DIR}/tests/install/consumer/main.cpp ${flags} -o ${consumer}/by-pkg-config
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building with pkg-config's flags failed (${rc}): ${flags}")
endif()
file(GLOB libdir ${prefix}/lib*/libkelvra.so ${prefix}/lib/*/libkelvra.so)
get_filename_component(libdir "${libdir}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${consumer}/by-pkg-config RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "the program built with pkg-config's flags failed (${rc})")
endif()

# Public headers only, and nothing they include left out.
file(GLOB_RECURSE headers RELATIVE ${prefix}/include/kelvra ${prefix}/include/kelvra/*.h)
foreach(h ${headers})
  if(h MATCHES "_internal\\.h$")
    message(FATAL_ERROR "an internal header was installed: ${h}")
  endif()
  file(STRINGS ${prefix}/include/kelvra/${h} includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
    get_filename_component(here ${h} DIRECTORY)
    if(NOT EXISTS ${prefix}/include/kelvra/${included} AND NOT EXISTS ${prefix}/include/kelvra/${here}/${included})
      message(FATAL_ERROR "${h} includes ${included}, which was not installed")
    endif()
  endforeach()
endforeach()

file(READ ${prefix}/share/thumbnailers/kelvra.thumbnailer thumbnailer)
if(NOT thumbnailer MATCHES "Exec=${prefix}/bin/kelvra-image -s %s %i -o %o")
  message(FATAL_ERROR "the thumbnailer does not name the installed tool:\n${thumbnailer}")
endif()
foreach(f share/mime/application/x-kelvra-document.xml share/man/man1/kelvra-image.1
          share/bash-completion/completions/kelvra-image)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "the install did not put ${f} in place")
  endif()
endforeach()
