// SPDX-License-Identifier: MIT
// Rows, columns and centring (Ctrl-R, Ctrl-D, Ctrl-T, Ctrl-U, Ctrl-E), and
// the frame lines they and inserting stop at.
#pragma once

#include "edit/design_grid.h"
#include "edit/editor_modes.h"

namespace edit {

class EditorSession;

// The column of the next vertical frame line right of (col, row), or 81.
int FrameLineRightOf(const DesignGrid& grid, int col, int row);
// Where rows and columns move and text is centred: the block, else the
// inside of the frame around the cursor, else the whole design.
Rect SpanAt(const EditorSession& s);

void InsertRow(EditorSession& s);
void DeleteRow(EditorSession& s);
void InsertColumn(EditorSession& s);
void DeleteColumn(EditorSession& s);
void Centre(EditorSession& s);

}  // namespace edit
