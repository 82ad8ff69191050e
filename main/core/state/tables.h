// SPDX-License-Identifier: LicenseRef-Tavelcor
// The shared state of the main program, all groups at once, and its
// lifetime.
//
// The site and everything the subsystems hand to each other lives in
// fixed-size module-level tables and values, grouped by kind, one header
// each:
//
//   site_tables.h       coordinates, parcels, points, lines, strokes, texts,
//                       the site origin and what changed since the last save
//   edit_history.h      the entries of Undo and Redo
//   settings.h          the settings of tavelcor.jkn
//   catalogues.h        point symbols, phrases, the editor's captions
//   program_state.h     folders, start mode, screen, main window layout
//   view_state.h        the view, the redraw, colour filters, line widths
//   pointer_state.h     the last press, drags, the operation panels' items
//   survey_state.h      right-click calculations, workbook, area, GPS track
//   background_state.h  raster slots, tiles, photos, the elevation profile
//   print_state.h       what is printed, paper and margins
//   export_state.h      the SIMA registration's numbers and choices
//
// A source includes the groups it uses; this header is for code that needs
// the lifetime of them all.
//
// Each group gives its plain values as one struct whose members carry their
// start values (SiteValues siteValues, ...), with a reference of the same
// name for every member, so that code reads as `ZahyoMax`, `UndoPos`,
// `FontSize`; its tables are FixedTable objects (fixed_table.h) sized by
// table_bounds.h; and it has one reset, which gives every table and value of
// the group its start value.
//
// Rules:
// - allocateTables() sizes every table once; nothing is ever resized. The
//   first reset allocates too.
// - resetTables() resets every group and then every state object the
//   libraries above keep (state_resets.h). Tests call it after every case.
// - Single-threaded: only the UI thread touches the shared state.
#pragma once

#include "main/core/state/background_state.h"
#include "main/core/state/catalogues.h"
#include "main/core/state/edit_history.h"
#include "main/core/state/export_state.h"
#include "main/core/state/pointer_state.h"
#include "main/core/state/print_state.h"
#include "main/core/state/program_state.h"
#include "main/core/state/settings.h"
#include "main/core/state/site_tables.h"
#include "main/core/state/survey_state.h"
#include "main/core/state/view_state.h"

namespace tavelcor {

// Allocates every table at its fixed size; later calls do nothing.
void allocateTables();

// True once allocateTables() (or resetTables()) has run.
bool tablesAllocated();

// Gives every table, value and setting its start-up value (allocating the
// tables first when needed): the values start-up sets before any file is
// read, then the defaults of the settings reader, so the state equals that of
// a start without settings files. Every coordinate number is free ("_?>").
// Then resets every registered state object of the libraries above.
// Costs in proportion to what was touched since the last reset (pages of the
// large tables, table_store.h): microseconds after a small case, a few tens
// of milliseconds after a run that filled every table.
void resetTables();

}  // namespace tavelcor
