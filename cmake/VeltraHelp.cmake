# veltra_help_books(FOLDER dir)
#
# Builds every help book dir/<book>/manifest.txt with helpbook into the
# program folder as its title, upper-cased, followed by ".DAT" (the TITLE
# "Tax Guide" gives "TAX GUIDE.DAT" and the target tax_guide_dat). The
# manifest is read here only for the title and the pages it lists, so that
# the book is rebuilt when one of them changes; helpbook checks it (the
# format is described in tools/helpbook.cpp) and stops the build with the
# manifest's file and line. The global property VELTRA_HELP_BOOKS lists the
# books' targets.
function(veltra_help_books)
  cmake_parse_arguments(ARG "" "FOLDER" "" ${ARGN})
  file(GLOB manifests CONFIGURE_DEPENDS ${ARG_FOLDER}/*/manifest.txt)
  list(SORT manifests)
  foreach(manifest IN LISTS manifests)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
    get_filename_component(folder ${manifest} DIRECTORY)
    file(STRINGS ${manifest} titles REGEX "^[ \t]*TITLE[ \t]")
    list(LENGTH titles count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${manifest}: a help book has one TITLE line")
    endif()
    string(REGEX REPLACE "^[ \t]*TITLE[ \t]+" "" title "${titles}")
    string(STRIP "${title}" title)
    string(TOUPPER "${title}" book)
    string(TOLOWER "${title}" target)
    string(REGEX REPLACE "[^a-z0-9]+" "_" target "${target}")
    set(target ${target}_dat)
    file(STRINGS ${manifest} lines REGEX "^[ \t]*FILE[ \t]")
    set(pages)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*FILE[ \t]+" "" page "${line}")
      string(STRIP "${page}" page)
      list(APPEND pages ${folder}/${page})
    endforeach()
    set(output "${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/${book}.DAT")
    add_custom_command(OUTPUT ${output}
      COMMAND helpbook ${manifest} ${output}
      DEPENDS helpbook ${manifest} ${pages}
      COMMENT "Building help book ${book}.DAT"
      VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${output})
    # The books are the program's own data, which the installation carries.
    set_property(GLOBAL APPEND PROPERTY VELTRA_PROGRAM_DATA ${output})
    set_property(GLOBAL APPEND PROPERTY VELTRA_PROGRAM_DATA_TARGETS ${target})
    set_property(GLOBAL APPEND PROPERTY VELTRA_HELP_BOOKS ${target})
  endforeach()
endfunction()
