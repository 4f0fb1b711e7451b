# What "cmake --install" and cpack run while installing: included by the install rules of
# Install.cmake, with the install's own variables (CMAKE_INSTALL_PREFIX, DESTDIR, ...).

# The name of the place installed into (DESTDIR and prefix) among the install lists of a build:
# 16 hexadecimal digits of the SHA-1 of its real path, as uninstall.sh works it out again.
function(trivok_install_place out)
  file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(REAL_PATH "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" place)
  string(SHA1 place "${place}")
  string(SUBSTRING "${place}" 0 16 place)
  set(${out} ${place} PARENT_SCOPE)
endfunction()

# Whether the install is one of the Debian packages, staged by cpack.
function(trivok_packaging out)
  if(CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Installs `program` (built as `program_file`) and its menu entry `desktop_file` (which names it
# "Exec=NAME") where the prefix wants them; `strip` strips a package's programs, `work` holds the
# menu entries made here.
#
# A distribution's package and a system-wide install (/usr, /usr/local) put games in the prefix's
# games/ folder, which the default PATH holds, so their menu entries name the program alone. Any
# other prefix (~/.local, /opt/trivok) takes bin/, and its menu entries name the program by its full
# path: ~/.local/bin is often not on PATH until the next login, /opt/trivok/bin never.
function(trivok_install_program program program_file desktop_file strip work)
  trivok_packaging(packaging)
  if(packaging OR CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
    set(program_dir "${CMAKE_INSTALL_PREFIX}/games")
    set(exec "")
  else()
    set(program_dir "${CMAKE_INSTALL_PREFIX}/bin")
    string(REGEX REPLACE "/+" "/" exec "${program_dir}/${program}")
    if(exec MATCHES "[\"`$\\\\%]")
      # Characters a menu entry would have to escape twice over: the entry names the program
      # alone, as it did before, and the desktop finds it if PATH holds its folder.
      message(WARNING "The menu entry of ${program} names it without its folder ${program_dir}")
      set(exec "")
    elseif(exec MATCHES "[^A-Za-z0-9/._+-]")
      set(exec "\"${exec}\"")
    endif()
  endif()

  file(INSTALL DESTINATION "${program_dir}" TYPE EXECUTABLE FILES "${program_file}")
  if(CMAKE_INSTALL_DO_STRIP AND strip)
    # As a distribution strips its programs: the symbols, and the compilers' notes no one reads.
    execute_process(COMMAND "${strip}" --remove-section=.comment --remove-section=.note
                            "$ENV{DESTDIR}${program_dir}/${program}" RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "Could not strip ${program}")
    endif()
  endif()

  if(NOT exec STREQUAL "")
    file(READ "${desktop_file}" entry)
    string(REGEX REPLACE "\nExec=${program}( |\n)" "\nExec=${exec}\\1" entry "${entry}")
    trivok_install_place(place)
    set(desktop_file "${work}/${place}/${program}.desktop")
    file(WRITE "${desktop_file}" "${entry}")
  endif()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${desktop_file}")
  # What file(INSTALL) wrote goes into the install's list only from the caller's scope.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# The list of what an install into a prefix wrote, under the name of its place in `work`, so that
# another install does not overwrite it; uninstall.sh PREFIX removes what it lists.
function(trivok_write_manifest work)
  trivok_packaging(packaging)
  if(NOT packaging)
    trivok_install_place(place)
    # The install lists the files without DESTDIR; the removal finds them with it.
    set(files ${CMAKE_INSTALL_MANIFEST_FILES})
    list(TRANSFORM files PREPEND "$ENV{DESTDIR}")
    string(REPLACE ";" "\n" files "${files}")
    file(WRITE "${work}/${place}.txt" "${files}\n")
  endif()
endfunction()
