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
  # A container in the program folder is the program's own data, which the
  # installation carries (cmake/Install.cmake).
  get_filename_component(folder ${ARG_OUTPUT} DIRECTORY)
  if(folder STREQUAL CMAKE_LIBRARY_OUTPUT_DIRECTORY)
    set_property(GLOBAL APPEND PROPERTY VELTRA_PROGRAM_DATA ${ARG_OUTPUT})
    set_property(GLOBAL APPEND PROPERTY VELTRA_PROGRAM_DATA_TARGETS ${ARG_TARGET})
  endif()
  if(ARG_DEPENDS)
    add_dependencies(${ARG_TARGET} ${ARG_DEPENDS})
  endif()
endfunction()

# veltra_layouts(FOLDER dir RECORDS var)
#
# Compiles every form layout source dir/*.lay with layoutc into a layout
# stream under the build tree, and sets var to the records that store them,
# CodeName=stream, keyed by the source's name. A folder with no sources
# gives no records; a source added later is seen on the next build.
function(veltra_layouts)
  cmake_parse_arguments(ARG "" "FOLDER;RECORDS" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.lay)
  list(SORT sources)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${ARG_FOLDER})
  set(records)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME_WE)
    set(stream ${CMAKE_BINARY_DIR}/layouts/${rel}/${name}.lay.bin)
    add_custom_command(OUTPUT ${stream}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/layouts/${rel}
      COMMAND layoutc ${source} ${stream}
      DEPENDS layoutc ${source}
      COMMENT "Compiling form layout ${rel}/${name}.lay"
      VERBATIM)
    list(APPEND records "${name}=${stream}")
  endforeach()
  set(${ARG_RECORDS} ${records} PARENT_SCOPE)
endfunction()

# veltra_scripts(FOLDER dir RECORDS var)
#
# Packs every interview script source dir/*.ivs with ivspack into a packed
# script record under the build tree, and sets var to the records that store
# them, ScriptName=record, keyed by the source's name (IV_USInterview.ivs
# gives the record IV_USINTERVIEW). A script the packer refuses stops the
# build with its file and line.
function(veltra_scripts)
  cmake_parse_arguments(ARG "" "FOLDER;RECORDS" "" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_FOLDER}/*.ivs)
  list(SORT sources)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${ARG_FOLDER})
  set(records)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME_WE)
    set(packed ${CMAKE_BINARY_DIR}/scripts/${rel}/${name}.bin)
    add_custom_command(OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/scripts/${rel}
      COMMAND ivspack ${source} ${packed}
      DEPENDS ivspack ${source}
      COMMENT "Packing interview script ${rel}/${name}.ivs"
      VERBATIM)
    list(APPEND records "${name}=${packed}")
  endforeach()
  set(${ARG_RECORDS} ${records} PARENT_SCOPE)
endfunction()
