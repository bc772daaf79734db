{ SPDX-License-Identifier: MIT }
{ Stand-in for the input-field unit the generated programs use. Each call
  is noted in the record kept by the screen stand-in; the variable parameters
  make the compiler check that every field is bound to a member of its own
  type. Process_input, the last call, closes the record with the cells. }
unit iokit;

interface

procedure Create_Fields(Count: integer);
procedure Add_Field(Id, Before, After, Before2, After2, Col, Row: integer);
procedure String_field(Id: integer; var S: string; Picture: string);
procedure Real_field(Id: integer; var R: real; Picture: string; A, B: integer);
procedure Integer_field(Id: integer; var I: integer; Picture: string; A, B: integer);
procedure Byte_field(Id: integer; var B: byte; Picture: string; A, B2: integer);
procedure Word_field(Id: integer; var W: word; Picture: string; A, B: integer);
procedure LongInt_field(Id: integer; var L: longint; Picture: string; A, B: integer);
procedure Display_All_Fields;
procedure Process_input(First: integer);

implementation

uses fastkit;

function N(Value: longint): string;
var
  S: string;
begin
  Str(Value, S);
  N := S;
end;

procedure Create_Fields(Count: integer);
begin
  Note('Create_Fields ' + N(Count));
end;

procedure Add_Field(Id, Before, After, Before2, After2, Col, Row: integer);
begin
  Note('Add_Field ' + N(Id) + ' ' + N(Before) + ' ' + N(After) + ' ' + N(Before2) + ' ' +
       N(After2) + ' ' + N(Col) + ' ' + N(Row));
end;

procedure NoteField(Kind: string; Id: integer; Picture: string; A, B: integer);
begin
  Note(Kind + ' ' + N(Id) + ' ' + N(A) + ' ' + N(B) + ' ' + HexText(Picture));
end;

procedure String_field(Id: integer; var S: string; Picture: string);
begin
  NoteField('S', Id, Picture, 0, 0);
end;

procedure Real_field(Id: integer; var R: real; Picture: string; A, B: integer);
begin
  NoteField('R', Id, Picture, A, B);
end;

procedure Integer_field(Id: integer; var I: integer; Picture: string; A, B: integer);
begin
  NoteField('I', Id, Picture, A, B);
end;

procedure Byte_field(Id: integer; var B: byte; Picture: string; A, B2: integer);
begin
  NoteField('B', Id, Picture, A, B2);
end;

procedure Word_field(Id: integer; var W: word; Picture: string; A, B: integer);
begin
  NoteField('W', Id, Picture, A, B);
end;

procedure LongInt_field(Id: integer; var L: longint; Picture: string; A, B: integer);
begin
  NoteField('L', Id, Picture, A, B);
end;

procedure Display_All_Fields;
begin
  Note('Display_All_Fields');
end;

procedure Process_input(First: integer);
begin
  Note('Process_input ' + N(First));
  WritePaintedCells;
end;

end.
