# SPDX-License-Identifier: LicenseRef-Tavelcor
# The layers of the code, checked when the build is configured (see
# ARCHITECTURE.md).
#
# A folder says what its code is:
#   <program>/core/...   logic: QtCore (and QtNetwork) at most, no window
#   <program>/gui/...    windows: may use Qt Gui and Widgets
#   <program>/app/...    a program: main() and what wires it together
# where <program> is platform (the stand-in for the Windows runtime), main
# (Tavelcor), gps (ORBELA) or keypad (KINTAB); geodesy and tools/ are logic.
#
# The parts of the main program stand in one order, the same in both
# layers, each using only the parts below it:
#   state  site  window  render  background  survey  edit  interact  export  ui
# (state and site have no window half; window has no logic half). A window
# half may use the logic half of its own part and of the parts below it.
#
# The rules, for every library and program of these folders, over what it
# links and over every header its sources include:
# - logic never uses a window half, and nothing uses a program (app);
# - within the main program, a part uses only parts below it (the window
#   half of a part also uses its own logic half);
# - platform uses nothing of the programs and no other platform layer
#   above its own; geodesy uses nothing of ours but itself; the programs
#   use platform and geodesy, never each other;
# - a logic library links neither Qt Gui nor Widgets, not even through
#   another library.
# A breach is a configuration error that names the file, what it uses and
# the rule.

set(TAVELCOR_MAIN_PART_ORDER state site window render background survey edit interact export ui
    CACHE INTERNAL "The parts of the main program, lowest first")
set(TAVELCOR_FORBIDDEN_IN_LOGIC Qt6::Gui Qt6::Widgets
    CACHE INTERNAL "What logic libraries must not link")

# The place of a project-relative path (a folder or a file): "<program>;<layer>;<part>",
# or "" for paths outside the checked folders (tests, benchmarks, fuzz targets).
function(_tavelcor_place path out)
  set(place "")
  if(path MATCHES "^(platform|main|gps|keypad)/(core|gui|app)(/([a-z_]+)(/|$))?")
    set(program "${CMAKE_MATCH_1}")
    set(layer "${CMAKE_MATCH_2}")
    set(part "${CMAKE_MATCH_4}")
    # Only the platform and the main program are divided into parts.
    if(layer STREQUAL "app" OR program STREQUAL "gps" OR program STREQUAL "keypad")
      set(part "")
    endif()
    set(place "${program};${layer};${part}")
  elseif(path MATCHES "^geodesy(/|$)")
    set(place "geodesy;core;")
  elseif(path MATCHES "^tools/([a-z_]+)")
    set(place "tools;core;${CMAKE_MATCH_1}")
  endif()
  set(${out} "${place}" PARENT_SCOPE)
endfunction()

# Sets `out` to "" when code at place `from` may use code at place `to`,
# else to the rule it breaks.
function(_tavelcor_may_use from to out)
  list(GET from 0 from_program)
  list(GET from 1 from_layer)
  list(GET from 2 from_part)
  list(GET to 0 to_program)
  list(GET to 1 to_layer)
  list(GET to 2 to_part)
  set(rank_core 0)
  set(rank_gui 1)
  set(rank_app 2)
  string(REPLACE ";" " " order "${TAVELCOR_MAIN_PART_ORDER}")
  set(breach "")
  if(to_layer STREQUAL "app" AND NOT from_layer STREQUAL "app")
    set(breach "nothing uses a program")
  elseif(rank_${to_layer} GREATER rank_${from_layer})
    set(breach "logic never uses a window half")
  elseif(NOT from_program STREQUAL to_program)
    set(program_rank_platform 0)
    set(program_rank_geodesy 0)
    set(from_rank 2)
    set(to_rank 2)
    if(DEFINED program_rank_${from_program})
      set(from_rank ${program_rank_${from_program}})
    endif()
    if(DEFINED program_rank_${to_program})
      set(to_rank ${program_rank_${to_program}})
    endif()
    if(NOT to_rank LESS from_rank)
      set(breach "${from_program} does not use ${to_program}: the programs use platform and geodesy only, "
                 "geodesy uses nothing of ours, platform nothing of the programs")
    endif()
  elseif(from_program STREQUAL "main" AND NOT from_layer STREQUAL "app")
    list(FIND TAVELCOR_MAIN_PART_ORDER "${from_part}" from_index)
    list(FIND TAVELCOR_MAIN_PART_ORDER "${to_part}" to_index)
    if(from_index LESS 0 OR to_index LESS 0)
      set(breach "main/${from_layer}/${from_part} or main/${to_layer}/${to_part} is no part of the order "
                 "(TAVELCOR_MAIN_PART_ORDER)")
    elseif(from_layer STREQUAL to_layer AND NOT to_index LESS from_index AND NOT from_part STREQUAL to_part)
      set(breach "a part uses only the parts below it (${order})")
    elseif(NOT from_layer STREQUAL to_layer AND to_index GREATER from_index)
      set(breach "a window half uses the logic of its own part and of the parts below it (${order})")
    endif()
  endif()
  string(JOIN "" breach ${breach})
  set(${out} "${breach}" PARENT_SCOPE)
endfunction()

# The project-relative folder of a target, or "".
function(_tavelcor_target_folder target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

function(_tavelcor_check_links target place)
  _tavelcor_direct_links(${target} links)
  foreach(item IN LISTS links)
    if(item STREQUAL target)
      continue()
    endif()
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      continue()
    endif()
    _tavelcor_target_folder(${item} folder)
    _tavelcor_place("${folder}" used)
    if(NOT used)
      continue()
    endif()
    _tavelcor_may_use("${place}" "${used}" breach)
    if(breach)
      message(SEND_ERROR "${target} links ${item}: ${breach}")
    endif()
  endforeach()
endfunction()

function(_tavelcor_check_includes target place folder)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  foreach(source IN LISTS sources)
    if(IS_ABSOLUTE "${source}")
      set(path "${source}")
    else()
      set(path "${PROJECT_SOURCE_DIR}/${folder}/${source}")
    endif()
    if(NOT path MATCHES "\\.(h|cpp)$" OR NOT EXISTS "${path}")
      continue()
    endif()
    file(RELATIVE_PATH file ${PROJECT_SOURCE_DIR} ${path})
    _tavelcor_place("${file}" file_place)
    if(NOT file_place)
      continue()
    endif()
    file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
      _tavelcor_place("${header}" used)
      if(NOT used)
        continue()
      endif()
      _tavelcor_may_use("${file_place}" "${used}" breach)
      if(breach)
        message(SEND_ERROR "${file} includes ${header}: ${breach}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Logic libraries link neither Qt Gui nor Widgets, not even through another
# library.
function(_tavelcor_check_logic_links target)
  _tavelcor_link_closure(${target} closure)
  foreach(forbidden IN LISTS TAVELCOR_FORBIDDEN_IN_LOGIC)
    if(TARGET ${forbidden})
      get_target_property(real ${forbidden} ALIASED_TARGET)
      if(NOT real)
        set(real ${forbidden})
      endif()
      if(real IN_LIST closure)
        message(SEND_ERROR "${target} is a logic library and must not link ${forbidden} "
                           "(it links: ${closure})")
      endif()
    endif()
  endforeach()
endfunction()

function(tavelcor_check_layers)
  _tavelcor_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _tavelcor_target_folder(${target} folder)
    _tavelcor_place("${folder}" place)
    if(NOT place)
      continue()
    endif()
    _tavelcor_check_links(${target} "${place}")
    _tavelcor_check_includes(${target} "${place}" "${folder}")
    list(GET place 1 layer)
    if(layer STREQUAL "core" AND NOT type STREQUAL "EXECUTABLE")
      _tavelcor_check_logic_links(${target})
    endif()
  endforeach()
endfunction()
