# SPDX-License-Identifier: MIT
# Runs the help compiler on the staged project and copies the help file into the program
# folder. chmcmd reports broken links and missing files without failing; they fail the build
# here, so a damaged help file never goes out unnoticed.
#   cmake -DCHMCMD=… -DSTAGE=… -DOUTPUT=… -P compilechm.cmake
file(REMOVE "${STAGE}/Helpqz300win.chm")

# every page a page links to must be there; chmcmd checks anchors only
file(GLOB pages RELATIVE "${STAGE}" "${STAGE}/*.html")
foreach(page IN LISTS pages)
    file(STRINGS "${STAGE}/${page}" lines REGEX "href=\"")
    foreach(line IN LISTS lines)
        string(REGEX MATCHALL "href=\"[^\"#:]+" links "${line}")
        foreach(link IN LISTS links)
            string(SUBSTRING "${link}" 6 -1 target)
            if(NOT EXISTS "${STAGE}/${target}")
                message(FATAL_ERROR "${page} links to ${target}, which is not in the help file")
            endif()
        endforeach()
    endforeach()
endforeach()
execute_process(
    COMMAND "${CHMCMD}" --html-scan --verbosity 1 Helpqz300win.hhp
    WORKING_DIRECTORY "${STAGE}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "Error:" OR NOT EXISTS "${STAGE}/Helpqz300win.chm")
    message(FATAL_ERROR "chmcmd could not compile the help file:\n${out}${err}")
endif()
file(COPY_FILE "${STAGE}/Helpqz300win.chm" "${OUTPUT}")
