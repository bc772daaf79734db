{ SPDX-License-Identifier: MIT }
{ iokit: the input form of a generated program.

  Create_Fields(n) makes room for fields 1 to n (at most 250).
  Add_Field(id, before, after, before2, after2, col, row) places field id at
  (col, row) with four links to other fields; a link to a field that does not
  exist, or that has no place to type in, goes on along the same link, and
  nowhere if none is found.  The six field calls bind field id to a variable
  (the generated program's items[k] member), with a picture, and for the
  numeric ones a range: Low and High both 0 leave the type's own range.
  Display_All_Fields shows every field's value; Process_input(first) lets
  the user fill the form, starting at field first.

  A field is as wide as its picture, one place per character:
    X      any character;
    9, #   a digit; in the picture's first place also a sign, + or -;
           in a real field whose picture has no '.', also the point;
    other  stands for itself (the '.' of 9999.99, say): shown, skipped by
           the cursor, and part of a text field's value.
  A character a place does not take is refused with a beep.

  The keys of Process_input:
    Up, Shift-Tab                the field's first link (before);
    Down, Tab, Enter             its second link (after);
    Left at the first place      its third link (before2);
    Right at the last place      its fourth link (after2);
    Left, Right                  a place back or on, inside the field;
    Home, End                    the first place; after the last character;
    Backspace                    removes the character before the cursor;
    Del                          removes the character under the cursor;
                                 the rest of the run of places (up to the
                                 next character standing for itself) moves
                                 one place left;
    .                            in a real field with a '.' in its picture:
                                 the digits typed before the point move up
                                 to it, the cursor goes after it;
    F10                          ends the input;
    Esc                          ends the input, giving up the changes to
                                 the field the cursor is in (the fields
                                 left before keep what they were given).
  Ctrl-C ends the program (misckit).  The generated programs give both
  pairs of links in reading order, round from the last field to the first,
  so that every one of these keys goes to the next or the field before.

  Typing overwrites.  The cursor stands on the place the next character
  goes to; once the last place is filled it stays there, and the field
  takes no more until Backspace, Left or Home.  A field's value is stored in its variable when the
  cursor leaves it by a link or by F10.  A numeric field is left only when
  it holds a number of its type (byte 0-255, word 0-65535, integer
  -32768..32767, longint -2147483648..2147483647, real) within its range;
  otherwise a beep, and the cursor stays.  Blanks are not part of a number;
  an empty numeric field is 0, and a numeric field whose value is 0 shows
  empty.  When the keyboard's input ends, Process_input ends as with Esc.

  Fields show black on light gray, the field being filled black on cyan
  (FieldAttr and ActiveFieldAttr).

  screen-designer try runs forms by these same rules, written again in
  C++; a test runs both on the same designs and keys and requires the same
  screen and values. }
unit iokit;

{$MODE TP}

interface

procedure Create_Fields(Count: integer);
procedure Add_Field(Id, Before, After, Before2, After2, Col, Row: integer);
procedure String_field(Id: integer; var S: string; Picture: string);
procedure Real_field(Id: integer; var R: real; Picture: string; Low, High: real);
procedure Integer_field(Id: integer; var I: integer; Picture: string; Low, High: longint);
procedure Byte_field(Id: integer; var B: byte; Picture: string; Low, High: longint);
procedure Word_field(Id: integer; var W: word; Picture: string; Low, High: longint);
procedure LongInt_field(Id: integer; var L: longint; Picture: string; Low, High: longint);
procedure Display_All_Fields;
procedure Process_input(First: integer);

var
  FieldAttr, ActiveFieldAttr: byte;

{ How the last Process_input ended: KeyF10, KeyEsc or KeyInputEnded. }
function FormEndKey: word;

implementation

uses fastkit, misckit, formtext;

const
  MaxFields = 250;

type
  PString = ^string;
  PReal = ^real;
  PInteger = ^integer;
  PByte = ^byte;
  PWord = ^word;
  PLongInt = ^longint;
  Field = record
    Kind: ValueKind;
    Target: pointer;
    Picture: string;
    Text: string;                    { what the field shows, place by place }
    Col, Row: integer;
    Links: array[1..4] of integer;   { before, after, before2, after2 }
    LowWhole, HighWhole: longint;
    LowReal, HighReal: real;
  end;

const
  LinkBefore = 1;
  LinkAfter = 2;
  LinkBefore2 = 3;
  LinkAfter2 = 4;

var
  Fields: array[1..MaxFields] of Field;
  FieldCount: integer;
  EndKey: word;

function FormEndKey: word;
begin
  FormEndKey := EndKey;
end;

procedure Create_Fields(Count: integer);
var
  K, L: integer;
begin
  if Count < 0 then Count := 0;
  if Count > MaxFields then Count := MaxFields;
  FieldCount := Count;
  for K := 1 to MaxFields do
    with Fields[K] do
    begin
      Kind := NoValue;
      Target := nil;
      Picture := '';
      Text := '';
      Col := 0;
      Row := 0;
      for L := 1 to 4 do Links[L] := 0;
    end;
end;

function Exists(Id: integer): boolean;
begin
  Exists := (Id >= 1) and (Id <= FieldCount);
end;

procedure Add_Field(Id, Before, After, Before2, After2, Col, Row: integer);
begin
  if not Exists(Id) then exit;
  Fields[Id].Col := Col;
  Fields[Id].Row := Row;
  Fields[Id].Links[LinkBefore] := Before;
  Fields[Id].Links[LinkAfter] := After;
  Fields[Id].Links[LinkBefore2] := Before2;
  Fields[Id].Links[LinkAfter2] := After2;
end;

{ --- values and texts ----------------------------------------------------- }

procedure ShowValue(Id: integer);
begin
  with Fields[Id] do
    case Kind of
      TextValue: Text := TextIntoPicture(PString(Target)^, Picture);
      RealValue: Text := RealIntoPicture(PReal(Target)^, Picture);
      IntegerValue: Text := WholeIntoPicture(PInteger(Target)^, Picture);
      ByteValue: Text := WholeIntoPicture(PByte(Target)^, Picture);
      WordValue: Text := WholeIntoPicture(PWord(Target)^, Picture);
      LongIntValue: Text := WholeIntoPicture(PLongInt(Target)^, Picture);
    end;
end;

procedure Bind(Id: integer; K: ValueKind; P: pointer; Pic: string; Low, High: longint;
               LowR, HighR: real);
begin
  if not Exists(Id) then exit;
  with Fields[Id] do
  begin
    Kind := K;
    Target := P;
    Picture := Pic;
    LowWhole := Low;
    HighWhole := High;
    LowReal := LowR;
    HighReal := HighR;
  end;
  ShowValue(Id);
end;

procedure String_field(Id: integer; var S: string; Picture: string);
begin
  Bind(Id, TextValue, @S, Picture, 0, 0, 0, 0);
end;

procedure Real_field(Id: integer; var R: real; Picture: string; Low, High: real);
begin
  Bind(Id, RealValue, @R, Picture, 0, 0, Low, High);
end;

procedure Integer_field(Id: integer; var I: integer; Picture: string; Low, High: longint);
begin
  Bind(Id, IntegerValue, @I, Picture, Low, High, 0, 0);
end;

procedure Byte_field(Id: integer; var B: byte; Picture: string; Low, High: longint);
begin
  Bind(Id, ByteValue, @B, Picture, Low, High, 0, 0);
end;

procedure Word_field(Id: integer; var W: word; Picture: string; Low, High: longint);
begin
  Bind(Id, WordValue, @W, Picture, Low, High, 0, 0);
end;

procedure LongInt_field(Id: integer; var L: longint; Picture: string; Low, High: longint);
begin
  Bind(Id, LongIntValue, @L, Picture, Low, High, 0, 0);
end;

{ Stores the field's text in its variable; false, with nothing stored, when
  the text is no number of the field's type and range. }
function StoreValue(Id: integer): boolean;
var
  Whole: longint;
  R: real;
  Ok: boolean;
begin
  Whole := 0;
  R := 0;
  with Fields[Id] do
  begin
    Ok := true;
    case Kind of
      TextValue: PString(Target)^ := TextValueOf(Text, Picture);
      RealValue:
        begin
          Ok := RealValueOf(Text, Picture, R);
          if Ok and ((LowReal <> 0) or (HighReal <> 0)) then
            Ok := (R >= LowReal) and (R <= HighReal);
          if Ok then PReal(Target)^ := R;
        end;
      IntegerValue, ByteValue, WordValue, LongIntValue:
        begin
          Ok := WholeValueOf(Text, Picture, Kind, Whole);
          if Ok and ((LowWhole <> 0) or (HighWhole <> 0)) then
            Ok := (Whole >= LowWhole) and (Whole <= HighWhole);
          if Ok then
            case Kind of
              IntegerValue: PInteger(Target)^ := Whole;
              ByteValue: PByte(Target)^ := Whole;
              WordValue: PWord(Target)^ := Whole;
              LongIntValue: PLongInt(Target)^ := Whole;
            end;
        end;
    end;
    StoreValue := Ok;
  end;
end;

{ --- the picture on the screen --------------------------------------------- }

{ The cell of place P of the field, counting from 0; fields run on into
  the next row as texts do. }
function PlaceCell(Id, P: integer): longint;
begin
  PlaceCell := (longint(Fields[Id].Row) - 1) * 80 + (longint(Fields[Id].Col) - 1) + (P - 1);
end;

procedure PaintField(Id: integer; Attribute: byte);
var
  P: integer;
  Cell: longint;
begin
  with Fields[Id] do
    for P := 1 to Length(Text) do
    begin
      Cell := PlaceCell(Id, P);
      if (Cell >= 0) and (Cell < 2000) then
        FastWrite(Cell mod 80 + 1, Cell div 80 + 1, Attribute, Text[P]);
    end;
end;

procedure CursorTo(Id, P: integer);
var
  Cell: longint;
begin
  Cell := PlaceCell(Id, P);
  if (Cell >= 0) and (Cell < 2000) then
    PlaceCursor(Cell mod 80 + 1, Cell div 80 + 1)
  else
    HideCursor;
end;

procedure Display_All_Fields;
var
  Id: integer;
begin
  for Id := 1 to FieldCount do
    if Fields[Id].Kind <> NoValue then
    begin
      ShowValue(Id);
      PaintField(Id, FieldAttr);
    end;
end;

{ --- filling the form ------------------------------------------------------- }

function Editable(Id: integer): boolean;
begin
  Editable := false;
  if Exists(Id) then
    with Fields[Id] do
      Editable := (Kind <> NoValue) and (FirstPlace(Picture) > 0);
end;

{ Where the link leads from field Id: past fields that cannot be filled,
  at most once round; 0 for nowhere. }
function LinkTarget(Id, Link: integer): integer;
var
  Target, Steps: integer;
begin
  Target := Fields[Id].Links[Link];
  Steps := 0;
  while Exists(Target) and not Editable(Target) and (Steps < FieldCount) do
  begin
    Target := Fields[Target].Links[Link];
    Inc(Steps);
  end;
  if Editable(Target) then LinkTarget := Target else LinkTarget := 0;
end;

procedure Process_input(First: integer);
var
  Current, Place, Target, Id: integer;
  AtEnd: boolean;     { a character went into the field's last place }
  Original: string;
  Key: word;
  Done: boolean;

  procedure Enter(Id: integer);
  begin
    Current := Id;
    Original := Fields[Id].Text;
    Place := FirstPlace(Fields[Id].Picture);
    AtEnd := false;
  end;

  procedure Follow(Link: integer);
  begin
    Target := LinkTarget(Current, Link);
    if Target = 0 then exit;
    if not StoreValue(Current) then
    begin
      Beep;
      exit;
    end;
    PaintField(Current, FieldAttr);
    Enter(Target);
  end;

  procedure TypeCharacter(Ch: char);
  begin
    with Fields[Current] do
      if (Kind = RealValue) and (Ch = '.') and (PointPlace(Picture) > 0) then
      begin
        AtEnd := false;
        AlignAtPoint(Text, Picture, Place);
      end
      else if not AtEnd and Takes(Picture, Place, Kind, Ch) then
      begin
        Text[Place] := Ch;
        if NextPlace(Picture, Place) > 0 then
          Place := NextPlace(Picture, Place)
        else
          AtEnd := true;
      end
      else
        Beep;
  end;

  procedure Edit(Key: word);
  begin
    with Fields[Current] do
      case Key of
        32..255: TypeCharacter(Chr(Key));
        KeyBackspace:
          if AtEnd then
          begin
            AtEnd := false;
            RemovePlace(Text, Picture, Place);
          end
          else if PreviousPlace(Picture, Place) > 0 then
          begin
            Place := PreviousPlace(Picture, Place);
            RemovePlace(Text, Picture, Place);
          end;
        KeyDel: if not AtEnd then RemovePlace(Text, Picture, Place);
        KeyLeft:
          if AtEnd then
            AtEnd := false
          else if PreviousPlace(Picture, Place) > 0 then
            Place := PreviousPlace(Picture, Place)
          else
            Follow(LinkBefore2);
        KeyRight:
          if not AtEnd and (NextPlace(Picture, Place) > 0) then
            Place := NextPlace(Picture, Place)
          else
            Follow(LinkAfter2);
        KeyHome:
          begin
            AtEnd := false;
            Place := FirstPlace(Picture);
          end;
        KeyEnd:
          if EndPlace(Text, Picture) > 0 then
          begin
            AtEnd := false;
            Place := EndPlace(Text, Picture);
          end
          else
          begin
            AtEnd := true;
            while NextPlace(Picture, Place) > 0 do Place := NextPlace(Picture, Place);
          end;
        KeyUp, KeyShiftTab: Follow(LinkBefore);
        KeyDown, KeyTab, KeyEnter: Follow(LinkAfter);
        KeyF10:
          if StoreValue(Current) then Done := true else Beep;
        KeyEsc, KeyInputEnded:
          begin
            Text := Original;
            Done := true;
          end;
      end;
  end;

begin
  EndKey := KeyInputEnded;
  Current := 0;
  if Editable(First) then
    Enter(First)
  else
    for Id := FieldCount downto 1 do
      if Editable(Id) then Enter(Id);
  Done := false;
  repeat
    if Current > 0 then
    begin
      PaintField(Current, ActiveFieldAttr);
      { A full field keeps the cursor on its last place, where the last
        character went, not on the cell after the field. }
      CursorTo(Current, Place);
    end
    else
      HideCursor;
    Key := ReadKeyCode;
    if Current = 0 then
      Done := (Key = KeyF10) or (Key = KeyEsc) or (Key = KeyInputEnded)
    else
      Edit(Key);
    if Done then EndKey := Key;
  until Done;
  if Current > 0 then PaintField(Current, FieldAttr);
  HideCursor;
  UpdateScreen;
end;

begin
  FieldCount := 0;
  EndKey := KeyInputEnded;
  FieldAttr := $70;        { black on light gray }
  ActiveFieldAttr := $30;  { black on cyan }
end.
