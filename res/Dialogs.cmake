# The resource scripts. vrc (tools/rc) compiles Veltra.rc and Platform.rc,
# with the program headers they include for their symbols, into tables that
# join the res library and register themselves with platform/dialogs when
# the program starts. A script error stops the build with the file and line.
file(GLOB vrc_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/rc/*.cpp)
add_executable(vrc ${vrc_sources})
veltra_include_view(vrc tools)

function(veltra_resource_script out_var script)
  get_filename_component(name ${script} NAME_WE)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${name}Script.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND $<TARGET_FILE:vrc> -I ${CMAKE_SOURCE_DIR} -d ${out}.d -o ${out} ${script}
    DEPENDS vrc ${script}
    DEPFILE ${out}.d
    COMMENT "Compiling the resource script ${name}.rc")
  set(${out_var} ${out} PARENT_SCOPE)
endfunction()

veltra_resource_script(veltra_script ${CMAKE_CURRENT_SOURCE_DIR}/Veltra.rc)
target_sources(res PRIVATE ${veltra_script})
# The platform's own templates (print dialogs) live in a script of their own.
veltra_resource_script(platform_script ${CMAKE_CURRENT_SOURCE_DIR}/Platform.rc)
target_sources(res PRIVATE ${platform_script})

# The dialog tests compile templates of their own and run vrc on scripts
# with faults.
if(VELTRA_TESTS)
  veltra_resource_script(dialog_test_script ${CMAKE_SOURCE_DIR}/tests/platform/dialogs/TestDialogs.rc)
  add_library(dialog_test_resources OBJECT ${dialog_test_script})
  target_link_libraries(dialog_test_resources PUBLIC platform)
  function(veltra_link_dialog_tests)
    if(TARGET test_platform)
      target_link_libraries(test_platform PRIVATE dialog_test_resources)
      add_dependencies(test_platform vrc)
      target_compile_definitions(test_platform PRIVATE VELTRA_VRC="$<TARGET_FILE:vrc>")
    endif()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL veltra_link_dialog_tests)
endif()
