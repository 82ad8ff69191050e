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
# links and over every file its sources include:
# - logic never uses a window half, and nothing uses a program (app);
# - within the main program, a part uses only parts below it (the window
#   half of a part also uses its own logic half);
# - platform uses nothing of the programs and no other platform layer
#   above its own; geodesy uses nothing of ours but itself; the programs
#   use platform and geodesy, never each other;
# - logic links neither Qt Gui nor Widgets, not even through another
#   library.
# - logic includes no header of Qt Gui, Widgets or Print Support by its
#   module path (<QtGui/QColor>, <QtWidgets/QWidget>), also below a folder
#   of Qt's (<qt6/QtWidgets/QWidget>, which the system's default include
#   folders reach on Debian): Qt Core's include folders reach those, so they
#   compile in logic, and their inline and constexpr parts need no link.
# Every header and source under the checked folders is judged, whether a
# target lists it or not.
# An include is judged by the file it reaches, however it is spelled:
# "..." is looked up in the including file's folder first, then, like <...>,
# along the include folders of the targets of its folder and the project
# root; `..` is resolved. An include that reaches no file of the project
# (Qt, the system, a file the build makes) is not judged.
#
# Tests mirror the code: tests/<folder> holds the tests of <folder>, and a
# test of logic (tests/<program>/core/..., tests/geodesy, tests/tools/...)
# follows the rules of the logic it tests: what that logic may use, the test
# support of tests/support, and the test helpers of the folders that logic
# may use (tests/platform/core/system/... as platform/core/system), never a
# window half, and it links no Qt Gui or Widgets. Tests of windows and
# programs (tests/<program>/gui, tests/<program>/app, tests/windows) drive
# the whole program and may use anything, as may the benchmarks and the fuzz
# targets.
# A breach is a configuration error that names the file, what it uses and
# the rule.

set(TAVELCOR_MAIN_PART_ORDER state site window render background survey edit interact export ui
    CACHE INTERNAL "The parts of the main program, lowest first")
set(TAVELCOR_FORBIDDEN_IN_LOGIC Qt6::Gui Qt6::Widgets
    CACHE INTERNAL "What logic libraries must not link")
set(TAVELCOR_QT_MODULES_NOT_IN_LOGIC QtGui QtWidgets QtPrintSupport
    CACHE INTERNAL "The Qt modules whose headers logic must not include")
# The folders whose code the layers hold for, below the project root.
set(TAVELCOR_CHECKED_FOLDERS platform geodesy main gps keypad tools tests
    CACHE INTERNAL "The folders whose headers and sources the layer check judges")

# The place of a project-relative path (a folder or a file): "<program>;<layer>;<part>",
# or "" for paths outside the checked folders (test support, benchmarks, fuzz
# targets). A test folder has the place of the folder it mirrors
# (tests/main/core/render is main;core;render).
function(_tavelcor_place path out)
  set(place "")
  string(REGEX REPLACE "^tests/" "" path "${path}")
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

# The place whose rules the code at a project-relative path follows, or ""
# when it may use anything: code follows the rules of its place, a test of
# logic those of the logic it tests; tests of windows and programs, test
# support, benchmarks and fuzz targets follow none.
function(_tavelcor_rules_place path out)
  _tavelcor_place("${path}" place)
  if(place AND path MATCHES "^tests/")
    list(GET place 1 layer)
    if(NOT layer STREQUAL "core")
      set(place "")
    endif()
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

# The breaches of the layers in the includes of one file, one message each,
# in `out`; `file` is project-relative.
#
# An include is judged by the file of the project it reaches, found as the
# compiler finds it: a quoted name in the including file's folder first,
# then, like a name in angle brackets, along `search` (absolute folders, the
# project root among them); `..` and `.` are resolved. A name that reaches no
# file is judged as spelled from the root when it names one of the checked
# folders (so that a breach shows before the file is there); one that
# reaches a file outside the project, or none (Qt, the system, a file the
# build makes), is not judged. In logic, a header of Qt Gui, Widgets or
# Print Support spelled with its module's folder is a breach. The lookup is
# written out here rather than in a function of its own: it runs for every
# include of every header and source at each configuration.
function(_tavelcor_file_breaches root file search out)
  set(breaches "")
  _tavelcor_rules_place("${file}" file_place)
  if(NOT file_place)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(file_dir "${root}/${file}" DIRECTORY)
  # Every file of ours has an extension: names in angle brackets without
  # one (<vector>, <QString>) are left out before they are looked up, but
  # for Qt's headers spelled with their module's folder, whatever folders
  # stand before it.
  list(JOIN TAVELCOR_QT_MODULES_NOT_IN_LOGIC "|" qt_modules)
  set(qt_module_path "^([^/]+/)*(${qt_modules})/")
  file(STRINGS "${root}/${file}" includes
       REGEX "^[ \t]*#[ \t]*include[ \t]*(\"|<[^>]*\\.|<([^/>]+/)*(${qt_modules})/)")
  list(GET file_place 1 file_layer)
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(header "${CMAKE_MATCH_2}")
    if(file_layer STREQUAL "core" AND header MATCHES "${qt_module_path}")
      list(APPEND breaches
           "${file} includes ${header}: logic uses no Qt Gui, Widgets or Print Support (QtCore and QtNetwork at most)")
      continue()
    endif()
    set(folders ${search})
    if(quoted)
      list(PREPEND folders "${file_dir}")
    endif()
    set(reached "")
    foreach(folder IN LISTS folders)
      if(EXISTS "${folder}/${header}" AND NOT IS_DIRECTORY "${folder}/${header}")
        set(reached "${folder}/${header}")
        break()
      endif()
    endforeach()
    if(NOT reached)
      if(NOT header MATCHES "^(tests/)?(platform|main|gps|keypad|geodesy|tools)/")
        continue()
      endif()
      set(reached "${root}/${header}")
    endif()
    cmake_path(NORMAL_PATH reached)
    string(FIND "${reached}" "${root}/" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    file(RELATIVE_PATH reached "${root}" "${reached}")
    # What a place may include depends only on the folder included: the
    # rule found for a pair of them is kept for the other includes.
    get_filename_component(reached_dir "${reached}" DIRECTORY)
    set(rule_key "_tavelcor_rule ${file_place} ${reached_dir}")
    get_property(breach GLOBAL PROPERTY "${rule_key}")
    if(NOT breach)
      _tavelcor_place("${reached_dir}" used)
      set(breach "allowed")
      if(used)
        _tavelcor_may_use("${file_place}" "${used}" breach)
        if(NOT breach)
          set(breach "allowed")
        endif()
      endif()
      set_property(GLOBAL PROPERTY "${rule_key}" "${breach}")
    endif()
    if(NOT breach STREQUAL "allowed")
      set(what "${reached}")
      if(NOT header STREQUAL reached)
        set(what "${header} (${reached})")
      endif()
      list(APPEND breaches "${file} includes ${what}: ${breach}")
    endif()
  endforeach()
  set(${out} "${breaches}" PARENT_SCOPE)
endfunction()

# The folders a target's includes are looked up in: its own include folders
# and those its links hand on, as far as they lie in the project, then the
# project root.
function(_tavelcor_include_search target out)
  _tavelcor_usage_closure(${target} used)
  get_target_property(folders ${target} INCLUDE_DIRECTORIES)
  if(NOT folders)
    set(folders "")
  endif()
  foreach(item IN LISTS used)
    get_target_property(iface ${item} INTERFACE_INCLUDE_DIRECTORIES)
    if(iface)
      list(APPEND folders ${iface})
    endif()
  endforeach()
  set(search "")
  foreach(folder IN LISTS folders)
    string(FIND "${folder}/" "${PROJECT_SOURCE_DIR}/" at)
    if(at EQUAL 0 AND NOT folder STREQUAL PROJECT_SOURCE_DIR)
      list(APPEND search "${folder}")
    endif()
  endforeach()
  list(APPEND search "${PROJECT_SOURCE_DIR}")
  list(REMOVE_DUPLICATES search)
  set(${out} "${search}" PARENT_SCOPE)
endfunction()

# The breaches of the layers in every header and source under the checked
# folders of `root` (TAVELCOR_CHECKED_FOLDERS), whether a target lists it or
# not, one message each, in `out`. The includes of a file are looked up
# along the global property "_tavelcor_search <folder>" of its folder, or of
# the nearest folder above it that has one (the include folders of the
# targets defined there), else along the root alone.
function(_tavelcor_tree_breaches root out)
  set(patterns "")
  foreach(folder IN LISTS TAVELCOR_CHECKED_FOLDERS)
    list(APPEND patterns "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${root}" ${patterns})
  list(SORT files)
  set(breaches "")
  foreach(file IN LISTS files)
    get_filename_component(folder "${file}" DIRECTORY)
    set(search "")
    while(NOT search AND NOT folder STREQUAL "")
      get_property(search GLOBAL PROPERTY "_tavelcor_search ${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    if(NOT search)
      set(search "${root}")
    endif()
    _tavelcor_file_breaches("${root}" "${file}" "${search}" found)
    list(APPEND breaches ${found})
  endforeach()
  set(${out} "${breaches}" PARENT_SCOPE)
endfunction()

# Adds the include folders of `target` to those its folder's files are
# looked up in (see _tavelcor_tree_breaches); the project root stays last.
function(_tavelcor_add_folder_search target folder)
  _tavelcor_include_search(${target} search)
  get_property(known GLOBAL PROPERTY "_tavelcor_search ${folder}")
  list(PREPEND search ${known})
  list(REMOVE_ITEM search "${PROJECT_SOURCE_DIR}")
  list(REMOVE_DUPLICATES search)
  list(APPEND search "${PROJECT_SOURCE_DIR}")
  set_property(GLOBAL PROPERTY "_tavelcor_search ${folder}" "${search}")
endfunction()

# Logic (libraries, programs and the tests of logic) links neither Qt Gui
# nor Widgets, not even through another library.
function(_tavelcor_check_logic_links target)
  _tavelcor_link_closure(${target} closure)
  foreach(forbidden IN LISTS TAVELCOR_FORBIDDEN_IN_LOGIC)
    if(TARGET ${forbidden})
      get_target_property(real ${forbidden} ALIASED_TARGET)
      if(NOT real)
        set(real ${forbidden})
      endif()
      if(real IN_LIST closure)
        message(SEND_ERROR "${target} is logic and must not link ${forbidden} "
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
    _tavelcor_rules_place("${folder}" place)
    if(NOT place)
      continue()
    endif()
    _tavelcor_check_links(${target} "${place}")
    _tavelcor_add_folder_search(${target} "${folder}")
    list(GET place 1 layer)
    if(layer STREQUAL "core")
      _tavelcor_check_logic_links(${target})
    endif()
  endforeach()
  _tavelcor_tree_breaches(${PROJECT_SOURCE_DIR} breaches)
  foreach(breach IN LISTS breaches)
    message(SEND_ERROR "${breach}")
  endforeach()
endfunction()
