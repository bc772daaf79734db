{ SPDX-License-Identifier: MIT }
{ formtext: the pictures of iokit's fields, and the texts of their values.

  A field shows one character per place of its picture.  Places are the
  picture's X (any character) and 9 or # (a digit, and a sign in the
  picture's first place); every other character stands for itself.  These
  are pure functions of the picture and the text, kept apart from the screen
  and the keyboard so that they can be tried on their own. }
unit formtext;

{$MODE TP}

interface

type
  ValueKind = (NoValue, TextValue, RealValue, IntegerValue, ByteValue, WordValue, LongIntValue);

{ Place P of the picture takes typed characters. }
function IsPlace(const Picture: string; P: integer): boolean;
{ The first place, the next after P, the one before P; 0 for none. }
function FirstPlace(const Picture: string): integer;
function NextPlace(const Picture: string; P: integer): integer;
function PreviousPlace(const Picture: string; P: integer): integer;
{ The place after the last one that holds a character: the first place
  when all are blank, 0 when the last place holds one. }
function EndPlace(const Text, Picture: string): integer;
{ The first '.' that stands for itself; 0 for none. }
function PointPlace(const Picture: string): integer;

{ Whether place P of a field of that kind takes Ch. }
function Takes(const Picture: string; P: integer; Kind: ValueKind; Ch: char): boolean;
{ The point typed in a real field: the characters before the point move up
  to it; Place goes to the first place after it, if there is one. }
procedure AlignAtPoint(var Text: string; const Picture: string; var Place: integer);
{ Removes the character at place P; the rest of its run of places of the
  same kind moves one place left and a blank comes in at its end. }
procedure RemovePlace(var Text: string; const Picture: string; P: integer);

{ What a field shows for a value. Numbers stand at the right of their
  places (a real's fraction after the picture's point); 0 shows as blank
  places; a number too long for its places shows as stars. }
function TextIntoPicture(const Value, Picture: string): string;
function WholeIntoPicture(Value: longint; const Picture: string): string;
function RealIntoPicture(Value: real; const Picture: string): string;

{ The value a field's text stands for. A text without any character in its
  places is empty; otherwise it is the text without its trailing blanks.
  Numbers leave out blanks and the characters that stand for themselves
  (but for a real's point); an empty number is 0.  False when the text is no
  number of the kind's range. }
function TextValueOf(const Text, Picture: string): string;
function WholeValueOf(const Text, Picture: string; Kind: ValueKind; var Value: longint): boolean;
function RealValueOf(const Text, Picture: string; var Value: real): boolean;

implementation

function IsDigitPlace(const Picture: string; P: integer): boolean;
begin
  IsDigitPlace := (P >= 1) and (P <= Length(Picture)) and
                  ((Picture[P] = '9') or (Picture[P] = '#'));
end;

function IsPlace(const Picture: string; P: integer): boolean;
begin
  IsPlace := (P >= 1) and (P <= Length(Picture)) and
             ((Picture[P] = 'X') or IsDigitPlace(Picture, P));
end;

function SameRun(const Picture: string; A, B: integer): boolean;
begin
  SameRun := IsPlace(Picture, A) and IsPlace(Picture, B) and
             (IsDigitPlace(Picture, A) = IsDigitPlace(Picture, B));
end;

function NextPlace(const Picture: string; P: integer): integer;
var
  Q: integer;
begin
  NextPlace := 0;
  for Q := Length(Picture) downto P + 1 do
    if IsPlace(Picture, Q) then NextPlace := Q;
end;

function FirstPlace(const Picture: string): integer;
begin
  FirstPlace := NextPlace(Picture, 0);
end;

function PreviousPlace(const Picture: string; P: integer): integer;
var
  Q: integer;
begin
  PreviousPlace := 0;
  if P > Length(Picture) + 1 then P := Length(Picture) + 1;
  for Q := 1 to P - 1 do
    if IsPlace(Picture, Q) then PreviousPlace := Q;
end;

function EndPlace(const Text, Picture: string): integer;
var
  Q, Last: integer;
begin
  Last := 0;
  for Q := 1 to Length(Picture) do
    if IsPlace(Picture, Q) and (Q <= Length(Text)) and (Text[Q] <> ' ') then Last := Q;
  if Last = 0 then
    EndPlace := FirstPlace(Picture)
  else
    EndPlace := NextPlace(Picture, Last);
end;

function PointPlace(const Picture: string): integer;
var
  Q: integer;
begin
  PointPlace := 0;
  for Q := Length(Picture) downto 1 do
    if Picture[Q] = '.' then PointPlace := Q;
end;

function Takes(const Picture: string; P: integer; Kind: ValueKind; Ch: char): boolean;
begin
  if not IsPlace(Picture, P) then
    Takes := false
  else if Picture[P] = 'X' then
    Takes := Ch >= ' '
  else
    Takes := ((Ch >= '0') and (Ch <= '9')) or
             (((Ch = '+') or (Ch = '-')) and (P = 1)) or
             ((Ch = '.') and (Kind = RealValue) and (PointPlace(Picture) = 0));
end;

procedure AlignAtPoint(var Text: string; const Picture: string; var Place: integer);
var
  Point, Q: integer;
  Typed: string;
begin
  Point := PointPlace(Picture);
  if Point = 0 then exit;
  Typed := '';
  for Q := 1 to Point - 1 do
    if IsPlace(Picture, Q) and (Text[Q] <> ' ') then Typed := Typed + Text[Q];
  for Q := Point - 1 downto 1 do
    if IsPlace(Picture, Q) then
      if Typed <> '' then
      begin
        Text[Q] := Typed[Length(Typed)];
        Delete(Typed, Length(Typed), 1);
      end
      else
        Text[Q] := ' ';
  if NextPlace(Picture, Point) > 0 then Place := NextPlace(Picture, Point);
end;

procedure RemovePlace(var Text: string; const Picture: string; P: integer);
begin
  if not IsPlace(Picture, P) or (P > Length(Text)) then exit;
  while SameRun(Picture, P, P + 1) and (P + 1 <= Length(Text)) do
  begin
    Text[P] := Text[P + 1];
    Inc(P);
  end;
  Text[P] := ' ';
end;

{ --- values into pictures ------------------------------------------------------ }

function BlankPlaces(const Picture: string): string;
var
  Q: integer;
  S: string;
begin
  S := Picture;
  for Q := 1 to Length(S) do
    if IsPlace(Picture, Q) then S[Q] := ' ';
  BlankPlaces := S;
end;

function Stars(const Picture: string): string;
var
  Q: integer;
  S: string;
begin
  S := Picture;
  for Q := 1 to Length(S) do
    if IsPlace(Picture, Q) then S[Q] := '*';
  Stars := S;
end;

function PlaceCount(const Picture: string; FromPos, ToPos: integer): integer;
var
  Q, N: integer;
begin
  N := 0;
  for Q := FromPos to ToPos do
    if IsPlace(Picture, Q) then Inc(N);
  PlaceCount := N;
end;

{ Digits into the places FromPos to ToPos of S, at their right. }
procedure PutRight(var S: string; const Picture, Digits: string; FromPos, ToPos: integer);
var
  Q, K: integer;
begin
  K := Length(Digits);
  for Q := ToPos downto FromPos do
    if IsPlace(Picture, Q) then
      if K > 0 then
      begin
        S[Q] := Digits[K];
        Dec(K);
      end
      else
        S[Q] := ' ';
end;

function TextIntoPicture(const Value, Picture: string): string;
var
  Q: integer;
  S: string;
begin
  S := Picture;
  for Q := 1 to Length(S) do
    if IsPlace(Picture, Q) then
      if Q <= Length(Value) then S[Q] := Value[Q] else S[Q] := ' ';
  TextIntoPicture := S;
end;

function WholeIntoPicture(Value: longint; const Picture: string): string;
var
  S, Digits: string;
begin
  S := BlankPlaces(Picture);
  if Value <> 0 then
  begin
    Str(Value, Digits);
    if Length(Digits) > PlaceCount(Picture, 1, Length(Picture)) then
      S := Stars(Picture)
    else
      PutRight(S, Picture, Digits, 1, Length(Picture));
  end;
  WholeIntoPicture := S;
end;

{ The shortest text of Value with at most Room characters; '' if none fits. }
function FittingReal(Value: real; Room: integer): string;
var
  Decimals: integer;
  S: string;
begin
  FittingReal := '';
  for Decimals := 15 downto 0 do
  begin
    Str(Value: 0: Decimals, S);
    if Pos('.', S) > 0 then
    begin
      while S[Length(S)] = '0' do Delete(S, Length(S), 1);
      if S[Length(S)] = '.' then Delete(S, Length(S), 1);
    end;
    if Length(S) <= Room then
    begin
      FittingReal := S;
      exit;
    end;
  end;
end;

function RealIntoPicture(Value: real; const Picture: string): string;
var
  S, Digits, Whole, Fraction: string;
  Point, Decimals, Q, K: integer;
begin
  S := BlankPlaces(Picture);
  Point := PointPlace(Picture);
  if Value = 0 then
  begin
    RealIntoPicture := S;
    exit;
  end;
  if Point = 0 then
  begin
    Digits := FittingReal(Value, PlaceCount(Picture, 1, Length(Picture)));
    if Digits = '' then S := Stars(Picture) else PutRight(S, Picture, Digits, 1, Length(Picture));
    RealIntoPicture := S;
    exit;
  end;
  Decimals := PlaceCount(Picture, Point + 1, Length(Picture));
  Str(Value: 0: Decimals, Digits);
  Whole := Digits;
  Fraction := '';
  if Pos('.', Digits) > 0 then
  begin
    Whole := Copy(Digits, 1, Pos('.', Digits) - 1);
    Fraction := Copy(Digits, Pos('.', Digits) + 1, 255);
  end;
  if Length(Whole) > PlaceCount(Picture, 1, Point - 1) then
  begin
    RealIntoPicture := Stars(Picture);
    exit;
  end;
  PutRight(S, Picture, Whole, 1, Point - 1);
  K := 1;
  for Q := Point + 1 to Length(Picture) do
    if IsPlace(Picture, Q) and (K <= Length(Fraction)) then
    begin
      S[Q] := Fraction[K];
      Inc(K);
    end;
  RealIntoPicture := S;
end;

{ --- texts into values ------------------------------------------------------------ }

function TextValueOf(const Text, Picture: string): string;
var
  Q: integer;
  Typed: boolean;
  S: string;
begin
  Typed := false;
  for Q := 1 to Length(Text) do
    if IsPlace(Picture, Q) and (Text[Q] <> ' ') then Typed := true;
  S := '';
  if Typed then
  begin
    S := Text;
    while (Length(S) > 0) and (S[Length(S)] = ' ') do Delete(S, Length(S), 1);
  end;
  TextValueOf := S;
end;

{ The characters typed into the places, blanks left out; with the picture's
  point where it stands when WithPoint. }
function TypedNumber(const Text, Picture: string; WithPoint: boolean): string;
var
  Q: integer;
  S: string;
begin
  S := '';
  for Q := 1 to Length(Text) do
    if IsPlace(Picture, Q) then
    begin
      if Text[Q] <> ' ' then S := S + Text[Q];
    end
    else if WithPoint and (Q = PointPlace(Picture)) then
      S := S + '.';
  TypedNumber := S;
end;

function WholeValueOf(const Text, Picture: string; Kind: ValueKind; var Value: longint): boolean;
var
  S: string;
  Q, First: integer;
  N, Low, High: int64;
  Negative: boolean;
begin
  WholeValueOf := false;
  S := TypedNumber(Text, Picture, false);
  N := 0;
  Negative := false;
  if S <> '' then
  begin
    First := 1;
    if (S[1] = '+') or (S[1] = '-') then
    begin
      Negative := S[1] = '-';
      First := 2;
    end;
    if First > Length(S) then exit;
    for Q := First to Length(S) do
    begin
      if (S[Q] < '0') or (S[Q] > '9') then exit;
      N := N * 10 + (Ord(S[Q]) - Ord('0'));
      if N > 10000000000 then exit;
    end;
    if Negative then N := -N;
  end;
  case Kind of
    ByteValue: begin Low := 0; High := 255; end;
    WordValue: begin Low := 0; High := 65535; end;
    IntegerValue: begin Low := -32768; High := 32767; end;
  else
    begin Low := -2147483648; High := 2147483647; end;
  end;
  if (N < Low) or (N > High) then exit;
  Value := N;
  WholeValueOf := true;
end;

function RealValueOf(const Text, Picture: string; var Value: real): boolean;
var
  S: string;
  Q, Points, Digits, Code: integer;
  R: real;
begin
  RealValueOf := false;
  S := TypedNumber(Text, Picture, true);
  Points := 0;
  Digits := 0;
  for Q := 1 to Length(S) do
    if (S[Q] >= '0') and (S[Q] <= '9') then
      Inc(Digits)
    else if S[Q] = '.' then
      Inc(Points)
    else if not (((S[Q] = '+') or (S[Q] = '-')) and (Q = 1)) then
      exit;
  if Points > 1 then exit;
  if Digits = 0 then
  begin
    { Nothing typed: an empty field, or only the picture's point. }
    if (S = '') or (S = '.') then
    begin
      Value := 0;
      RealValueOf := true;
    end;
    exit;
  end;
  if S[Length(S)] = '.' then S := S + '0';
  Q := Pos('.', S);
  if (Q > 0) and ((Q = 1) or (S[Q - 1] < '0') or (S[Q - 1] > '9')) then Insert('0', S, Q);
  Val(S, R, Code);
  if Code <> 0 then exit;
  Value := R;
  RealValueOf := true;
end;

end.
