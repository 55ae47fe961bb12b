# veltra_dat(TARGET name OUTPUT file [SUMMARY text] [DEPENDS target...]
#            RECORDS NAME=file...)
#
# Builds a record container with mkdat whenever one of its record files
# changes, and makes the target (built by default) that produces it. Records
# are stored in the order given, their names upper-cased; a relative record
# file is taken from the calling folder's sources. DEPENDS names targets that
# generate record files in other folders.
#
#   veltra_dat(TARGET federal_dat
#              OUTPUT ${CMAKE_BINARY_DIR}/bin/FEDERAL.DAT
#              SUMMARY "Federal module data"
#              RECORDS USF1040=${CMAKE_CURRENT_BINARY_DIR}/USF1040.lay
#                      Topics=interview/Topics.ivs)
function(veltra_dat)
  cmake_parse_arguments(ARG "" "TARGET;OUTPUT;SUMMARY" "RECORDS;DEPENDS" ${ARGN})
  if(NOT ARG_TARGET OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "veltra_dat needs TARGET and OUTPUT")
  endif()
  set(args ${ARG_OUTPUT})
  if(DEFINED ARG_SUMMARY)
    list(APPEND args --summary "${ARG_SUMMARY}")
  endif()
  set(files)
  foreach(record IN LISTS ARG_RECORDS)
    string(FIND "${record}" "=" eq)
    if(eq LESS 1)
      message(FATAL_ERROR "veltra_dat: record '${record}' is not NAME=FILE")
    endif()
    string(SUBSTRING "${record}" 0 ${eq} name)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${record}" ${start} -1 file)
    if(NOT IS_ABSOLUTE "${file}")
      set(file ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endif()
    list(APPEND args "${name}=${file}")
    list(APPEND files ${file})
  endforeach()
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND mkdat ${args}
    DEPENDS mkdat ${files} ${ARG_DEPENDS}
    COMMENT "Building record container ${ARG_OUTPUT}"
    VERBATIM)
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${ARG_OUTPUT})
  if(ARG_DEPENDS)
    add_dependencies(${ARG_TARGET} ${ARG_DEPENDS})
  endif()
endfunction()
