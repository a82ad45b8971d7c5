# cmake --install: public headers (rooted at include/kelvra, as the sources are rooted at
# src/), the library, a CMake package (find_package(kelvra CONFIG)) and a pkg-config file;
# cpack -G DEB: a Debian package of the same files.
include(CMakePackageConfigHelpers)

install(TARGETS kelvra EXPORT kelvraTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvra)
# Only the public headers: those named *_internal.h or whose opening comment says
# "Internal to" a folder are the implementation's own and stay out, and so does any
# header that includes one of them.
file(GLOB_RECURSE KELVRA_HEADERS CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*.h)
set(KELVRA_PRIVATE_HEADERS "")
foreach(h ${KELVRA_HEADERS})
  file(STRINGS ${PROJECT_SOURCE_DIR}/src/${h} opening LIMIT_COUNT 3)
  if(h MATCHES "_internal\\.h$" OR opening MATCHES "// Internal to ")
    list(APPEND KELVRA_PRIVATE_HEADERS ${h})
  endif()
endforeach()
set(grown TRUE)
while(grown)
  set(grown FALSE)
  foreach(h ${KELVRA_HEADERS})
    if(h IN_LIST KELVRA_PRIVATE_HEADERS)
      continue()
    endif()
    file(STRINGS ${PROJECT_SOURCE_DIR}/src/${h} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(included IN_LIST KELVRA_PRIVATE_HEADERS)
        list(APPEND KELVRA_PRIVATE_HEADERS ${h})
        set(grown TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
foreach(h ${KELVRA_HEADERS})
  if(NOT h IN_LIST KELVRA_PRIVATE_HEADERS)
    get_filename_component(folder ${h} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/src/${h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvra/${folder})
  endif()
endforeach()
install(EXPORT kelvraTargets NAMESPACE kelvra::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kelvra)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/kelvraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kelvraConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kelvra)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kelvraConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kelvraConfig.cmake ${PROJECT_BINARY_DIR}/kelvraConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kelvra)

# The pkg-config file finds its prefix from where it lies, so it names whatever prefix
# the files were installed under (cmake --install --prefix, DESTDIR, a package).
file(RELATIVE_PATH KELVRA_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/kelvra.pc.in ${PROJECT_BINARY_DIR}/kelvra.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kelvra.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Installed straight into a prefix (no DESTDIR, not a package being staged), the system
# is told: the MIME database is rebuilt, and the linker cache is refreshed when the
# library went into a folder it searches. Packages leave both to their triggers.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(KELVRA_UPDATE_MIME update-mime-database)
    if(KELVRA_UPDATE_MIME AND EXISTS "${CMAKE_INSTALL_PREFIX}/share/mime/packages")
      execute_process(COMMAND ${KELVRA_UPDATE_MIME} "${CMAKE_INSTALL_PREFIX}/share/mime")
    endif()
    find_program(KELVRA_LDCONFIG ldconfig PATHS /sbin /usr/sbin)
    execute_process(COMMAND id -u OUTPUT_VARIABLE KELVRA_UID OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(KELVRA_LDCONFIG AND KELVRA_UID STREQUAL "0" AND CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
      execute_process(COMMAND ${KELVRA_LDCONFIG})
    endif()
  endif()
]])

set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VENDOR "Kelvra")
set(CPACK_PACKAGE_CONTACT "Kelvra developers <kelvra@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Document pictures, field elements, controls and colour utilities")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The library's shlibs file and the ldconfig trigger; the MIME database is updated by
# shared-mime-info's own trigger on share/mime/packages.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
include(CPack)
