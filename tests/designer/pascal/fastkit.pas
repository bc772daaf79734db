{ SPDX-License-Identifier: MIT }
{ Stand-in for the screen unit the generated programs use. It paints into an
  array of 80 x 25 cells instead of a display, and keeps the record of every
  call that the test reads back afterwards. }
unit fastkit;

interface

function attr(Fore, Back: byte): byte;
procedure FastWrite(Col, Row, Attribute: byte; Text: string);
procedure WriteAT(Col, Row, Fore, Back: byte; Text: string);

{ The record: one line per call, texts in hexadecimal so that every byte
  comes back exactly. }
procedure Note(Line: string);
function HexText(Text: string): string;
{ Writes the 25 painted rows, each cell as character and attribute in
  hexadecimal, and closes the record. }
procedure WritePaintedCells;

implementation

type
  Cell = record
    Ch: char;
    At: byte;
  end;

var
  Cells: array[0..1999] of Cell;
  Log: text;

const
  HexDigits: string[16] = '0123456789ABCDEF';

function HexByte(B: byte): string;
begin
  HexByte := HexDigits[B div 16 + 1] + HexDigits[B mod 16 + 1];
end;

function HexText(Text: string): string;
var
  S: string;
  I: integer;
begin
  S := '';
  for I := 1 to Length(Text) do
    S := S + HexByte(Ord(Text[I]));
  HexText := S;
end;

procedure Note(Line: string);
begin
  Writeln(Log, Line);
end;

function attr(Fore, Back: byte): byte;
begin
  attr := ((Back shl 4) or Fore) and 255;
end;

procedure FastWrite(Col, Row, Attribute: byte; Text: string);
var
  K, Place: integer;
begin
  { A text runs on into the next row; cells past the screen are dropped. }
  for K := 1 to Length(Text) do
  begin
    Place := (Row - 1) * 80 + (Col - 1) + (K - 1);
    if (Place >= 0) and (Place <= 1999) then
    begin
      Cells[Place].Ch := Text[K];
      Cells[Place].At := Attribute;
    end;
  end;
end;

procedure WriteAT(Col, Row, Fore, Back: byte; Text: string);
begin
  FastWrite(Col, Row, attr(Fore, Back), Copy(Text, 1, 80));
end;

procedure WritePaintedCells;
var
  Row, Col: integer;
begin
  for Row := 1 to 25 do
  begin
    Write(Log, 'Cells ', Row, ' ');
    for Col := 1 to 80 do
      with Cells[(Row - 1) * 80 + (Col - 1)] do
        Write(Log, HexByte(Ord(Ch)), HexByte(At));
    Writeln(Log);
  end;
  Close(Log);
end;

var
  I: integer;

begin
  for I := 0 to 1999 do
  begin
    Cells[I].Ch := #0;
    Cells[I].At := 0;
  end;
  Assign(Log, 'painted.log');
  Rewrite(Log);
end.
