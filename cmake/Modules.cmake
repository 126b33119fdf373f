# SPDX-License-Identifier: GPL-3.0-or-later
# The program's own modules: code, and the libraries behind it, that the program loads only when
# it first needs them (disc/DiscModule.h, audio/SoundModule.h), so that its window comes up
# without them. A program finds them on its run path: in the build, every program's run path
# names the build's module folder; installed, the player's names the folder the modules are
# installed in, relative to its own.
set(VANTOR_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/cd-vantor)
set(VANTOR_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/modules)
set(CMAKE_BUILD_RPATH ${VANTOR_MODULE_BUILD_DIR})
file(RELATIVE_PATH VANTOR_MODULE_DIR_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTOR_MODULE_DIR})

# vantor_module(NAME SOURCES ... LIBS ...): the module NAME.so of SOURCES and LIBS (static
# libraries built as position-independent code), showing only the symbols its sources mark
# visible.
function(vantor_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY
                          ${VANTOR_MODULE_BUILD_DIR} CXX_VISIBILITY_PRESET hidden)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE LINKER:--exclude-libs,ALL)
    install(TARGETS ${name} LIBRARY DESTINATION ${VANTOR_MODULE_DIR})
endfunction()
