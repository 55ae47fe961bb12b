# The installation: the program folder lib/veltra (the executable, the
# module libraries and the program's data files, as the build's program
# folder holds them), bin/veltra linking to it, and what the desktop needs
# to start it: an icon, a desktop entry and the return file type.
#
#   cmake --install build/release [--prefix /usr/local]
#
# The empty file lib/veltra/installed tells the program that the desktop
# already knows it, so that it registers nothing for the user. With
# DESTDIR unset the desktop's databases under the prefix are refreshed.

set(VELTRA_PROGRAM_FOLDER lib/veltra)

get_property(veltra_modules GLOBAL PROPERTY VELTRA_PROGRAM_MODULES)
get_property(veltra_data GLOBAL PROPERTY VELTRA_PROGRAM_DATA)
get_property(veltra_data_targets GLOBAL PROPERTY VELTRA_PROGRAM_DATA_TARGETS)

if(TARGET veltra)
  # Whoever builds the program alone (./run) gets every module, data file
  # and help book it loads, and can install it.
  add_dependencies(veltra shellfiles ${veltra_modules} ${veltra_data_targets})
  install(TARGETS veltra RUNTIME DESTINATION ${VELTRA_PROGRAM_FOLDER})
  # Relative, so that the installed tree may move as a whole. The program
  # folder is the folder of the executable the link resolves to.
  install(CODE [[
    set(link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/veltra")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(REMOVE "${link}")
    file(CREATE_LINK ../lib/veltra/veltra "${link}" SYMBOLIC)
    message(STATUS "Installing: ${link} -> ../lib/veltra/veltra")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/veltra")
  ]])
endif()

if(veltra_modules)
  install(TARGETS ${veltra_modules} LIBRARY DESTINATION ${VELTRA_PROGRAM_FOLDER})
endif()
if(veltra_data)
  install(FILES ${veltra_data} DESTINATION ${VELTRA_PROGRAM_FOLDER})
endif()

set(veltra_marker ${CMAKE_BINARY_DIR}/install/installed)
file(WRITE ${veltra_marker} "")
install(FILES ${veltra_marker} DESTINATION ${VELTRA_PROGRAM_FOLDER})

# One picture serves the program and its return files.
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/veltra.svg
        DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/veltra.svg
        DESTINATION share/icons/hicolor/scalable/mimetypes
        RENAME application-x-veltra01return.svg)

# The desktop entry and MIME package name the program where it is
# installed, which is known only now.
install(CODE [[
  get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
  set(share "$ENV{DESTDIR}${prefix}/share")
  execute_process(COMMAND "$<TARGET_FILE:shellfiles>" "${share}" "${prefix}/bin/veltra"
                  OUTPUT_VARIABLE written RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The desktop entry and MIME package could not be written: ${failed}")
  endif()
  string(REPLACE "\n" ";" written "${written}")
  foreach(file IN LISTS written)
    if(file)
      message(STATUS "Installing: ${file}")
      # The manifest lists files by their place under the prefix.
      string(LENGTH "$ENV{DESTDIR}" staged)
      string(SUBSTRING "${file}" ${staged} -1 listed)
      list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${listed}")
    endif()
  endforeach()
  if("$ENV{DESTDIR}" STREQUAL "")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    # Both tell of a prefix the desktop does not search; only a failure
    # is worth showing.
    foreach(update IN ITEMS "${update_mime};mime" "${update_desktop};applications")
      list(GET update 0 program)
      list(GET update 1 folder)
      if(program)
        execute_process(COMMAND "${program}" "${share}/${folder}"
                        RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
        if(failed)
          message(WARNING "${program} ${share}/${folder}: ${said}")
        endif()
      endif()
    endforeach()
  endif()
]])
