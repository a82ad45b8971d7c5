# Makes the Debian package with cpack, checks its fields and maintainer scripts, unpacks it
# into a scratch root with dpkg and runs the tool from there.
set(work ${BUILD_DIR}/deb-check)
file(REMOVE_RECURSE ${work})

execute_process(COMMAND cpack -G DEB -B ${work} --config ${BUILD_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB deb ${work}/*.deb)
if(rc OR NOT deb)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}):\n${log}")
endif()

function(field name out)
  execute_process(COMMAND dpkg-deb -f ${deb} ${name} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()
field(Package package)
field(Depends depends)
if(NOT package STREQUAL "kelvra" OR NOT depends MATCHES "libdeflate0" OR NOT depends MATCHES "libfreetype6")
  message(FATAL_ERROR "unexpected package fields: ${package}; depends: ${depends}")
endif()
# The library's shlibs file, and the linker cache refreshed on configure and remove.
execute_process(COMMAND dpkg-deb -e ${deb} ${work}/control RESULT_VARIABLE rc)
file(READ ${work}/control/postinst postinst)
if(rc OR NOT EXISTS ${work}/control/shlibs OR NOT postinst MATCHES "ldconfig")
  message(FATAL_ERROR "the package lacks its shlibs file or the ldconfig step")
endif()

# Into a scratch root of its own (an empty dpkg database), without running scripts there.
set(root ${work}/root)
file(MAKE_DIRECTORY ${root}/var/lib/dpkg/info ${root}/var/lib/dpkg/updates ${root}/var/lib/dpkg/triggers)
file(TOUCH ${root}/var/lib/dpkg/status ${root}/var/lib/dpkg/available)
execute_process(COMMAND dpkg --root=${root} --log=/dev/null --force-depends --unpack ${deb}
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(rc)
  message(FATAL_ERROR "dpkg --unpack into the scratch root failed (${rc}):\n${log}")
endif()
foreach(f usr/bin/kelvra-image usr/share/mime/packages/kelvra-mime.xml usr/share/man/man1/kelvra-image.1
          usr/share/bash-completion/completions/kelvra-image usr/include/kelvra/imagefile/getimagebitmap.h)
  if(NOT EXISTS ${root}/${f})
    message(FATAL_ERROR "the package does not hold ${f}")
  endif()
endforeach()
file(READ ${root}/usr/share/thumbnailers/kelvra.thumbnailer thumbnailer)
if(NOT thumbnailer MATCHES "Exec=/usr/bin/kelvra-image -s %s %i -o %o")
  message(FATAL_ERROR "the packaged thumbnailer does not name /usr/bin/kelvra-image:\n${thumbnailer}")
endif()
# The tool finds the packaged library beside it.
execute_process(COMMAND ${root}/usr/bin/kelvra-image --version RESULT_VARIABLE rc OUTPUT_VARIABLE version)
if(rc OR NOT version MATCHES "^kelvra-image ")
  message(FATAL_ERROR "the packaged tool does not run (${rc}): ${version}")
endif()
