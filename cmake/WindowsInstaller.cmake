# The Windows packages of zelvor.exe, made with Debian's tools on the build machine:
#   installer     zelvor-<version>-setup.exe, an NSIS installer (for every user, or per user
#                 without administrator rights; /S silent, with an uninstaller)
#   portable_zip  zelvor-<version>-portable.zip: zelvor.exe and a read-me, for use without installing
#   windows_packages  both; part of the default build, so that the tests find them
find_program(ZELVOR_MAKENSIS makensis REQUIRED DOC "NSIS's compiler (Debian package nsis)")

set(installer_sources ${CMAKE_CURRENT_LIST_DIR}/../resources/installer)
cmake_path(NORMAL_PATH installer_sources)
set(zelvor_icon ${installer_sources}/../icons/zelvor.ico)
cmake_path(NORMAL_PATH zelvor_icon)
set(ZELVOR_PUBLISHER "ZELVOR developers")

set(ZELVOR_INSTALLER ${PROJECT_BINARY_DIR}/zelvor-${PROJECT_VERSION}-setup.exe)
set(ZELVOR_PORTABLE_ZIP ${PROJECT_BINARY_DIR}/zelvor-${PROJECT_VERSION}-portable.zip)

add_custom_command(
    OUTPUT ${ZELVOR_INSTALLER}
    COMMAND ${ZELVOR_MAKENSIS} -V2 -WX
            -DVERSION=${PROJECT_VERSION} "-DPUBLISHER=${ZELVOR_PUBLISHER}"
            -DEXE=$<TARGET_FILE:zelvor> -DICON=${zelvor_icon} -DOUTFILE=${ZELVOR_INSTALLER}
            ${installer_sources}/zelvor.nsi
    DEPENDS zelvor $<TARGET_FILE:zelvor> ${installer_sources}/zelvor.nsi ${zelvor_icon}
    COMMENT "Making the installer zelvor-${PROJECT_VERSION}-setup.exe"
    VERBATIM)

# The read-me gets Windows line ends, which every Notepad shows. The zip is written by
# make-zip.py, whose entries carry the release's date and fixed permissions and no owner, so that
# the same exe gives the same zip.
configure_file(${installer_sources}/README.txt ${PROJECT_BINARY_DIR}/portable-README.txt @ONLY NEWLINE_STYLE CRLF)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
    OUTPUT ${ZELVOR_PORTABLE_ZIP}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make-zip.py ${ZELVOR_PORTABLE_ZIP} ${ZELVOR_SOURCE_DATE_EPOCH}
            $<TARGET_FILE:zelvor>=zelvor.exe ${PROJECT_BINARY_DIR}/portable-README.txt=README.txt
    DEPENDS zelvor $<TARGET_FILE:zelvor> ${PROJECT_BINARY_DIR}/portable-README.txt ${CMAKE_CURRENT_LIST_DIR}/make-zip.py
            ${ZELVOR_SOURCE_DATE_EPOCH_FILE}
    COMMENT "Making the portable zip zelvor-${PROJECT_VERSION}-portable.zip"
    VERBATIM)

add_custom_target(installer DEPENDS ${ZELVOR_INSTALLER})
add_custom_target(portable_zip DEPENDS ${ZELVOR_PORTABLE_ZIP})
add_custom_target(windows_packages ALL DEPENDS installer portable_zip)
