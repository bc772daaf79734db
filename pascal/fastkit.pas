{ SPDX-License-Identifier: MIT }
{ fastkit: the screen of a generated program, in a Linux terminal.

  The program paints a grid of 80 x 25 cells, each a code page 437 character
  and an attribute byte: bits 0-3 the foreground colour, bits 4-6 the
  background, bit 7 blink (crt's Blink).  A text runs on from column 80 into
  the next row; cells past the last one of the grid are not written.  The
  terminal is brought up to date, with the cells that changed only, whenever
  the program waits for a key (misckit) and at its end.

  Characters show as their Unicode pictures, in UTF-8.  The colours follow
  the designer's rules, by the colours the terminal's compiled terminfo
  description counts, read from its file where the terminal library finds
  it: 256 or more (and 8 or more on xterm and mlterm, which take 256) give
  the 256-colour entries nearest to the sixteen VGA colours; 16, or 8 on
  the Linux console, tmux, screen, rxvt, putty and the other xterms, give
  the sixteen ANSI colours; other 8-colour terminals eight and bold; the
  rest (vt100, say, or no description) are monochrome: bold, underline,
  blink and reverse video.  Only the part of the grid that fits in the
  terminal is sent; after a resize the picture is sent again.

  The terminal is cleared at the start and goes into raw mode, with its line
  wrapping and cursor off, at the first update: by then crt, which notes the
  modes when it starts and puts them back at its end, has noted the modes
  the program found, as this unit has.  At the end, after a runtime error,
  and on every signal whose default ends the program (which then ends by
  that signal) the terminal gets back its modes, wrapping, colours and
  cursor; the cursor goes to the line under the picture, which stays in
  sight.  A stop (SIGTSTP, SIGTTIN, SIGTTOU) gives the terminal back the
  same way; once the program goes on and is the terminal's foreground, the
  next update takes it again and paints the whole picture.  In the
  background the terminal is left alone.  Ctrl-C and SIGINT end the program
  through misckit. }
unit fastkit;

{$MODE TP}
{ The RTL's FpRead and FpWrite are marked inline but are not inlined where
  they are called with a buffer of any type; the note says nothing here. }
{$WARN 6058 OFF}

interface

function attr(Fore, Back: byte): byte;
procedure FastWrite(Col, Row, Attribute: byte; Text: string);
procedure WriteAT(Col, Row, Fore, Back: byte; Text: string);

{ What a cell holds: 0 to 1999 are row after row; others read as a blank. }
function CellChar(Col, Row: byte): char;
function CellAttr(Col, Row: byte): byte;

{ The code page 437 code that shows the Unicode character; -1 when none. }
function Cp437Of(CodePoint: longint): integer;

{ The cursor shows at (Col, Row) from the next update; hidden otherwise. }
procedure PlaceCursor(Col, Row: byte);
procedure HideCursor;

{ The terminal's bell, sent with the next update. }
procedure Beep;

{ Sends what changed since the last update. }
procedure UpdateScreen;

{ Whether SIGINT came since the last call. }
function TakeBreakRequest: boolean;

{ Whether the program runs in the background, where it leaves the terminal
  alone (no key is read) until an update finds it the foreground again. }
function InBackground: boolean;

{ Updates the screen, gives the terminal back, writes Message and a line
  end, and ends the program with Code. }
procedure EndProgram(Code: byte; Message: string);

implementation

uses baseunix, termio, dos, syscall;

const
  CellCount = 2000;
  OutSize = 32768;
  Esc = #27;

  { Code page 437 as Unicode; 0 shows as a blank, 1-31 and 127 as the
    pictures the PC display shows for them. }
  Cp437: array[0..255] of word = (
    $0020, $263A, $263B, $2665, $2666, $2663, $2660, $2022, $25D8, $25CB, $25D9, $2642,
    $2640, $266A, $266B, $263C, $25BA, $25C4, $2195, $203C, $00B6, $00A7, $25AC, $21A8,
    $2191, $2193, $2192, $2190, $221F, $2194, $25B2, $25BC, $0020, $0021, $0022, $0023,
    $0024, $0025, $0026, $0027, $0028, $0029, $002A, $002B, $002C, $002D, $002E, $002F,
    $0030, $0031, $0032, $0033, $0034, $0035, $0036, $0037, $0038, $0039, $003A, $003B,
    $003C, $003D, $003E, $003F, $0040, $0041, $0042, $0043, $0044, $0045, $0046, $0047,
    $0048, $0049, $004A, $004B, $004C, $004D, $004E, $004F, $0050, $0051, $0052, $0053,
    $0054, $0055, $0056, $0057, $0058, $0059, $005A, $005B, $005C, $005D, $005E, $005F,
    $0060, $0061, $0062, $0063, $0064, $0065, $0066, $0067, $0068, $0069, $006A, $006B,
    $006C, $006D, $006E, $006F, $0070, $0071, $0072, $0073, $0074, $0075, $0076, $0077,
    $0078, $0079, $007A, $007B, $007C, $007D, $007E, $2302, $00C7, $00FC, $00E9, $00E2,
    $00E4, $00E0, $00E5, $00E7, $00EA, $00EB, $00E8, $00EF, $00EE, $00EC, $00C4, $00C5,
    $00C9, $00E6, $00C6, $00F4, $00F6, $00F2, $00FB, $00F9, $00FF, $00D6, $00DC, $00A2,
    $00A3, $00A5, $20A7, $0192, $00E1, $00ED, $00F3, $00FA, $00F1, $00D1, $00AA, $00BA,
    $00BF, $2310, $00AC, $00BD, $00BC, $00A1, $00AB, $00BB, $2591, $2592, $2593, $2502,
    $2524, $2561, $2562, $2556, $2555, $2563, $2551, $2557, $255D, $255C, $255B, $2510,
    $2514, $2534, $252C, $251C, $2500, $253C, $255E, $255F, $255A, $2554, $2569, $2566,
    $2560, $2550, $256C, $2567, $2568, $2564, $2565, $2559, $2558, $2552, $2553, $256B,
    $256A, $2518, $250C, $2588, $2584, $258C, $2590, $2580, $03B1, $00DF, $0393, $03C0,
    $03A3, $03C3, $00B5, $03C4, $03A6, $0398, $03A9, $03B4, $221E, $03C6, $03B5, $2229,
    $2261, $00B1, $2265, $2264, $2320, $2321, $00F7, $2248, $00B0, $2219, $00B7, $221A,
    $207F, $00B2, $25A0, $00A0);

  { The 256-colour entries nearest to the VGA colours, by colour number. }
  Vga256: array[0..15] of byte = (
    16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231);
  { ANSI numbers the colours red first, VGA blue first. }
  AnsiOrder: array[0..7] of byte = (0, 4, 2, 6, 1, 5, 3, 7);

  { Wrapping, colours and cursor as a terminal starts; the cursor under the
    picture. }
  RestoreBytes = Esc + '[?7h' + Esc + '[0m' + Esc + '[?25h' + Esc + '[25;1H'#13#10;

type
  Cell = record
    Ch: char;
    At: byte;
  end;
  Depth = (Colours256, Colours16, Colours8, Mono);

var
  Cells: array[0..CellCount - 1] of Cell;   { what the program painted }
  Shown: array[0..CellCount - 1] of Cell;   { what the terminal shows }
  ShownValid: array[0..CellCount - 1] of boolean;
  Glyph: array[0..255] of string[3];
  Colours: Depth;
  TermCols, TermRows: longint;
  OutBuf: array[1..OutSize] of char;
  OutLen: longint;
  PenAttr: longint;          { the attribute in force; -1 when unknown }
  PenCell: longint;          { where the terminal's cursor is; -1 when unknown }
  CursorWanted: boolean;
  CursorCell: longint;
  CursorShown: longint;      { 1 shown, 0 hidden, -1 unknown }
  HaveTty: boolean;
  SavedModes: Termios;
  Restored: boolean;
  RawMode: boolean;          { entered at the first update }
  SavedExitProc: pointer;
  { Set by the signal handlers, read outside them. }
  Resized, Continued, BreakSeen: boolean;
  { Gone on in the background: the terminal is another job's, untouched
    until an update finds this program its foreground again. }
  Background: boolean;

{ --- bytes to the terminal --------------------------------------------- }

procedure WriteAll(P: PChar; N: longint);
var
  W: longint;
begin
  while N > 0 do
  begin
    W := fpWrite(1, P^, N);
    if W < 0 then
    begin
      if fpGetErrno = ESysEINTR then continue;
      exit;  { the terminal is gone; nothing more can be shown }
    end;
    Inc(P, W);
    Dec(N, W);
  end;
end;

procedure Flush;
begin
  if OutLen > 0 then WriteAll(@OutBuf[1], OutLen);
  OutLen := 0;
end;

procedure Emit(const S: string);
var
  I: integer;
begin
  if OutLen + Length(S) > OutSize then Flush;
  for I := 1 to Length(S) do
  begin
    Inc(OutLen);
    OutBuf[OutLen] := S[I];
  end;
end;

function Decimal(N: longint): string;
var
  S: string;
begin
  Str(N, S);
  Decimal := S;
end;

function Utf8(Code: word): string;
begin
  if Code < $80 then
    Utf8 := Chr(Code)
  else if Code < $800 then
    Utf8 := Chr($C0 or (Code shr 6)) + Chr($80 or (Code and $3F))
  else
    Utf8 := Chr($E0 or (Code shr 12)) + Chr($80 or ((Code shr 6) and $3F)) +
            Chr($80 or (Code and $3F));
end;

{ --- the terminal's modes ---------------------------------------------- }

{ Whether another process group is the terminal's foreground: the program
  runs in the background, and a change of modes (or a read) would stop it. }
function OtherJobHasTerminal: boolean;
var
  Owner: longint;
begin
  OtherJobHasTerminal := false;
  if HaveTty then
    if TCGetPGrp(0, Owner) = 0 then OtherJobHasTerminal := Owner <> fpGetPGrp;
end;

{ A stop may cut the call short; it is made again once the program goes on. }
procedure SetModes(const Modes: Termios);
begin
  while (TCSetAttr(0, TCSADRAIN, Modes) <> 0) and (fpGetErrno = ESysEINTR) do ;
end;

procedure RestoreTerminal;
begin
  if Restored then exit;
  Restored := true;
  { In the background the terminal went back at the stop. }
  if Background or OtherJobHasTerminal then exit;
  Flush;
  Emit(RestoreBytes);
  Flush;
  if HaveTty then SetModes(SavedModes);
end;

procedure EnterRawMode;
var
  Raw: Termios;
begin
  RawMode := true;
  if not HaveTty then exit;
  Raw := SavedModes;
  CFMakeRaw(Raw);
  Raw.c_cc[VMIN] := 1;
  Raw.c_cc[VTIME] := 0;
  SetModes(Raw);
end;

procedure ReadTerminalSize;
var
  Size: TWinSize;
begin
  TermCols := 80;
  TermRows := 25;
  if fpIOCtl(1, TIOCGWINSZ, @Size) = 0 then
    if (Size.ws_col > 0) and (Size.ws_row > 0) then
    begin
      TermCols := Size.ws_col;
      TermRows := Size.ws_row;
    end;
end;

procedure ForgetShownPicture;
var
  I: longint;
begin
  for I := 0 to CellCount - 1 do ShownValid[I] := false;
  PenAttr := -1;
  PenCell := -1;
  CursorShown := -1;
  Emit(Esc + '[?7l' + Esc + '[0m' + Esc + '[2J');
end;

{ --- the terminal's description ----------------------------------------- }

const
  { A compiled description: six 16-bit numbers, least significant byte
    first (the kind, the sizes of the names, the flags, the numbers ...),
    the names, a byte a flag each, a byte that puts the numbers at an even
    place, then the numbers: 16 bits each, or 32 in the newer kind. }
  NarrowEntry = $011A;
  WideEntry = $021E;
  HeaderBytes = 12;
  ColoursNumber = 13;  { the place of colors among the numbers }
  EntryBytes = 4096;   { enough for the header, names, flags and numbers }

type
  EntryBuffer = array[0..EntryBytes - 1] of byte;

{ The number of Size bytes at At, least significant first, as signed. }
function NumberAt(const B: EntryBuffer; At, Size: longint): longint;
var
  N: longint;
  I: longint;
begin
  N := 0;
  for I := Size - 1 downto 0 do N := longint((N shl 8) or B[At + I]);
  if (Size = 2) and (N >= $8000) then N := N - $10000;
  NumberAt := N;
end;

{ The colours the description of Len bytes counts; -1 where it counts none,
  -2 where it is no description. }
function ColoursOfEntry(const B: EntryBuffer; Len: longint): longint;
var
  Width, Names, Flags, Numbers, At: longint;
begin
  ColoursOfEntry := -2;
  if Len < HeaderBytes then exit;
  case NumberAt(B, 0, 2) of
    NarrowEntry: Width := 2;
    WideEntry: Width := 4;
  else
    exit;
  end;
  Names := NumberAt(B, 2, 2);
  Flags := NumberAt(B, 4, 2);
  Numbers := NumberAt(B, 6, 2);
  if (Names < 0) or (Flags < 0) or (Numbers < 0) then exit;
  At := HeaderBytes + Names + Flags;
  if Odd(At) then Inc(At);
  At := At + ColoursNumber * Width;
  if Numbers <= ColoursNumber then
    ColoursOfEntry := -1
  else if At + Width <= Len then
    ColoursOfEntry := NumberAt(B, At, Width);
end;

{ The colours the description in the file counts; -2 where it cannot be
  read or is none. }
function ColoursOfFile(const Path: string): longint;
var
  B: EntryBuffer;
  Fd, Len, R: longint;
begin
  ColoursOfFile := -2;
  Fd := fpOpen(Path, O_RDONLY);
  if Fd < 0 then exit;
  Len := 0;
  repeat
    R := fpRead(Fd, B[Len], EntryBytes - Len);
    if R > 0 then Inc(Len, R);
  until (Len = EntryBytes) or (R = 0) or ((R < 0) and (fpGetErrno <> ESysEINTR));
  fpClose(Fd);
  ColoursOfFile := ColoursOfEntry(B, Len);
end;

{ The colours the terminal's description counts, found as the terminal
  library finds it: in $TERMINFO, ~/.terminfo, the folders $TERMINFO_DIRS
  names, then the system's, each holding a description under its first
  letter.  -1 where it counts none; -2 where there is none, or the name is
  none a file can have. }
function DescribedColours(const Term: string): longint;
var
  Folders, Folder: string;
  N, Colon: longint;
begin
  DescribedColours := -2;
  if (Term = '') or (Term = '.') or (Term = '..') or (Pos('/', Term) > 0) then exit;
  Folders := GetEnv('TERMINFO') + ':';
  if GetEnv('HOME') <> '' then Folders := Folders + GetEnv('HOME') + '/.terminfo:';
  Folders := Folders + GetEnv('TERMINFO_DIRS') + ':/etc/terminfo:/lib/terminfo:/usr/share/terminfo:';
  N := -2;
  while (N = -2) and (Folders <> '') do
  begin
    Colon := Pos(':', Folders);
    Folder := Copy(Folders, 1, Colon - 1);
    Delete(Folders, 1, Colon);
    if Folder <> '' then N := ColoursOfFile(Folder + '/' + Term[1] + '/' + Term);
  end;
  DescribedColours := N;
end;

function StartsWith(const S, Prefix: string): boolean;
begin
  StartsWith := Copy(S, 1, Length(Prefix)) = Prefix;
end;

{ Terminals that take the bright foregrounds 90-97 even where their
  description counts 8 colours. }
function TakesBrightColours(const Term: string): boolean;
begin
  TakesBrightColours := StartsWith(Term, 'xterm') or StartsWith(Term, 'linux') or
    StartsWith(Term, 'tmux') or StartsWith(Term, 'screen') or StartsWith(Term, 'rxvt') or
    StartsWith(Term, 'putty');
end;

{ xterm has taken 256 colours for decades, though its plain descriptions
  count 8; mlterm too.  Not xterm-color, which 8-colour terminals call
  themselves. }
function Takes256Colours(const Term: string): boolean;
begin
  Takes256Colours := (Term = 'xterm') or (Term = 'xterm-new') or (Term = 'xterm-16color') or
    StartsWith(Term, 'mlterm');
end;

{ As the designer decides: by the colours of the terminal's description; a
  terminal without one, or with fewer than 8, is monochrome. }
function ColourDepth: Depth;
var
  Term: string;
  N: longint;
  D: Depth;
begin
  Term := GetEnv('TERM');
  N := DescribedColours(Term);
  if N >= 256 then
    D := Colours256
  else if N >= 16 then
    D := Colours16
  else if N >= 8 then
    D := Colours8
  else
    D := Mono;
  if (D <> Mono) and Takes256Colours(Term) then
    D := Colours256
  else if (D = Colours8) and TakesBrightColours(Term) then
    D := Colours16;
  ColourDepth := D;
end;

{ --- signals ------------------------------------------------------------ }

procedure Install(Sig: longint; Handler: SigActionHandler; Flags: cardinal;
  HoldContinue: boolean);
var
  Action: SigActionRec;
begin
  FillChar(Action, SizeOf(Action), 0);
  Action.sa_handler := Handler;
  Action.sa_flags := Flags;
  { HoldContinue holds a continue back while a stop is handled: the handler
    sees it come, and the stop does not follow it. }
  fpSigEmptySet(Action.sa_mask);
  if HoldContinue then fpSigAddSet(Action.sa_mask, SIGCONT);
  fpSigAction(Sig, @Action, nil);
end;

{ Installed with SA_RESETHAND: raised again, the signal ends the program
  once the handler returns, as it would have without it. }
{ The handlers write straight to the terminal: what the buffer holds may be
  half a sequence, and is dropped. }
procedure PutTerminalBack;
var
  Bytes: string;
begin
  OutLen := 0;
  if OtherJobHasTerminal then exit;
  Bytes := RestoreBytes;
  WriteAll(@Bytes[1], Length(Bytes));
  if HaveTty then TCSetAttr(0, TCSADRAIN, SavedModes);
end;

procedure OnEndingSignal(Sig: longint; Info: PSigInfo; Context: PSigContext); cdecl;
begin
  if not Restored then PutTerminalBack;
  Restored := true;
  fpKill(fpGetPid, Sig);
end;

{ Whether a continue waits, held back.  The run-time library's
  FpSigPending hands the kernel no set size, the call fails and leaves the
  set as the stack had it; the kernel's set is 64 bits, the library's
  larger, so it is cleared first.  A failed call counts as none waiting:
  the stop then goes ahead, as it would without the handler. }
function ContinuePending: boolean;
const
  KernelSetBytes = 8;
var
  Pending: sigset_t;
begin
  fpSigEmptySet(Pending);
  ContinuePending := (do_syscall(syscall_nr_rt_sigpending, TSysParam(@Pending),
    KernelSetBytes) = 0) and (fpSigIsMember(Pending, SIGCONT) <> 0);
end;

{ Stops the program as the signal's default would, unless a continue has
  come since the signal did (the system drops a stop a continue follows).
  Runs in the stop's handler, where the signal and SIGCONT are held back. }
procedure StopBySignal(Sig: longint);
var
  Default, Old: SigActionRec;
  Only: sigset_t;
begin
  FillChar(Default, SizeOf(Default), 0);
  Default.sa_handler := SigActionHandler(SIG_DFL);
  fpSigEmptySet(Default.sa_mask);
  fpSigAction(Sig, @Default, @Old);
  if not ContinuePending then
  begin
    fpKill(fpGetPid, Sig);
    fpSigEmptySet(Only);
    fpSigAddSet(Only, Sig);
    fpSigProcMask(SIG_UNBLOCK, @Only, nil);  { stopped here until continued }
    fpSigProcMask(SIG_BLOCK, @Only, nil);
  end;
  fpSigAction(Sig, @Old, nil);
end;

{ Stopped from outside (or, in the background, by touching the terminal):
  the shell gets its terminal as it gave it; the next update takes it again
  and paints the whole picture, once the program is the foreground. }
procedure OnStop(Sig: longint; Info: PSigInfo; Context: PSigContext); cdecl;
begin
  if not Restored then PutTerminalBack;
  Continued := true;
  StopBySignal(Sig);
end;

procedure OnWake(Sig: longint; Info: PSigInfo; Context: PSigContext); cdecl;
begin
  if Sig = SIGWINCH then Resized := true;
  if Sig = SIGCONT then Continued := true;
  if Sig = SIGINT then BreakSeen := true;
end;

procedure InstallSignals;
const
  SigBadCall = 31;  { SIGSYS, which the run-time library does not name }
  { Every signal whose default ends the program, but SIGINT (a break) and
    the faults the run-time library turns into run-time errors (SIGSEGV,
    SIGBUS, SIGFPE, SIGILL), whose end gives the terminal back too. }
  Ending: array[0..16] of longint = (
    SIGHUP, SIGQUIT, SIGTRAP, SIGABRT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
    SIGSTKFLT, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SigBadCall);
  { The real-time signals, numbered as the kernel does. }
  FirstRealTime = 32;
  LastRealTime = 64;
var
  I: longint;
begin
  for I := Low(Ending) to High(Ending) do
    Install(Ending[I], SigActionHandler(@OnEndingSignal), SA_RESETHAND, false);
  for I := FirstRealTime to LastRealTime do
    Install(I, SigActionHandler(@OnEndingSignal), SA_RESETHAND, false);
  { Without SA_RESTART, so that they cut a wait for a key short. }
  Install(SIGTSTP, SigActionHandler(@OnStop), 0, true);
  Install(SIGTTIN, SigActionHandler(@OnStop), 0, true);
  Install(SIGTTOU, SigActionHandler(@OnStop), 0, true);
  Install(SIGWINCH, SigActionHandler(@OnWake), 0, false);
  Install(SIGCONT, SigActionHandler(@OnWake), 0, false);
  Install(SIGINT, SigActionHandler(@OnWake), 0, false);
end;

function InBackground: boolean;
begin
  InBackground := Background;
end;

function TakeBreakRequest: boolean;
begin
  TakeBreakRequest := BreakSeen;
  BreakSeen := false;
end;

{ --- painting ----------------------------------------------------------- }

function attr(Fore, Back: byte): byte;
begin
  attr := ((Back shl 4) or Fore) and 255;
end;

procedure FastWrite(Col, Row, Attribute: byte; Text: string);
var
  K, Place: longint;
begin
  Place := (longint(Row) - 1) * 80 + (longint(Col) - 1);
  for K := 1 to Length(Text) do
  begin
    if (Place >= 0) and (Place < CellCount) then
    begin
      Cells[Place].Ch := Text[K];
      Cells[Place].At := Attribute;
    end;
    Inc(Place);
  end;
end;

procedure WriteAT(Col, Row, Fore, Back: byte; Text: string);
begin
  FastWrite(Col, Row, attr(Fore, Back), Copy(Text, 1, 80));
end;

function Cp437Of(CodePoint: longint): integer;
var
  I: integer;
begin
  Cp437Of := -1;
  if (CodePoint >= 32) and (CodePoint < 127) then
    Cp437Of := CodePoint
  else
    for I := 255 downto 1 do
      if Cp437[I] = CodePoint then Cp437Of := I;
end;

function CellAt(Col, Row: byte): longint;
begin
  CellAt := (longint(Row) - 1) * 80 + (longint(Col) - 1);
end;

function CellChar(Col, Row: byte): char;
var
  Place: longint;
begin
  Place := CellAt(Col, Row);
  if (Place >= 0) and (Place < CellCount) then CellChar := Cells[Place].Ch else CellChar := ' ';
end;

function CellAttr(Col, Row: byte): byte;
var
  Place: longint;
begin
  Place := CellAt(Col, Row);
  if (Place >= 0) and (Place < CellCount) then CellAttr := Cells[Place].At else CellAttr := 7;
end;

procedure PlaceCursor(Col, Row: byte);
var
  Place: longint;
begin
  Place := CellAt(Col, Row);
  CursorWanted := (Col >= 1) and (Col <= 80) and (Place >= 0) and (Place < CellCount);
  if CursorWanted then CursorCell := Place;
end;

procedure HideCursor;
begin
  CursorWanted := false;
end;

procedure Beep;
begin
  Emit(#7);
end;

{ The ANSI number of the foreground shown without bright colours: the
  colour, made bold where bright; a bright colour over its own dark form
  takes the colour farthest from that background instead. }
function EightColourForeground(Fore, Back: byte): byte;
begin
  if (Fore < 8) or ((Fore and 7) <> Back) then
    EightColourForeground := AnsiOrder[Fore and 7]
  else if Back = 7 then
    EightColourForeground := AnsiOrder[0]
  else
    EightColourForeground := AnsiOrder[7];
end;

function Rendition(A: byte): string;
var
  Fore, Back: byte;
  S: string;
  Reverse: boolean;
begin
  Fore := A and 15;
  Back := (A shr 4) and 7;
  { Monochrome: a coloured background is a bar, shown reversed, but light
    gray under bright text; colour 1 on black underlines. }
  Reverse := (Colours = Mono) and (Back <> 0) and not ((Back = 7) and (Fore >= 8));
  S := Esc + '[0';
  if (Colours in [Colours8, Mono]) and (Fore >= 8) then S := S + ';1';
  if (Colours = Mono) and not Reverse and ((Fore and 7) = 1) then S := S + ';4';
  if A >= 128 then S := S + ';5';
  if Reverse then S := S + ';7';
  case Colours of
    Colours256:
      S := S + ';38;5;' + Decimal(Vga256[Fore]) + ';48;5;' + Decimal(Vga256[Back]);
    Colours16:
      if Fore >= 8 then
        S := S + ';' + Decimal(90 + AnsiOrder[Fore - 8]) + ';' + Decimal(40 + AnsiOrder[Back])
      else
        S := S + ';' + Decimal(30 + AnsiOrder[Fore]) + ';' + Decimal(40 + AnsiOrder[Back]);
    Colours8:
      S := S + ';' + Decimal(30 + EightColourForeground(Fore, Back)) + ';' +
        Decimal(40 + AnsiOrder[Back]);
    Mono: ;
  end;
  Rendition := S + 'm';
end;

function Visible(Place: longint): boolean;
begin
  Visible := (Place mod 80 < TermCols) and (Place div 80 < TermRows);
end;

procedure MoveTo(Place: longint);
begin
  if PenCell <> Place then
    Emit(Esc + '[' + Decimal(Place div 80 + 1) + ';' + Decimal(Place mod 80 + 1) + 'H');
  PenCell := Place;
end;

procedure SendCell(Place: longint);
begin
  MoveTo(Place);
  if PenAttr <> Cells[Place].At then
  begin
    Emit(Rendition(Cells[Place].At));
    PenAttr := Cells[Place].At;
  end;
  Emit(Glyph[Ord(Cells[Place].Ch)]);
  Shown[Place] := Cells[Place];
  ShownValid[Place] := true;
  { With wrapping off the cursor stays on the last column. }
  if (Place mod 80 = 79) or (Place mod 80 + 1 >= TermCols) then
    PenCell := -1
  else
    PenCell := Place + 1;
end;

procedure UpdateScreen;
var
  Place: longint;
begin
  { After a stop, or in the background (the shell's fg sends no continue
    to a job that runs there), the terminal is taken again whole once this
    program is its foreground. }
  if Continued or Background then
  begin
    Continued := false;
    Background := OtherJobHasTerminal;
    if Background then exit;
    if RawMode then
    begin
      EnterRawMode;
      ForgetShownPicture;
    end;
  end;
  if not RawMode then EnterRawMode;
  if Resized then
  begin
    Resized := false;
    ReadTerminalSize;
    ForgetShownPicture;
  end;
  for Place := 0 to CellCount - 1 do
    if Visible(Place) then
      if not ShownValid[Place] or (Shown[Place].Ch <> Cells[Place].Ch) or
         (Shown[Place].At <> Cells[Place].At) then
        SendCell(Place);
  if CursorWanted and Visible(CursorCell) then
  begin
    MoveTo(CursorCell);
    if CursorShown <> 1 then Emit(Esc + '[?25h');
    CursorShown := 1;
  end
  else
  begin
    if CursorShown <> 0 then Emit(Esc + '[?25l');
    CursorShown := 0;
  end;
  Flush;
end;

procedure EndProgram(Code: byte; Message: string);
begin
  UpdateScreen;
  RestoreTerminal;
  if Message <> '' then
  begin
    Emit(Message + #13#10);
    Flush;
  end;
  Halt(Code);
end;

procedure StartScreen;
var
  I: integer;
begin
  for I := 0 to 255 do Glyph[I] := Utf8(Cp437[I]);
  for I := 0 to CellCount - 1 do
  begin
    Cells[I].Ch := ' ';
    Cells[I].At := 7;
  end;
  Colours := ColourDepth;
  HaveTty := IsATTY(0) = 1;
  if HaveTty then HaveTty := TCGetAttr(0, SavedModes) = 0;
  Restored := false;
  RawMode := false;
  Background := false;
  InstallSignals;
  ReadTerminalSize;
  ForgetShownPicture;
  Flush;
end;

{ Runs before the units' own ends, crt's among them. }
procedure EndScreen;
begin
  ExitProc := SavedExitProc;
  if not Restored then UpdateScreen;
  RestoreTerminal;
end;

begin
  StartScreen;
  SavedExitProc := ExitProc;
  ExitProc := @EndScreen;
end.
