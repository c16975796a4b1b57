# SPDX-License-Identifier: MIT
# The installed layout: the executables in a private program folder, launchers on the PATH, the
# architecture-independent data in share/qz300, the machine-wide configuration in etc/qz300
# (/etc/qz300 for the prefix /usr), manual pages, bash completion, a desktop entry with its icon
# and AppStream metadata.
#
#   <prefix>/lib/qz300/        QZ300 qz300c qz300-sim
#   <prefix>/bin/              QZ300 qz300c qz300-sim (launchers that start the programs above)
#   <prefix>/share/qz300/      Instrlist.txt (the example), Helpqz300win.chm, help/*.html
#   /etc/qz300/                Instrlist.txt, Ports.cnf (the package's conffiles)
#   <prefix>/share/man/man1/   QZ300.1.gz qz300c.1.gz qz300-sim.1.gz
#   <prefix>/share/bash-completion/completions/qz300c
#   <prefix>/share/applications/qz300.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/qz300.svg
#   <prefix>/share/mime/packages/qz300.xml   (the type of *.qzs sources, text/x-qz300-source)
#   <prefix>/share/metainfo/org.example.qz300.metainfo.xml
#   <prefix>/share/doc/qz300/  README.md, copyright, changelog.gz, examples/blink.qzs
#
# Installed where the user cannot write, the tool writes its files to ~/.local/share/QZ300 and
# reads that folder first, then etc/qz300, then share/qz300 (see common/programfolder.h).
include(GNUInstallDirs)
# a fixed private folder, not the multiarch library folder: nothing in it is a library
set(QZ_INSTALL_PROGRAM_DIR "lib/qz300")
set(QZ_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/qz300")
set(QZ_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/qz300")

# manual pages and the changelog, compressed as Debian wants them (gzip -9n: no name, no time)
find_program(QZ_GZIP gzip REQUIRED)
set(QZ_COMPRESSED_DIR "${CMAKE_BINARY_DIR}/packaging")
set(QZ_MAN_PAGES QZ300.1 qz300c.1 qz300-sim.1)
set(compressed)
foreach(source IN LISTS QZ_MAN_PAGES ITEMS changelog)
    if(source STREQUAL "changelog")
        set(input "${PROJECT_SOURCE_DIR}/packaging/changelog")
    else()
        set(input "${PROJECT_SOURCE_DIR}/packaging/man/${source}")
    endif()
    set(output "${QZ_COMPRESSED_DIR}/${source}.gz")
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${QZ_COMPRESSED_DIR}"
        COMMAND sh -c "\"$0\" -9n -c \"$1\" > \"$2\"" "${QZ_GZIP}" "${input}" "${output}"
        DEPENDS "${input}"
        VERBATIM)
    list(APPEND compressed "${output}")
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed})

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

# the desktop tool's printing module, in the modules folder of the tool's own folder (a shared
# object right in lib/qz300 would have the package run ldconfig for it), not executable
if(TARGET qz300-print)
    install(TARGETS qz300-print LIBRARY DESTINATION "${QZ_INSTALL_PROGRAM_DIR}/modules"
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
install(FILES "${PROJECT_SOURCE_DIR}/examples/Instrlist.txt" DESTINATION "${QZ_INSTALL_DATA_DIR}")
install(FILES "${QZ_PROGRAM_DIR}/Helpqz300win.chm" DESTINATION "${QZ_INSTALL_DATA_DIR}" OPTIONAL)
install(FILES ${QZ_HELP_PAGES} DESTINATION "${QZ_INSTALL_DATA_DIR}/help")

# The machine's own instruction list and ports, which the administrator edits: /etc/qz300 for
# the prefix /usr (the package), <prefix>/etc/qz300 for any other prefix, as the tool looks.
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(qz_etc \"/etc/qz300\")
    else()
        set(qz_etc \"\${CMAKE_INSTALL_PREFIX}/etc/qz300\")
    endif()
    file(INSTALL DESTINATION \"\${qz_etc}\" TYPE FILE
         FILES \"${PROJECT_SOURCE_DIR}/examples/Instrlist.txt\"
               \"${PROJECT_SOURCE_DIR}/packaging/etc/Ports.cnf\")
")

foreach(page IN LISTS QZ_MAN_PAGES)
    install(FILES "${QZ_COMPRESSED_DIR}/${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/packaging/bash-completion/qz300c"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/org.example.qz300.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300-mime.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages" RENAME qz300.xml)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/qz300.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/packaging/copyright"
              "${QZ_COMPRESSED_DIR}/changelog.gz"
        DESTINATION "${QZ_INSTALL_DOC_DIR}")
install(FILES "${PROJECT_SOURCE_DIR}/examples/blink.qzs" DESTINATION "${QZ_INSTALL_DOC_DIR}/examples")

# The Debian package of the same layout under /usr: cpack -G DEB in the build folder.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "qz300")
set(CPACK_PACKAGE_VENDOR "QZ300 tool developers")
set(CPACK_PACKAGE_CONTACT "QZ300 tool developers <qz300-tool@example.org>")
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
# the desktop tool needs a platform plugin (xcb, wayland), which Qt's core library does not pull
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-freefont-ttf, qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm")
# Help, Contents opens the HTML help in the browser when xchm is missing
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://qz300-tool.example.org/")
# the files in /etc are the administrator's: an upgrade keeps their changes
file(WRITE "${CMAKE_BINARY_DIR}/packaging/conffiles" "/etc/qz300/Instrlist.txt\n/etc/qz300/Ports.cnf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_BINARY_DIR}/packaging/conffiles")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# the install runs with the prefix /usr into a staging DESTDIR, so that /etc/qz300 lands in /etc
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
