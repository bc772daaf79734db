{ SPDX-License-Identifier: MIT }
{ A screen that paints an X in each attribute its arguments give (decimal),
  from the first column on, puts the cursor on the row below and waits for
  keys until q or the input's end.  Its stack is soiled first: every byte a
  call leaves unset below the main program reads as all ones, so that the
  units reading what they did not set shows at once. }
Uses fastkit, misckit;

Var
  I, Attribute, Fault: integer;
  Key: word;

Procedure Soil_Stack;
Var
  Junk: array[0..65535] of byte;
Begin
  FillChar(Junk, SizeOf(Junk), $FF);
  If Junk[SizeOf(Junk) div 2] <> $FF then Halt(1);
End;

Begin
  Soil_Stack;
  For I := 1 to ParamCount do
  Begin
    Val(ParamStr(I), Attribute, Fault);
    If (Fault <> 0) or (Attribute < 0) or (Attribute > 255) then Halt(2);
    FastWrite(I, 1, Attribute, 'X');
  End;
  PlaceCursor(1, 2);
  Repeat
    Key := ReadKeyCode;
  Until (Key = Ord('q')) or (Key = KeyInputEnded);
End.
