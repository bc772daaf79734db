{ SPDX-License-Identifier: MIT }
{ misckit: the keyboard of a generated program, in a Linux terminal.

  ReadKeyCode brings the screen up to date (fastkit), waits for one key and
  gives its code: a character as its code page 437 code (0-255; UTF-8 input
  is turned into code page 437, characters it lacks are dropped), an
  extended key as 256 plus its PC scan code (the Key... constants below).
  Escape sequences of xterm, tmux, screen, rxvt and the Linux console are
  understood; an Esc that no other byte follows within 50 ms is the Esc key;
  mouse reports and unknown sequences are dropped.  Backspace comes as 8 and
  Enter as 13, whichever byte the terminal sends.

  Ctrl-C (which raw mode hands over as a character) and SIGINT end the
  program: the terminal is given back, ^C is written and the exit code is
  255.  When the input ends (end of file, or no terminal any more),
  KeyInputEnded comes back at once and at every later call. }
unit misckit;

{$MODE TP}
{ The RTL's FpRead and FpWrite are marked inline but are not inlined where
  they are called with a buffer of any type; the note says nothing here. }
{$WARN 6058 OFF}

interface

const
  KeyBackspace = 8;
  KeyTab = 9;
  KeyEnter = 13;
  KeyEsc = 27;
  KeyExtended = 256;
  KeyShiftTab = KeyExtended + 15;
  KeyF1 = KeyExtended + 59;
  KeyF2 = KeyExtended + 60;
  KeyF3 = KeyExtended + 61;
  KeyF4 = KeyExtended + 62;
  KeyF5 = KeyExtended + 63;
  KeyF6 = KeyExtended + 64;
  KeyF7 = KeyExtended + 65;
  KeyF8 = KeyExtended + 66;
  KeyF9 = KeyExtended + 67;
  KeyF10 = KeyExtended + 68;
  KeyHome = KeyExtended + 71;
  KeyUp = KeyExtended + 72;
  KeyPgUp = KeyExtended + 73;
  KeyLeft = KeyExtended + 75;
  KeyRight = KeyExtended + 77;
  KeyEnd = KeyExtended + 79;
  KeyDown = KeyExtended + 80;
  KeyPgDn = KeyExtended + 81;
  KeyIns = KeyExtended + 82;
  KeyDel = KeyExtended + 83;
  KeyF11 = KeyExtended + 133;
  KeyF12 = KeyExtended + 134;
  KeyInputEnded = $FFFF;

function ReadKeyCode: word;

implementation

uses baseunix, fastkit;

const
  BreakChar = 3;
  LoneEscMs = 50;
  BackgroundLookMs = 100;
  NoByte = -1;

var
  InBuf: array[0..255] of byte;
  InLen, InPos: longint;
  InputEnded: boolean;

procedure EndOnBreak;
begin
  EndProgram(255, '^C');
end;

{ Waits at most Ms milliseconds (forever when negative) for input; false
  when none came. A signal in between brings the screen up to date (after a
  resize or a stop) or ends the program (SIGINT). In the background no input
  is looked at: the wait looks now and then whether the program is the
  foreground again, and the update then takes the terminal. }
function InputWaiting(Ms: longint): boolean;
var
  Fd: TPollFd;
  R, Wait: longint;
begin
  InputWaiting := true;
  repeat
    Fd.fd := 0;
    Wait := Ms;
    if InBackground then
    begin
      Fd.fd := -1;  { poll passes it by }
      if (Wait < 0) or (Wait > BackgroundLookMs) then Wait := BackgroundLookMs;
    end;
    Fd.events := POLLIN;
    Fd.revents := 0;
    R := fpPoll(@Fd, 1, Wait);
    { Any fault but a signal is left to the read to report. }
    if (R < 0) and (fpGetErrno <> ESysEINTR) then exit;
    if (R < 0) or (Fd.fd < 0) then
    begin
      if TakeBreakRequest then EndOnBreak;
      UpdateScreen;
      if Ms >= 0 then
      begin
        InputWaiting := false;
        exit;
      end;
      R := -1;
    end;
  until R >= 0;
  InputWaiting := R > 0;
end;

{ The next byte, waiting at most Ms milliseconds; NoByte when none came. }
function NextByte(Ms: longint): longint;
var
  R: longint;
begin
  NextByte := NoByte;
  if InPos >= InLen then
  begin
    if InputEnded then exit;
    if not InputWaiting(Ms) then exit;
    repeat
      R := fpRead(0, InBuf, SizeOf(InBuf));
    until (R >= 0) or (fpGetErrno <> ESysEINTR);
    if R <= 0 then
    begin
      InputEnded := true;
      exit;
    end;
    InLen := R;
    InPos := 0;
  end;
  NextByte := InBuf[InPos];
  Inc(InPos);
end;

{ A key of the form ESC [ n ~ by its number n. }
function TildeKey(N: longint): word;
begin
  case N of
    1, 7: TildeKey := KeyHome;
    2: TildeKey := KeyIns;
    3: TildeKey := KeyDel;
    4, 8: TildeKey := KeyEnd;
    5: TildeKey := KeyPgUp;
    6: TildeKey := KeyPgDn;
    11..15: TildeKey := KeyF1 + (N - 11);
    17..21: TildeKey := KeyF6 + (N - 17);
    23: TildeKey := KeyF11;
    24: TildeKey := KeyF12;
  else
    TildeKey := 0;
  end;
end;

{ A key by the last byte of ESC [ ... or ESC O ...; 0 when there is none. }
function FinalKey(Final: longint; FirstNumber: longint): word;
begin
  case Chr(Final) of
    'A': FinalKey := KeyUp;
    'B': FinalKey := KeyDown;
    'C': FinalKey := KeyRight;
    'D': FinalKey := KeyLeft;
    'H': FinalKey := KeyHome;
    'F': FinalKey := KeyEnd;
    'Z': FinalKey := KeyShiftTab;
    'P': FinalKey := KeyF1;
    'Q': FinalKey := KeyF2;
    'R': FinalKey := KeyF3;
    'S': FinalKey := KeyF4;
    'M': FinalKey := KeyEnter;  { the keypad's Enter, ESC O M }
    '~': FinalKey := TildeKey(FirstNumber);
  else
    FinalKey := 0;
  end;
end;

{ After ESC [: parameters, then a final byte. 0 for what is no key. }
function ControlSequence: word;
var
  B, Number, Second, Count: longint;
  SawNumber, Private: boolean;
begin
  ControlSequence := 0;
  B := NextByte(LoneEscMs);
  if B = Ord('[') then
  begin
    { The Linux console's F1 to F5: ESC [ [ A to E. }
    B := NextByte(LoneEscMs);
    if (B >= Ord('A')) and (B <= Ord('E')) then ControlSequence := KeyF1 + (B - Ord('A'));
    exit;
  end;
  if B = Ord('M') then
  begin
    { An X10 mouse report: three bytes follow. }
    for Count := 1 to 3 do NextByte(LoneEscMs);
    exit;
  end;
  Number := 0;
  Second := 0;
  SawNumber := false;
  Private := (B = Ord('<')) or (B = Ord('?'));
  Count := 0;
  while (B >= $20) and (B <= $3F) and (Count < 32) do
  begin
    if (B >= Ord('0')) and (B <= Ord('9')) then
    begin
      if not SawNumber then
        Number := (Number * 10 + (B - Ord('0'))) mod 100000
      else
        Second := (Second * 10 + (B - Ord('0'))) mod 100000;
    end
    else if B = Ord(';') then
      SawNumber := true;
    Inc(Count);
    B := NextByte(LoneEscMs);
  end;
  if (B < $40) or (B > $7E) or Private then exit;
  if Number = 0 then Number := 1;
  { F1 to F4 come as ESC [ 1 ; m P to S with a modifier m of 2 or more; a
    cursor position report, ESC [ r ; c R, is no key. }
  if (B >= Ord('P')) and (B <= Ord('S')) and SawNumber and ((Number <> 1) or (Second < 2)) then
    exit;
  ControlSequence := FinalKey(B, Number);
end;

{ The rest of a UTF-8 character whose first byte is Lead. }
function Utf8Character(Lead: longint): word;
var
  More, B: longint;
  Code: longint;
  Found: integer;
begin
  Utf8Character := 0;
  if Lead >= $F0 then
  begin
    More := 3;
    Code := Lead and 7;
  end
  else if Lead >= $E0 then
  begin
    More := 2;
    Code := Lead and 15;
  end
  else
  begin
    More := 1;
    Code := Lead and 31;
  end;
  while More > 0 do
  begin
    B := NextByte(LoneEscMs);
    if (B < $80) or (B > $BF) then exit;
    Code := (Code shl 6) or (B and $3F);
    Dec(More);
  end;
  Found := Cp437Of(Code);
  if Found >= 32 then Utf8Character := Found;
end;

function DecodeKey: word;
var
  B, C: longint;
begin
  DecodeKey := 0;
  B := NextByte(-1);
  if B = NoByte then
  begin
    DecodeKey := KeyInputEnded;
    exit;
  end;
  case B of
    27:
      begin
        C := NextByte(LoneEscMs);
        if C = NoByte then
          DecodeKey := KeyEsc
        else if C = Ord('[') then
          DecodeKey := ControlSequence
        else if C = Ord('O') then
        begin
          C := NextByte(LoneEscMs);
          if C <> NoByte then DecodeKey := FinalKey(C, 1);
        end;
        { ESC and any other byte: an Alt key, which nothing here uses. }
      end;
    8, 127: DecodeKey := KeyBackspace;
    10, 13: DecodeKey := KeyEnter;
    $80..$BF, $F8..$FF: ;  { not the start of a UTF-8 character }
    $C0..$F7: DecodeKey := Utf8Character(B);
  else
    DecodeKey := B;
  end;
end;

function ReadKeyCode: word;
var
  Key: word;
begin
  if TakeBreakRequest then EndOnBreak;
  UpdateScreen;
  repeat
    Key := DecodeKey;
  until Key <> 0;
  if Key = BreakChar then EndOnBreak;
  ReadKeyCode := Key;
end;

begin
  InLen := 0;
  InPos := 0;
  InputEnded := false;
end.
