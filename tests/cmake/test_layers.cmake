# SPDX-License-Identifier: LicenseRef-Tavelcor
# The rules of cmake/Layers.cmake on a table of places, in script mode:
#   cmake -DLAYERS=<path of Layers.cmake> -DWORK=<an empty folder of its own> -P test_layers.cmake
# Each case names the place that uses, the place used and the rule it must
# break (a word of the message), or "" when the use is allowed; the includes
# are judged in a small tree of files written into WORK. A failed case is
# reported and the script ends with an error.
cmake_minimum_required(VERSION 3.25)
include(${LAYERS})

# Where a path lies.
function(expect_place path expected)
  _tavelcor_place("${path}" place)
  if(NOT "${place}" STREQUAL "${expected}")
    message(SEND_ERROR "place of ${path}: ${place}, expected ${expected}")
  endif()
endfunction()

expect_place("main/core/render" "main;core;render")
expect_place("main/core/render/view_window.h" "main;core;render")
expect_place("main/gui/window/plot.h" "main;gui;window")
expect_place("main/app/main.cpp" "main;app;")
expect_place("platform/gui/forms/form.h" "platform;gui;forms")
expect_place("gps/core/nmea.h" "gps;core;")
expect_place("keypad/gui" "keypad;gui;")
expect_place("geodesy/angles.h" "geodesy;core;")
expect_place("tools/ransko/convert.h" "tools;core;ransko")
expect_place("tests/main/core/site/test_dat_files.cpp" "main;core;site")
expect_place("tests/main/gui/render/plot_fixture.h" "main;gui;render")
expect_place("tests/platform/core/system/file_size_limit.h" "platform;core;system")
expect_place("tests/geodesy/series_reference_test.cpp" "geodesy;core;")
expect_place("tests/support/core_main.cpp" "")
expect_place("tests/windows/test_window_layout.cpp" "")
expect_place("bench/bench_tables.cpp" "")
expect_place("mainframe/core/x.h" "")

# Whether one place may use another: "" allowed, else a word of the rule.
function(expect_use from to rule)
  _tavelcor_may_use("${from}" "${to}" breach)
  if(rule STREQUAL "")
    if(NOT breach STREQUAL "")
      message(SEND_ERROR "${from} -> ${to}: refused (${breach}), expected allowed")
    endif()
  elseif(NOT breach MATCHES "${rule}")
    message(SEND_ERROR "${from} -> ${to}: '${breach}', expected a breach of '${rule}'")
  endif()
endfunction()

# Within the main program: the parts in their order, in both layers.
expect_use("main;core;render" "main;core;site" "")
expect_use("main;core;site" "main;core;state" "")
expect_use("main;core;state" "main;core;site" "only the parts below")
expect_use("main;core;interact" "main;core;survey" "")
expect_use("main;core;survey" "main;core;interact" "only the parts below")
expect_use("main;gui;interact" "main;gui;edit" "")
expect_use("main;gui;edit" "main;gui;interact" "only the parts below")
expect_use("main;gui;render" "main;gui;survey" "only the parts below")
expect_use("main;gui;render" "main;gui;window" "")
expect_use("main;gui;window" "main;gui;render" "only the parts below")
expect_use("main;gui;render" "main;core;render" "")
expect_use("main;gui;window" "main;core;state" "")
expect_use("main;gui;render" "main;core;survey" "logic of its own part and of the parts below")
expect_use("main;core;site" "main;gui;render" "logic never uses a window half")
expect_use("main;core;ui" "main;gui;window" "logic never uses a window half")
expect_use("main;gui;ui" "main;app;" "nothing uses a program")
expect_use("main;app;" "main;gui;ui" "")
expect_use("main;app;" "main;core;state" "")
expect_use("main;core;edit" "main;core;history" "no part of the order")

# Between the programs and the layers below them.
expect_use("main;core;render" "platform;core;palette" "")
expect_use("main;core;render" "platform;gui;canvas" "logic never uses a window half")
expect_use("main;gui;render" "platform;gui;canvas" "")
expect_use("main;core;site" "geodesy;core;" "")
expect_use("gps;core;" "geodesy;core;" "")
expect_use("gps;gui;" "gps;core;" "")
expect_use("gps;core;" "gps;gui;" "logic never uses a window half")
expect_use("keypad;app;" "keypad;gui;" "")
expect_use("gps;core;" "main;core;site" "does not use")
expect_use("main;gui;survey" "gps;core;" "does not use")
expect_use("keypad;gui;" "gps;gui;" "does not use")
expect_use("platform;core;text" "main;core;state" "does not use")
expect_use("platform;core;text" "geodesy;core;" "does not use")
expect_use("geodesy;core;" "platform;core;text" "does not use")
expect_use("platform;gui;forms" "platform;core;prompt" "")
expect_use("platform;core;prompt" "platform;gui;dialogs" "logic never uses a window half")
expect_use("tools;core;ransko" "platform;core;text" "")

# Whose rules code at a path follows: a test of logic those of the logic it
# tests; a test of windows or of a program none.
function(expect_rules path expected)
  _tavelcor_rules_place("${path}" place)
  if(NOT "${place}" STREQUAL "${expected}")
    message(SEND_ERROR "rules of ${path}: ${place}, expected ${expected}")
  endif()
endfunction()

expect_rules("main/core/render/view_window.cpp" "main;core;render")
expect_rules("main/gui/render/crtplot.cpp" "main;gui;render")
expect_rules("tests/main/core/render/test_view_window.cpp" "main;core;render")
expect_rules("tests/platform/core/text" "platform;core;text")
expect_rules("tests/tools/ransko/test_convert_stream.cpp" "tools;core;ransko")
expect_rules("tests/geodesy" "geodesy;core;")
expect_rules("tests/main/gui/render/test_crtplot.cpp" "")
expect_rules("tests/main/app/app_fixture.h" "")
expect_rules("tests/gps/gui" "")
expect_rules("tests/support/state_check.cpp" "")
expect_rules("tests/windows" "")
expect_rules("bench/bench_tables.cpp" "")
expect_rules("fuzz/targets/fuzz_sima.cpp" "")

# ---- Includes, judged by the file they reach, in a tree of files.

if(NOT WORK)
  message(FATAL_ERROR "test_layers.cmake needs -DWORK=<folder>")
endif()
file(REMOVE_RECURSE "${WORK}")
set(tree "${WORK}/project")
foreach(header
    main/core/state/site_tables.h main/core/site/site_file.h main/core/render/view_window.h
    main/gui/render/plot_face.h main/gui/ui/settings_dialog.h platform/core/system/files.h
    tests/main/gui/render/plot_fixture.h tests/platform/core/system/file_size_limit.h)
  file(WRITE "${tree}/${header}" "#pragma once\n")
endforeach()
# A header of the same name as a project folder's, outside the project.
file(WRITE "${WORK}/outside/main/gui/render/plot_face.h" "#pragma once\n")

# `lines` are written as the file's includes; each breach expected is given
# by a word of its message, in the order of the includes.
function(expect_includes file lines search)
  string(JOIN "\n" text ${lines})
  file(WRITE "${tree}/${file}" "${text}\n")
  _tavelcor_file_breaches("${tree}" "${file}" "${search}" breaches)
  list(LENGTH breaches found)
  list(LENGTH ARGN expected)
  if(NOT found EQUAL expected)
    message(SEND_ERROR "${file}: ${found} breaches, expected ${expected}: ${breaches}")
    return()
  endif()
  foreach(breach word IN ZIP_LISTS breaches ARGN)
    if(NOT breach MATCHES "${word}")
      message(SEND_ERROR "${file}: '${breach}', expected a breach of '${word}'")
    endif()
  endforeach()
endfunction()

# A window header in logic, written with angle brackets from the root.
expect_includes("main/core/render/angle.cpp" "#include <main/gui/render/plot_face.h>" "${tree}"
                "main/core/render/angle.cpp includes main/gui/render/plot_face.h: logic never uses a window half")
# A part above, reached from its neighbour's folder with `..`: the message
# names the spelling and the file it reaches.
expect_includes("main/core/site/relative.cpp" "#include \"../render/view_window.h\"" "${tree}"
                "includes \\.\\./render/view_window.h \\(main/core/render/view_window.h\\): a part uses only the parts below")
# The same, spelled with `.` and `..` through the window layer, and with
# blanks around the directive.
expect_includes("main/core/site/detour.cpp"
                "  #  include   \"./../../gui/render/plot_face.h\";#include \"../../core/site/../render/view_window.h\""
                "${tree}" "logic never uses a window half" "only the parts below")
# A file spelled from the root that is not there (yet) is judged as spelled.
expect_includes("main/core/site/missing.cpp" "#include <main/gui/render/not_yet_written.h>" "${tree}"
                "logic never uses a window half")
# A quoted name found through the target's include folders, not its own.
expect_includes("main/core/site/through_search.cpp" "#include \"view_window.h\""
                "${tree}/main/core/render;${tree}" "only the parts below")

# Allowed spellings stay allowed: the own folder, a part below from the
# root in quotes or brackets or through `..`, the platform, Qt and the
# system, a file the build makes, and a path that leaves the project.
expect_includes("main/core/render/allowed.cpp"
                "#include \"view_window.h\";#include \"main/core/site/site_file.h\";#include <main/core/site/site_file.h>;#include \"../site/site_file.h\";#include \"../state/site_tables.h\";#include <platform/core/system/files.h>;#include <QString>;#include <vector>;#include \"moc_allowed.cpp\";#include \"allowed.moc\";#include \"../../../../outside/main/gui/render/plot_face.h\""
                "${tree}")
expect_includes("main/gui/ui/allowed.cpp"
                "#include \"../render/plot_face.h\";#include <main/core/render/view_window.h>" "${tree}")
# A folder of `search` outside the project holds a header of a project
# name: the include reaches no file of the project.
expect_includes("main/core/render/outside.cpp" "#include <main/gui/render/plot_face.h>"
                "${WORK}/outside;${tree}")

# Tests: a test of logic follows its logic's rules, with the helpers of the
# tests of what that logic may use; a test of windows may use anything.
expect_includes("tests/main/core/render/test_angle.cpp"
                "#include \"main/core/render/view_window.h\";#include <main/gui/render/plot_face.h>"
                "${tree}" "logic never uses a window half")
expect_includes("tests/main/core/site/test_fixture_of_a_window_test.cpp" "#include \"plot_fixture.h\""
                "${tree}/tests/main/gui/render;${tree}" "logic never uses a window half")
expect_includes("tests/main/core/site/test_helpers_below.cpp"
                "#include \"tests/platform/core/system/file_size_limit.h\";#include \"main/core/site/site_file.h\""
                "${tree}")
expect_includes("tests/main/gui/render/test_whole_window.cpp"
                "#include \"plot_fixture.h\";#include \"main/gui/ui/settings_dialog.h\"" "${tree}")

# Qt's window modules spelled by their module path: Qt Core's include folders
# reach them, so they compile in logic; refused there in either spelling,
# also below Qt's own folder as the system's default include folders reach
# it on Debian (/usr/include/x86_64-linux-gnu/qt6), allowed in windows and
# in their tests. Qt Core and Qt Network stay allowed.
set(qt_by_module_path
    "#include <QtWidgets/QWidget>;#include <QtGui/QColor>;#include \"QtPrintSupport/QPrinter\";#include <QtGui/qcolor.h>;#include <qt6/QtWidgets/QWidget>;#include \"qt6/QtGui/QColor\";#include <x86_64-linux-gnu/qt6/QtPrintSupport/QPrinter>;#include <QtCore/QString>;#include <QtNetwork/QNetworkReply>;#include <QtCore>;#include <qt6/QtCore/QString>")
expect_includes("main/core/render/qt_windows.cpp" "${qt_by_module_path}" "${tree}"
                "main/core/render/qt_windows.cpp includes QtWidgets/QWidget: logic uses no Qt Gui, Widgets or Print Support"
                "includes QtGui/QColor: logic uses no Qt Gui" "includes QtPrintSupport/QPrinter: logic uses no"
                "includes QtGui/qcolor.h: logic uses no" "includes qt6/QtWidgets/QWidget: logic uses no"
                "includes qt6/QtGui/QColor: logic uses no"
                "includes x86_64-linux-gnu/qt6/QtPrintSupport/QPrinter: logic uses no")
expect_includes("tests/main/core/render/test_qt_windows.cpp" "#include <QtGui/QImage>" "${tree}"
                "logic uses no Qt Gui")
expect_includes("platform/core/system/qt_windows.cpp" "  #  include <QtWidgets/QApplication>" "${tree}"
                "logic uses no Qt Gui")
expect_includes("main/gui/render/qt_windows.cpp" "${qt_by_module_path}" "${tree}")
expect_includes("tests/main/gui/render/test_qt_windows.cpp" "${qt_by_module_path}" "${tree}")

# ---- Every header and source under a checked folder is judged, whether a
# target lists it or not, with the include folders of the targets of its
# folder (or of the nearest folder above it that has targets), else the
# root alone.
set(whole "${WORK}/whole")
file(WRITE "${whole}/main/gui/interact/press.h" "#pragma once\n")
file(WRITE "${whole}/main/core/interact/pick.h" "#pragma once\n")
# `tree_case` writes `lines` as the includes of `file` in the tree.
function(tree_case file lines)
  string(JOIN "\n" text ${lines})
  file(WRITE "${whole}/${file}" "${text}\n")
endfunction()
tree_case("tests/main/core/interact/line_rows.h" "#pragma once;#include \"main/gui/interact/press.h\"")
tree_case("main/core/interact/nested/deeper.cpp" "#include <main/gui/interact/press.h>")
tree_case("main/core/interact/through_search.cpp" "#include \"press.h\"")
tree_case("main/core/interact/colours.h" "#include <QtGui/QColor>")
tree_case("main/core/interact/debian_colours.h" "#include <qt6/QtGui/QColor>")
tree_case("main/core/interact/fine.cpp" "#include \"pick.h\";#include \"../../core/interact/pick.h\"")
tree_case("main/gui/interact/fine.cpp" "#include \"press.h\";#include \"../../core/interact/pick.h\";#include <QtWidgets/QWidget>")
tree_case("bench/bench_press.cpp" "#include <main/gui/interact/press.h>")
tree_case("fuzz/targets/fuzz_press.cpp" "#include <QtGui/QColor>")
tree_case("tests/support/support.cpp" "#include <QtWidgets/QWidget>")
set_property(GLOBAL PROPERTY "_tavelcor_search main/core/interact" "${whole}/main/gui/interact;${whole}")
_tavelcor_tree_breaches("${whole}" found)
list(SORT found)
set(expected
    "main/core/interact/colours.h includes QtGui/QColor: logic uses no Qt Gui, Widgets or Print Support (QtCore and QtNetwork at most)"
    "main/core/interact/debian_colours.h includes qt6/QtGui/QColor: logic uses no Qt Gui, Widgets or Print Support (QtCore and QtNetwork at most)"
    "main/core/interact/nested/deeper.cpp includes main/gui/interact/press.h: logic never uses a window half"
    "main/core/interact/through_search.cpp includes press.h (main/gui/interact/press.h): logic never uses a window half"
    "tests/main/core/interact/line_rows.h includes main/gui/interact/press.h: logic never uses a window half")
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " found_lines "${found}")
  string(REPLACE ";" "\n  " expected_lines "${expected}")
  message(SEND_ERROR "breaches in the whole tree:\n  ${found_lines}\nexpected:\n  ${expected_lines}")
endif()
