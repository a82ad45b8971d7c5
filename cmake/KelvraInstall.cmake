# cmake --install: headers (rooted at include/kelvra, as the sources are rooted at src/),
# the library, a CMake package (find_package(kelvra CONFIG)) and a pkg-config file.
include(CMakePackageConfigHelpers)

install(TARGETS kelvra EXPORT kelvraTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvra)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelvra
        FILES_MATCHING PATTERN "*.h")
install(EXPORT kelvraTargets NAMESPACE kelvra::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kelvra)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/kelvraConfig.cmake.in
  ${PROJECT_BINARY_DIR}/kelvraConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kelvra)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/kelvraConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kelvraConfig.cmake ${PROJECT_BINARY_DIR}/kelvraConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/kelvra)

configure_file(${PROJECT_SOURCE_DIR}/cmake/kelvra.pc.in ${PROJECT_BINARY_DIR}/kelvra.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kelvra.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
