{ SPDX-License-Identifier: MIT }
{ A form with a field of every kind, filled by the keys on its standard
  input; the items values, the key that ended the input and the rows the
  form shows go to the file named by the first argument. With "filled" as
  the second argument the fields start with values of their own. }
Uses fastkit, iokit, misckit, crt, dos;

Type
  Item_Rec = record
    s: string;
    r: real;
    i: integer;
    b: byte;
    w: word;
    l: longint;
  End;

Var
  items: array[1..8] of Item_Rec;
  a: integer;

{$I report_items.inc}

Procedure Report_Rows;
Var
  Report: text;
  Row, Col: integer;
Begin
  Assign(Report, ParamStr(1));
  Append(Report);
  For Row := 1 to 9 do
  Begin
    Write(Report, 'row ', Row, ' [');
    For Col := 1 to 24 do Write(Report, CellChar(Col, Row));
    Writeln(Report, ']');
  End;
  Close(Report);
End;

Procedure Place(Id, Row: integer);
Begin
  { Up and Down go to the field before and after, Left and Right two
    fields away, so that every key shows which link it follows. }
  Add_Field(Id, (Id + 6) mod 8 + 1, Id mod 8 + 1, (Id + 5) mod 8 + 1, (Id + 1) mod 8 + 1, 12, Row);
End;

Begin
  For a := 1 to 8 do
  Begin
    items[a].s := '';
    items[a].r := 0;
    items[a].i := 0;
    items[a].b := 0;
    items[a].w := 0;
    items[a].l := 0;
  End;
  If ParamStr(2) = 'filled' then
  Begin
    items[1].s := 'Ann';
    items[2].i := -42;
    items[3].r := 3.5;
    items[4].b := 7;
    items[5].w := 65535;
    items[6].l := -1234567;
    items[7].s := 'AB-12';
    items[8].i := 50;
  End;
  FastWrite(1, 1, attr(White, Blue), 'A form of every kind');
  FastWrite(1, 2, attr(White, Blue), 'Name:');
  FastWrite(1, 3, attr(White, Blue), 'Count:');
  FastWrite(1, 4, attr(White, Blue), 'Price:');
  FastWrite(1, 5, attr(White, Blue), 'Age:');
  FastWrite(1, 6, attr(White, Blue), 'Stock:');
  FastWrite(1, 7, attr(White, Blue), 'Total:');
  FastWrite(1, 8, attr(White, Blue), 'Code:');
  FastWrite(1, 9, attr(White, Blue), 'Score:');
  Create_Fields(8);
  For a := 1 to 8 do Place(a, a + 1);
  String_field(1, items[1].s, 'XXXXXXXXXX');
  Integer_field(2, items[2].i, '9999', 0, 0);
  Real_field(3, items[3].r, '9999.99', 0, 0);
  Byte_field(4, items[4].b, '999', 0, 0);
  Word_field(5, items[5].w, '99999', 0, 0);
  LongInt_field(6, items[6].l, '99999999999', 0, 0);
  String_field(7, items[7].s, 'XX-99');
  Integer_field(8, items[8].i, '999', 10, 99);
  Display_All_Fields;
  Process_input(1);
  Report_Items;
  Report_Rows;
End.
