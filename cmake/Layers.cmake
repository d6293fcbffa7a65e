# The layers of the system, lowest first: a target may link targets of its
# own layer or of lower ones, never of a higher one. Where a folder holds
# several targets, its sub-folders are layers of their own, in build order.
# A file belongs to the longest layer whose folder holds it. The top
# CMakeLists.txt adds the layers' folders in this order; docs/architecture.md
# gives the table.
set(VX_LAYERS
  platform
  foundation
  graphics
  controls
  controls/dex
  support
  tabledb
  ui/editwire ui/eqwire ui/data ui/smoothline ui/halotext ui/hosts ui/backgrounds ui/dragwin ui/hotrack
  ui/buttons ui/avi ui/menus ui/caption ui/decoform ui/fontdlg ui/colordlg ui/qxgdi ui/edithost ui/eqobjects
  scenes/protocol scenes/sound scenes/core scenes/files scenes/objects scenes/effects scenes/jpeg
  scenes/script scenes/widgets scenes/characters scenes/player scenes/exports
  editor/model editor/objects editor/layout editor/files editor/protocol editor/editing
  editor/print editor/resources editor/window editor/dialogs editor/exports
  equations/drawing equations/model equations/items equations/forms equations/specialtext equations/editor equations/exports
  lessons/data lessons/scoring lessons/exercises lessons/screens lessons/app
  tools)

# Headers a folder reaches only through an interface: no file of the folder
# (its tests aside) includes the header, directly or through other headers
# of the tree, though its layer is below. A wall may name a folder, and
# then the headers below it that stay open, named from that folder. The
# script core knows a scene only as the script interface
# (scenes/core/scripting/ScriptedScene.h); editing knows a window only as its view
# (editor/editing/EditorView.h), of the window API only the codes and
# types its messages carry, and nothing of the standard controls.
set(VX_INCLUDE_WALLS
  scenes/script:scenes/core/DibAnimator.h
  scenes/script:scenes/core/scripting/SceneScripting.h
  editor/editing:platform/windows/:messages/MessageCodes.h,input/VirtualKeys.h,window/UserTypes.h
  editor/editing:platform/stdctrls/)

# vx_layer(<target> <layer>): declares the layer of a target made otherwise.
function(vx_layer target layer)
  if(NOT layer IN_LIST VX_LAYERS)
    message(FATAL_ERROR "${target}: unknown layer '${layer}' (one of: ${VX_LAYERS})")
  endif()
  set_target_properties(${target} PROPERTIES VX_LAYER ${layer})
  set_property(GLOBAL APPEND PROPERTY VX_LAYERED_TARGETS ${target})
endfunction()

# vx_add_library(<name> LAYER <layer> [STATIC|OBJECT|INTERFACE] SOURCES <files...>
#                [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A library of the folder it is declared in; its headers are the folder's.
# DEPS are linked publicly (its headers use theirs), PRIVATE_DEPS privately.
function(vx_add_library name)
  cmake_parse_arguments(ARG "STATIC;OBJECT;INTERFACE" "LAYER" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_LAYER)
    message(FATAL_ERROR "vx_add_library(${name}): LAYER is required")
  endif()
  if(ARG_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    set(kind STATIC)
    if(ARG_OBJECT)
      set(kind OBJECT)
    endif()
    add_library(${name} ${kind} ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
  vx_layer(${name} ${ARG_LAYER})
endfunction()

# The targets a target links directly, generator expressions other than
# $<LINK_ONLY:...> left out, aliases resolved.
function(vx_linked_targets target out)
  get_target_property(type ${target} TYPE)
  set(links)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND links ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  set(result)
  foreach(link ${links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link MATCHES "^\\$<" OR NOT TARGET "${link}")
      continue()
    endif()
    get_target_property(aliased ${link} ALIASED_TARGET)
    if(aliased)
      set(link ${aliased})
    endif()
    list(APPEND result ${link})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The layer holding a path relative to the root: the longest layer whose
# folder holds it, or nothing.
function(vx_layer_of path out)
  set(found "")
  foreach(layer ${VX_LAYERS})
    string(LENGTH "${layer}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${layer}/" AND length GREATER found_length)
      set(found ${layer})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Counts in `faults` the sources of a target that lie outside its own
# layer's folder: every target's sources lie under its own folder. Sources
# made by the build are its own.
function(vx_check_sources target layer faults)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(count ${${faults}})
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(full "${source}" ABSOLUTE BASE_DIR "${folder}")
    string(FIND "${full}" "${CMAKE_BINARY_DIR}/" in_build)
    if(in_build EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${full}")
    vx_layer_of("${relative}" holder)
    if(NOT holder STREQUAL layer)
      message(SEND_ERROR "${target} (layer ${layer}) compiles ${relative}, outside its folder")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${faults} ${count} PARENT_SCOPE)
endfunction()

# Run once every folder is read. Targets without a declared layer are not
# checked yet, neither as linking nor as linked.
function(vx_check_layers)
  get_property(targets GLOBAL PROPERTY VX_LAYERED_TARGETS)
  set(faults 0)
  foreach(target ${targets})
    get_target_property(layer ${target} VX_LAYER)
    list(FIND VX_LAYERS ${layer} level)
    vx_check_sources(${target} ${layer} faults)
    vx_linked_targets(${target} linked)
    foreach(dep ${linked})
      if(dep STREQUAL "platform" AND NOT layer MATCHES "^lessons(/|$)")
        message(SEND_ERROR "${target} (layer ${layer}) links the all-in platform; "
                           "link the platform_<area> targets it uses")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      get_target_property(dep_layer ${dep} VX_LAYER)
      if(NOT dep_layer)
        continue()
      endif()
      list(FIND VX_LAYERS ${dep_layer} dep_level)
      if(dep_level GREATER level)
        message(SEND_ERROR "${target} (layer ${layer}) links ${dep} of the higher layer ${dep_layer}")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
  if(faults GREATER 0)
    message(FATAL_ERROR "${faults} link(s) or source(s) against the layers; see docs/architecture.md")
  endif()
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL vx_check_layers)
