# Where `cmake --install` puts the system, as a Debian user expects: the
# program and its shared libraries together in one private folder (the
# program loads its libraries from its own folder, and each finds the
# others through RPATH $ORIGIN), a command in bin/ pointing at the program,
# and the data under share/. The links go into install_manifest.txt with
# the files, so that what reads it (an uninstall, a package) finds them.
include(GNUInstallDirs)
set(VX_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/velmorax9)
set(VX_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmorax9)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# vx_install_libraries(<targets...>): shared libraries beside the program.
function(vx_install_libraries)
  install(TARGETS ${ARGN} LIBRARY DESTINATION ${VX_INSTALL_PROGRAM_DIR})
endfunction()

# vx_install_program(<target>): the program in its folder, and bin/<name>
# a relative link to it.
function(vx_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${VX_INSTALL_PROGRAM_DIR})
  set(name $<TARGET_FILE_NAME:${target}>)
  file(RELATIVE_PATH up /${CMAKE_INSTALL_BINDIR} /${VX_INSTALL_PROGRAM_DIR})
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"${up}/${name}\" \"\${bin}/${name}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bin}/${name}\")
    message(STATUS \"Installing: \${bin}/${name}\")")
endfunction()

# vx_install_data(<folder>): a built data folder's contents under share/,
# and the program's "Data" beside it a relative link there (the program
# looks for its data in its own folder).
function(vx_install_data folder)
  install(DIRECTORY ${folder}/ DESTINATION ${VX_INSTALL_DATA_DIR})
  file(RELATIVE_PATH up /${VX_INSTALL_PROGRAM_DIR} /${VX_INSTALL_DATA_DIR})
  install(CODE "
    set(program \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VX_INSTALL_PROGRAM_DIR}\")
    file(MAKE_DIRECTORY \"\${program}\")
    file(CREATE_LINK \"${up}\" \"\${program}/Data\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${program}/Data\")
    message(STATUS \"Installing: \${program}/Data\")")
endfunction()
