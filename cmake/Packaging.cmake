# cpack -G DEB: a Debian package whose library dependencies are read off the binary, with what
# Debian asks of every package besides the program: a manual page, the copyright file and the
# changelog (both compressed as Debian compresses them: gzip -9n, with no name or date inside).
include(GNUInstallDirs)
set(debian_sources ${PROJECT_SOURCE_DIR}/resources/debian)
set(manual_page ${PROJECT_SOURCE_DIR}/resources/man/zelvor.1)
foreach(compressed IN ITEMS ${manual_page} ${debian_sources}/changelog)
    get_filename_component(name ${compressed} NAME)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}.gz
                       COMMAND sh -c "gzip -9n <\"$1\" >\"$2\"" sh ${compressed} ${PROJECT_BINARY_DIR}/${name}.gz
                       DEPENDS ${compressed} VERBATIM)
    list(APPEND compressed_files ${PROJECT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(package_documents ALL DEPENDS ${compressed_files})
install(FILES ${PROJECT_BINARY_DIR}/zelvor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${debian_sources}/copyright ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME zelvor)
set(CPACK_PACKAGE_VENDOR "ZELVOR developers")
set(CPACK_PACKAGE_CONTACT "ZELVOR developers <maintainers@users.noreply.c-seed-c99d8cb2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "CO2 Calculation Program: CO2 and 45 kg cylinders for a room's total flooding")
set(CPACK_PACKAGE_DESCRIPTION [=[
From a room's width, length and height, each from 0 to 100 m in steps of 0.1 m,
ZELVOR shows the room's volume, the mass of carbon dioxide a total flooding
needs (1.6 kg per cubic metre up to 71.874 cubic metres, 1.33 kg per cubic
metre above), how many 45 kg cylinders supply it and what those cylinders
hold.

The figures are estimates for planning. A CO2 system is designed to the
applicable standard and checked by a qualified engineer.]=])
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ZELVOR)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial is drawn with its metric-compatible Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
# The package's files and folders have the same modes and dates whoever makes it, and when:
# cpack dates them by SOURCE_DATE_EPOCH, given here when the environment lacks it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackDate.cmake.in ${PROJECT_BINARY_DIR}/CPackDate.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackDate.cmake)
set(CPACK_GENERATOR DEB)
include(CPack)
