# trivok_headers(TARGET FOLDER): TARGET, and whatever links it, includes the headers of FOLDER as
# "FOLDER/Name.h". Each target's include root holds nothing but a link to its own folder, so a
# library sees the headers of its own folder and of the libraries it links, and an include
# against the arrows of the README's Layout finds no file and fails to build.
function(trivok_headers target folder)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
