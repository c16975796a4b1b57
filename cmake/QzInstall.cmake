# SPDX-License-Identifier: MIT
# The installed layout: one self-contained program folder with the executables, the example
# instruction list and the help file, launchers on the PATH, a desktop entry and an icon.
#
#   <prefix>/lib/qz300/        QZ300 qz300c qz300-sim Instrlist.txt Helpqz300win.chm
#   <prefix>/bin/              QZ300 qz300c qz300-sim (launchers that start the programs above)
#   <prefix>/share/applications/qz300.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/qz300.svg
#   <prefix>/share/mime/packages/qz300.xml   (the type of *.qzs sources, text/x-qz300-source)
#   <prefix>/share/doc/qz300/  README.md, copyright, examples/blink.qzs
#
# The program folder is where the tool looks for its files beside the executable; installed where
# the user cannot write, the tool writes its files to ~/.local/share/QZ300 and reads that folder
# first (see common/programfolder.h).
include(GNUInstallDirs)
# a fixed private folder, not the multiarch library folder: nothing in it is a library
set(QZ_INSTALL_PROGRAM_DIR "lib/qz300")
set(QZ_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/qz300")

foreach(program IN ITEMS QZ300 qz300c qz300-sim)
    if(NOT TARGET ${program})
        continue()
    endif()
    # the programs link only system libraries, found by the loader's own search
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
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
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300-mime.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME qz300.xml)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/packaging/copyright"
        DESTINATION "${QZ_INSTALL_DOC_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/examples/blink.qzs" DESTINATION "${QZ_INSTALL_DOC_DIR}/examples")

# The Debian package of the same layout under /usr: cpack -G DEB in the build folder.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "qz300")
set(CPACK_PACKAGE_VENDOR "QZ300 tool developers")
set(CPACK_PACKAGE_CONTACT "QZ300 tool developers <qz300-tool@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Programming tool for the QZ300 field device")
# one paragraph in lines of Debian's width
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Write QZ300 device programs in editor windows, compile them into the device's"
    "byte image, put them on the device over a serial line, get them back"
    "disassembled, compare them, and watch and drive the running device from a"
    "debug window. Includes qz300c, a command-line front end for scripts, and"
    "qz300-sim, a device simulator on a pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# the shared libraries (Qt, the C++ runtime) are found by dpkg-shlibdeps; the rest is named here
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-freefont-ttf")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xchm")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
