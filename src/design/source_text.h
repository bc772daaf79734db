// SPDX-License-Identifier: MIT
// The fixed text of a generated source: the lines and pieces that are the
// same in every program. The generator writes them and the reader of
// generated sources expects them, so both take them from here and cannot
// drift apart.
#pragma once

#include <array>
#include <string_view>

namespace design {

// The first line every generated source starts with.
inline constexpr std::string_view kSourceFirstLine = "Uses fastkit,iokit,misckit,crt,dos;";

// From the first line to the record type; the items array follows.
inline constexpr std::array<std::string_view, 11> kSourceHead = {
    kSourceFirstLine,
    "",
    "Type",
    "    Item_Rec = record",
    "                    s:string;",
    "                    r:real;",
    "                    i:integer;",
    "                    b:byte;",
    "                    w:word;",
    "                    l:longint;",
    "               End;",
};

// After the items array, before the screen's rows.
inline constexpr std::array<std::string_view, 3> kSetUpHead = {"", "Procedure Set_up_screen;",
                                                               "Begin"};

// After the field lines, before the loop over the fields.
inline constexpr std::array<std::string_view, 7> kResetHead = {
    "Display_All_Fields;", "End;", "", "Procedure Reset_Fields;", "", "Var a:byte;", "Begin",
};

// After the loop line, to the end of the program.
inline constexpr std::array<std::string_view, 18> kSourceTail = {
    "    Begin",
    "      Items[a].s:='';",
    "      Items[a].r:=0;",
    "      Items[a].i:=0;",
    "      Items[a].b:=0;",
    "      Items[a].w:=0;",
    "      Items[a].l:=0;",
    "    End;",
    "End;",
    "",
    "",
    "{++++++++++++++MAIN PROGRAM+++++++++++++++}",
    "Begin",
    "  Reset_fields;",
    "  Set_Up_Screen;",
    "  Process_input(1);",
    "",
    "End.",
};

// One field call per field type: the call, the items member, the tail after
// the picture.
struct FieldCall {
  char type;
  std::string_view call;
  std::string_view member;
  std::string_view tail;
};

inline constexpr std::array<FieldCall, 6> kFieldCalls = {{
    {'S', "String_field(", "].s,", ");"},
    {'R', "Real_field(", "].r,", ",0,0);"},
    {'I', "Integer_field(", "].i,", ",0,0);"},
    {'B', "Byte_field(", "].b,", ",0,0);"},
    {'W', "Word_field(", "].w,", ",0,0);"},
    {'L', "LongInt_field(", "].l,", ",0,0);"},
}};

}  // namespace design
