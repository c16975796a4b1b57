# SPDX-License-Identifier: MIT
# The installed layout: one self-contained program folder with the executables, the example
# instruction list and the help file, launchers on the PATH, a desktop entry and an icon.
include(GNUInstallDirs)
set(QZ_INSTALL_PROGRAM_DIR "${CMAKE_INSTALL_LIBDIR}/qz300")

foreach(program IN ITEMS QZ300 qz300c qz300-sim)
    if(NOT TARGET ${program})
        continue()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION "${QZ_INSTALL_PROGRAM_DIR}")
    set(NAME ${program})
    file(RELATIVE_PATH RELATIVE_PROGRAM_DIR "/prefix/${CMAKE_INSTALL_BINDIR}"
         "/prefix/${QZ_INSTALL_PROGRAM_DIR}")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/launcher.sh.in"
                   "${CMAKE_BINARY_DIR}/launchers/${program}" @ONLY)
    install(PROGRAMS "${CMAKE_BINARY_DIR}/launchers/${program}" DESTINATION "${CMAKE_INSTALL_BINDIR}")
endforeach()

install(FILES "${PROJECT_SOURCE_DIR}/examples/Instrlist.txt" DESTINATION "${QZ_INSTALL_PROGRAM_DIR}")
install(FILES "${QZ_PROGRAM_DIR}/Helpqz300win.chm" DESTINATION "${QZ_INSTALL_PROGRAM_DIR}" OPTIONAL)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "qz300")
set(CPACK_PACKAGE_VENDOR "QZ300 tool developers")
set(CPACK_PACKAGE_CONTACT "QZ300 tool developers <qz300-tool@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programming tool for the QZ300 field device")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-freefont-ttf")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xchm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
