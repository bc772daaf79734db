# SPDX-License-Identifier: MIT
"""screenform: the runtime of the Python forms screen-designer writes.

A generated module (ORDER.py) holds its form as tables and calls paint and
run here; a program of one's own calls ORDER.run(window) on a curses window
and gets back how the form ended ("F10" or "Esc") and the values.

The form behaves exactly as the Pascal units' (pascal/iokit.pas) and as
screen-designer try: the same places and refusals, keys, links, colours
and values. Texts are str, shown as the code page 437 glyphs they stand
for.
"""
import collections
import curses
import dataclasses
import math
import os
import select
import signal
import sys

BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY = range(8)
DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN = range(8, 12)
LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE = range(12, 16)

TEXT, REAL, INTEGER, BYTE, WORD, LONGINT = range(6)
MEMBERS = "sribwl"

Form = collections.namedtuple(
    "Form", "screen_colour text_colour rows strings fields")

CELLS = 2000
FIELD_ATTR = 0x70  # black on light gray
ACTIVE_FIELD_ATTR = 0x30  # black on cyan
ESCAPE_WAIT_MS = 50

# The keys as the Pascal keyboard unit gives them: a character as its code
# page 437 code, an extended key as 256 plus its PC scan code.
BACKSPACE, TAB, ENTER, ESC = 8, 9, 13, 27
SHIFT_TAB, F10, HOME, UP = 256 + 15, 256 + 68, 256 + 71, 256 + 72
LEFT, RIGHT, END, DOWN, DEL = 256 + 75, 256 + 77, 256 + 79, 256 + 80, 256 + 83
IGNORED, INPUT_ENDED = 256 + 255, 0xFFFF

# Code page 437 as Unicode; 0 shows as a blank, 1-31 and 127 as the
# pictures the PC display shows for them.
CP437 = (
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
)
GLYPHS = tuple(chr(cp) for cp in CP437)
CODES = {chr(cp): code for code, cp in enumerate(CP437) if code > 0}
CODES[" "] = 32
CODES["\x00"] = 0

# The 256-colour entries nearest to the VGA colours; ANSI numbers the
# colours red first, VGA blue first.
VGA256 = (16, 19, 34, 37, 124, 127, 130, 248,
          240, 63, 83, 87, 203, 207, 227, 231)
ANSI_ORDER = (0, 4, 2, 6, 1, 5, 3, 7)
COLOURS_256, COLOURS_16, COLOURS_8, MONO = range(4)


def codes_of(text):
    """The code page 437 codes of a text; a character it lacks as '?'."""
    return [CODES.get(c, 63) for c in text]


def text_of(codes):
    return "".join(GLYPHS[c] for c in codes)


# --- pictures ---------------------------------------------------------------

@dataclasses.dataclass
class Place:
    """A field as the form fills it: picture and text as code page 437."""

    kind: int
    column: int
    row: int
    picture: list
    text: list = None
    original: list = None

    def is_digit_place(self, p):
        return 1 <= p <= len(self.picture) and self.picture[p - 1] in (57, 35)

    def is_place(self, p):
        return 1 <= p <= len(self.picture) and (
            self.picture[p - 1] == 88 or self.is_digit_place(p))

    def next_place(self, p):
        for q in range(p + 1, len(self.picture) + 1):
            if self.is_place(q):
                return q
        return 0

    def first_place(self):
        return self.next_place(0)

    def previous_place(self, p):
        p = min(p, len(self.picture) + 1)
        for q in range(p - 1, 0, -1):
            if self.is_place(q):
                return q
        return 0

    def end_place(self):
        last = 0
        for q in range(1, len(self.picture) + 1):
            if self.is_place(q) and self.text[q - 1] != 32:
                last = q
        return self.first_place() if last == 0 else self.next_place(last)

    def point_place(self):
        return self.picture.index(46) + 1 if 46 in self.picture else 0

    def takes(self, p, ch):
        if not self.is_place(p):
            return False
        if self.picture[p - 1] == 88:
            return ch >= 32
        return (48 <= ch <= 57 or (ch in (43, 45) and p == 1)
                or (ch == 46 and self.kind == REAL
                    and self.point_place() == 0))

    def align_at_point(self, place):
        point = self.point_place()
        if point == 0:
            return place
        typed = [self.text[q - 1] for q in range(1, point)
                 if self.is_place(q) and self.text[q - 1] != 32]
        for q in range(point - 1, 0, -1):
            if self.is_place(q):
                self.text[q - 1] = typed.pop() if typed else 32
        return self.next_place(point) or place

    def same_run(self, a, b):
        return (self.is_place(a) and self.is_place(b)
                and self.is_digit_place(a) == self.is_digit_place(b))

    def remove_place(self, p):
        if not self.is_place(p) or p > len(self.text):
            return
        while self.same_run(p, p + 1) and p + 1 <= len(self.text):
            self.text[p - 1] = self.text[p]
            p += 1
        self.text[p - 1] = 32

    def filled(self, code):
        self.text = [code if self.is_place(q) else c
                     for q, c in enumerate(self.picture, 1)]

    def place_count(self, first, last):
        return sum(1 for q in range(first, last + 1) if self.is_place(q))

    def put_right(self, digits, first, last):
        k = len(digits)
        for q in range(last, first - 1, -1):
            if self.is_place(q):
                k -= 1
                self.text[q - 1] = ord(digits[k]) if k >= 0 else 32

    def show_text(self, value):
        codes = codes_of(value)
        self.text = [(codes[q - 1] if q <= len(codes) else 32)
                     if self.is_place(q) else c
                     for q, c in enumerate(self.picture, 1)]

    def show_whole(self, value):
        self.filled(32)
        if value == 0:
            return
        digits = str(value)
        if len(digits) > self.place_count(1, len(self.picture)):
            self.filled(42)
        else:
            self.put_right(digits, 1, len(self.picture))

    def show_real(self, value):
        self.filled(32)
        point = self.point_place()
        if value == 0:
            return
        if point == 0:
            digits = fitting_real(
                value, self.place_count(1, len(self.picture)))
            if not digits:
                self.filled(42)
            else:
                self.put_right(digits, 1, len(self.picture))
            return
        decimals = self.place_count(point + 1, len(self.picture))
        whole, _, fraction = ("%.*f" % (decimals, value)).partition(".")
        if len(whole) > self.place_count(1, point - 1):
            self.filled(42)
            return
        self.put_right(whole, 1, point - 1)
        k = 0
        for q in range(point + 1, len(self.picture) + 1):
            if self.is_place(q) and k < len(fraction):
                self.text[q - 1] = ord(fraction[k])
                k += 1

    def typed_number(self, with_point):
        point = self.point_place()
        s = ""
        for q in range(1, len(self.text) + 1):
            if self.is_place(q):
                if self.text[q - 1] != 32:
                    s += chr(self.text[q - 1])
            elif with_point and q == point:
                s += "."
        return s

    def whole_value(self):
        """The whole number the text stands for; None outside the range."""
        s = self.typed_number(False)
        n = 0
        if s:
            first = 1 if s[0] in "+-" else 0
            if first >= len(s):
                return None
            for c in s[first:]:
                if not "0" <= c <= "9":
                    return None
                n = n * 10 + ord(c) - 48
                if n > 10000000000:
                    return None
            if s[0] == "-":
                n = -n
        low, high = {BYTE: (0, 255), WORD: (0, 65535),
                     INTEGER: (-32768, 32767)}.get(
                         self.kind, (-2147483648, 2147483647))
        return n if low <= n <= high else None

    def real_value(self):
        s = self.typed_number(True)
        points = digits = 0
        for q, c in enumerate(s):
            if "0" <= c <= "9":
                digits += 1
            elif c == ".":
                points += 1
            elif not (c in "+-" and q == 0):
                return None
        if points > 1:
            return None
        if digits == 0:
            # Nothing typed: an empty field, or only the picture's point.
            return 0.0 if s in ("", ".") else None
        if s[-1] == ".":
            s += "0"
        q = s.find(".")
        if q >= 0 and (q == 0 or not "0" <= s[q - 1] <= "9"):
            s = s[:q] + "0" + s[q:]
        return float(s)


def fitting_real(value, room):
    """The shortest text of value with at most room characters, or ""."""
    for decimals in range(15, -1, -1):
        s = "%.*f" % (decimals, value)
        if "." in s:
            s = s.rstrip("0").rstrip(".")
        if len(s) <= room:
            return s
    return ""


def real_text(value):
    """A real as the shortest text that reads back as it, as try prints it:
    fixed or with an exponent, whichever is shorter."""
    sign = "-" if math.copysign(1.0, value) < 0 else ""
    v = abs(value)
    for precision in range(1, 18):
        e = "%.*e" % (precision - 1, v)
        if float(e) == v:
            break
    mantissa, _, exponent_text = e.partition("e")
    digits = mantissa.replace(".", "").rstrip("0") or "0"
    exponent = int(exponent_text)
    n = len(digits)
    scientific = sign + digits[0] + ("." + digits[1:] if n > 1 else "")
    scientific += "e%s%02d" % ("-" if exponent < 0 else "+", abs(exponent))
    if exponent >= n - 1:
        fixed = digits + "0" * (exponent - (n - 1))
    elif exponent >= 0:
        fixed = digits[:exponent + 1] + "." + digits[exponent + 1:]
    else:
        fixed = "0." + "0" * (-exponent - 1) + digits
    fixed = sign + fixed
    out = scientific if len(scientific) < len(fixed) else fixed
    out = out.replace("e", "E")
    if "." not in out and "E" not in out:
        out += ".0"
    return out


# --- the screen -------------------------------------------------------------

class Screen:
    """The cells the form painted and how the terminal shows them."""

    def __init__(self, window):
        self.window = window
        self.cells = [(32, 7)] * CELLS
        self.cursor = -1
        self.pushed = []
        self.pairs = {}
        self.depth = MONO
        if curses.has_colors():
            curses.start_color()
            if curses.COLORS >= 256:
                self.depth = COLOURS_256
            elif curses.COLORS >= 16:
                self.depth = COLOURS_16
            elif curses.COLORS >= 8:
                self.depth = COLOURS_8
        curses.raw()
        curses.noecho()
        curses.nonl()
        window.keypad(False)
        try:
            catch_ending_signals()
        except ValueError:
            pass  # not the main thread, where only signals can be caught

    def pair(self, fore, back):
        if (fore, back) not in self.pairs:
            number = len(self.pairs) + 1
            if number >= curses.COLOR_PAIRS:
                return 0
            curses.init_pair(number, fore, back)
            self.pairs[fore, back] = number
        return curses.color_pair(self.pairs[fore, back])

    def rendition(self, a):
        """A cell's attribute as the terminal shows it, as the designer
        shows it on a terminal of that many colours."""
        fore, back = a & 15, (a >> 4) & 7
        # Monochrome: a coloured background is a bar, shown reversed, but
        # light gray under bright text; colour 1 on black underlines.
        reverse = (self.depth == MONO and back != 0
                   and not (back == 7 and fore >= 8))
        attrs = 0
        if self.depth in (COLOURS_8, MONO) and fore >= 8:
            attrs |= curses.A_BOLD
        if self.depth == MONO and not reverse and fore & 7 == 1:
            attrs |= curses.A_UNDERLINE
        if a >= 128:
            attrs |= curses.A_BLINK
        if reverse:
            attrs |= curses.A_REVERSE
        if self.depth == COLOURS_256:
            attrs |= self.pair(VGA256[fore], VGA256[back])
        elif self.depth == COLOURS_16:
            f = 8 + ANSI_ORDER[fore - 8] if fore >= 8 else ANSI_ORDER[fore]
            attrs |= self.pair(f, ANSI_ORDER[back])
        elif self.depth == COLOURS_8:
            # A bright colour over its own dark form takes the colour
            # farthest from that background instead.
            if fore < 8 or fore & 7 != back:
                f = ANSI_ORDER[fore & 7]
            else:
                f = ANSI_ORDER[0] if back == 7 else ANSI_ORDER[7]
            attrs |= self.pair(f, ANSI_ORDER[back])
        return attrs

    def show(self):
        """Brings the terminal up to date: the cells it can show, and the
        cursor."""
        lines, cols = self.window.getmaxyx()
        for k, (ch, a) in enumerate(self.cells):
            row, col = divmod(k, 80)
            if row >= lines or col >= cols:
                continue
            glyph = GLYPHS[ch]
            try:
                self.window.addstr(row, col, glyph, self.rendition(a))
            except curses.error:
                pass  # the bottom right corner, written all the same
        cursor = self.cursor
        shown = 0 <= cursor and cursor // 80 < lines and cursor % 80 < cols
        try:
            curses.curs_set(1 if shown else 0)
        except curses.error:
            pass  # a terminal that cannot hide its cursor
        if shown:
            self.window.move(cursor // 80, cursor % 80)
        self.window.refresh()

    def read_byte(self, ms):
        """The next byte: waiting at most ms (-1: for ever); -1 for none in
        time, -2 when the input has ended."""
        if self.pushed:
            return self.pushed.pop()
        while True:
            self.window.timeout(ms)
            c = self.window.getch()
            if c == curses.KEY_RESIZE:
                self.window.clearok(True)
                self.show()
                continue
            if c >= 0:
                return c & 0xFF
            if ms >= 0:
                return -1
            if not input_ended(self):
                continue
            return -2

    def sequence_key(self, introducer):
        """A sequence after ESC [ or ESC O: its key; one with modifiers
        (Ctrl, Alt, Shift) is none the form takes."""
        params, text = [], ""
        for _ in range(33):
            c = self.read_byte(ESCAPE_WAIT_MS)
            if c < 0:
                return IGNORED
            if introducer == "O":
                return LETTER_KEYS.get(chr(c), IGNORED)
            if 0x30 <= c <= 0x3F:
                text += chr(c)
            elif 0x40 <= c <= 0x7E:
                break
            elif not 0x20 <= c <= 0x2F:
                return IGNORED
        else:
            return IGNORED
        for piece in text.split(";"):
            params.append(int(piece) if piece.isdigit() else 0)
        if len(params) >= 2 and params[1] > 1:
            return IGNORED
        if c == 0x7E:
            any_digit = any(ch.isdigit() for ch in text)
            return TILDE_KEYS.get(params[0], IGNORED) if any_digit else IGNORED
        return LETTER_KEYS.get(chr(c), IGNORED)

    def utf8_key(self, first):
        if first & 0xE0 == 0xC0:
            n = 2
        elif first & 0xF0 == 0xE0:
            n = 3
        elif first & 0xF8 == 0xF0:
            n = 4
        else:
            return IGNORED
        data = bytes([first])
        for _ in range(n - 1):
            c = self.read_byte(ESCAPE_WAIT_MS)
            if c < 0:
                return IGNORED
            if c & 0xC0 != 0x80:
                self.pushed.append(c)
                return IGNORED
            data += bytes([c])
        code = CODES.get(data.decode("utf-8", "replace"), 0)
        return code if code > 0 else IGNORED

    def read_key(self):
        """One key as the Pascal keyboard unit gives it."""
        b = self.read_byte(-1)
        if b == -2:
            return INPUT_ENDED
        if b == 27:
            c = self.read_byte(ESCAPE_WAIT_MS)
            if c < 0:
                return ESC
            if c in (0x5B, 0x4F):
                return self.sequence_key(chr(c))
            if c == 27:
                # Esc before a sequence: that key with Alt, which the form
                # does not take.
                d = self.read_byte(ESCAPE_WAIT_MS)
                if d in (0x5B, 0x4F):
                    self.sequence_key(chr(d))
                elif d >= 0:
                    self.pushed.append(d)
                return IGNORED
            if 0x20 <= c < 0x7F:
                return IGNORED  # Alt and a key
            self.pushed.append(c)
            return ESC
        if b == 3:
            end_by_break()
        if b == 127:
            return BACKSPACE
        if b == 10:
            return ENTER
        if b == 0:
            return IGNORED
        if b >= 0x80:
            return self.utf8_key(b)
        return b


LETTER_KEYS = {"A": UP, "B": DOWN, "C": RIGHT, "D": LEFT, "H": HOME,
               "F": END, "Z": SHIFT_TAB}
TILDE_KEYS = {1: HOME, 7: HOME, 3: DEL, 4: END, 8: END, 21: F10}


def input_ended(screen):
    """Whether the terminal's input is over, after a wait that gave no key
    (a signal also cuts a wait short)."""
    try:
        ready, _, _ = select.select([0], [], [], 0)
        if not ready:
            return False
        data = os.read(0, 1)
    except OSError:
        return True
    if not data:
        return True
    screen.pushed.append(data[0])
    return False


def end_by_break(*_):
    """Ctrl-C and SIGINT: the terminal given back, ^C, exit status 255."""
    give_back()
    os.write(1, b"^C\n")  # the terminal, while the form has it
    os._exit(255)


def give_back():
    if not curses.isendwin():
        curses.endwin()


def on_ending_signal(number, _frame):
    give_back()
    signal.signal(number, signal.SIG_DFL)
    os.kill(os.getpid(), number)


def catch_ending_signals():
    """Every signal that ends a program gives the terminal back first."""
    names = ("SIGHUP", "SIGQUIT", "SIGTERM", "SIGALRM", "SIGUSR1",
             "SIGUSR2", "SIGPIPE", "SIGPOLL", "SIGPROF", "SIGVTALRM",
             "SIGXCPU", "SIGXFSZ", "SIGABRT", "SIGTRAP", "SIGSYS")
    for name in names:
        if hasattr(signal, name):
            signal.signal(getattr(signal, name), on_ending_signal)
    for number in range(signal.SIGRTMIN, signal.SIGRTMAX + 1):
        signal.signal(number, on_ending_signal)
    signal.signal(signal.SIGINT, end_by_break)


# --- the form ---------------------------------------------------------------

def show_value(place, kind, value):
    if kind == TEXT:
        place.show_text(value)
    elif kind == REAL:
        place.show_real(value)
    else:
        place.show_whole(value)


def bind(form, values):
    places = []
    for k, (kind, column, row, picture) in enumerate(form.fields, 1):
        place = Place(kind, column, row, codes_of(picture))
        show_value(place, kind, getattr(values, "field%d" % k))
        places.append(place)
    return places


def store(place, values, k):
    """Stores the field's text in its value; False, with nothing stored,
    when the text is no number of the field's type."""
    if place.kind == TEXT:
        typed = any(place.is_place(q) and place.text[q - 1] != 32
                    for q in range(1, len(place.text) + 1))
        value = text_of(place.text).rstrip(" ") if typed else ""
    elif place.kind == REAL:
        value = place.real_value()
    else:
        value = place.whole_value()
    if value is None:
        return False
    setattr(values, "field%d" % k, value)
    return True


def paint_cells(screen, form, places):
    attr = (form.screen_colour << 4 | form.text_colour) & 255
    for y, row in enumerate(form.rows):
        for x, code in enumerate(codes_of(row)):
            if y * 80 + x < CELLS:
                screen.cells[y * 80 + x] = (code, attr)
    for column, row, colour, blink, text in form.strings:
        fore = colour | (128 if blink else 0)
        start = (row - 1) * 80 + column - 1
        for k, code in enumerate(codes_of(text)[:80]):
            if 0 <= start + k < CELLS:
                screen.cells[start + k] = (
                    code, (form.screen_colour << 4 | fore) & 255)
    for place in places:
        paint_field(screen, place, FIELD_ATTR)


def paint_field(screen, place, attr):
    for p, code in enumerate(place.text, 1):
        cell = (place.row - 1) * 80 + place.column - 1 + p - 1
        if 0 <= cell < CELLS:
            screen.cells[cell] = (code, attr)


def paint(window, form, values):
    """Paints the screen's rows, coloured strings and fields with their
    values."""
    screen = Screen(window)
    paint_cells(screen, form, bind(form, values))
    screen.show()


class Run:
    """The form being filled: the field, the cursor's place, the end."""

    def __init__(self, form, places, values):
        self.form, self.places, self.values = form, places, values
        self.current = self.place = 0
        self.at_end = False
        self.ended = None
        self.beep = False

    def editable(self, k):
        return (1 <= k <= len(self.places)
                and self.places[k - 1].first_place() > 0)

    def link(self, k, after):
        """Links run in reading order, round from the last field to the
        first, past fields that cannot be filled, at most once round. With
        one field its only link line names it as the field after it and
        field 0, which does not exist, as the one before."""
        n = len(self.places)

        def step(j):
            return (1 if j == n else j + 1) if after else (
                n if j == 1 else j - 1)
        target = step(k) if n > 1 else (1 if after else 0)
        steps = 0
        while 1 <= target <= n and not self.editable(target) and steps < n:
            target = step(target)
            steps += 1
        return target if self.editable(target) else 0

    def enter(self, k):
        self.current = k
        place = self.places[k - 1]
        place.original = list(place.text)
        self.place = place.first_place()
        self.at_end = False

    def follow(self, after):
        target = self.link(self.current, after)
        if target == 0:
            return
        if not store(self.places[self.current - 1], self.values,
                     self.current):
            self.beep = True
            return
        self.enter(target)

    def type_character(self, f, ch):
        if f.kind == REAL and ch == 46 and f.point_place() > 0:
            self.at_end = False
            self.place = f.align_at_point(self.place)
        elif not self.at_end and f.takes(self.place, ch):
            f.text[self.place - 1] = ch
            following = f.next_place(self.place)
            if following > 0:
                self.place = following
            else:
                self.at_end = True
        else:
            self.beep = True

    def step(self, key):
        if self.current == 0:
            self.ended = {F10: "F10", ESC: "Esc",
                          INPUT_ENDED: "input-ended"}.get(key)
            return
        f = self.places[self.current - 1]
        if 32 <= key <= 255:
            self.type_character(f, key)
        elif key == BACKSPACE:
            if self.at_end:
                self.at_end = False
                f.remove_place(self.place)
            elif f.previous_place(self.place) > 0:
                self.place = f.previous_place(self.place)
                f.remove_place(self.place)
        elif key == DEL:
            if not self.at_end:
                f.remove_place(self.place)
        elif key == LEFT:
            if self.at_end:
                self.at_end = False
            elif f.previous_place(self.place) > 0:
                self.place = f.previous_place(self.place)
            else:
                self.follow(False)
        elif key == RIGHT:
            if not self.at_end and f.next_place(self.place) > 0:
                self.place = f.next_place(self.place)
            else:
                self.follow(True)
        elif key == HOME:
            self.at_end = False
            self.place = f.first_place()
        elif key == END:
            end = f.end_place()
            if end > 0:
                self.at_end = False
                self.place = end
            else:
                self.at_end = True
                while f.next_place(self.place) > 0:
                    self.place = f.next_place(self.place)
        elif key in (UP, SHIFT_TAB):
            self.follow(False)
        elif key in (DOWN, TAB, ENTER):
            self.follow(True)
        elif key == F10:
            if store(f, self.values, self.current):
                self.ended = "F10"
            else:
                self.beep = True
        elif key in (ESC, INPUT_ENDED):
            f.text = list(f.original)
            self.ended = "Esc" if key == ESC else "input-ended"


def run(window, form, values):
    """Paints, then lets the user fill the form from field 1; gives how it
    ended: "F10", "Esc", or "input-ended" when the terminal's input ended
    (as Esc). Ctrl-C gives the terminal back and ends the program with
    255."""
    screen = Screen(window)
    places = bind(form, values)
    paint_cells(screen, form, places)
    state = Run(form, places, values)
    for k in range(1, len(places) + 1):
        if state.editable(k):
            state.enter(k)
            break
    while state.ended is None:
        left = state.current
        screen.cursor = -1
        if state.current > 0:
            f = places[state.current - 1]
            paint_field(screen, f, ACTIVE_FIELD_ATTR)
            cursor = (f.row - 1) * 80 + f.column - 1 + state.place - 1
            screen.cursor = cursor if 0 <= cursor < CELLS else -1
        screen.show()
        state.beep = False
        state.step(screen.read_key())
        if state.beep:
            curses.beep()
        # The field left goes back to the fields' colour.
        if left > 0 and left != state.current:
            paint_field(screen, places[left - 1], FIELD_ATTR)
    if state.current > 0:
        paint_field(screen, places[state.current - 1], FIELD_ATTR)
    screen.cursor = -1
    screen.show()
    return state.ended


# --- running a form on its own ---------------------------------------------

def json_text(value):
    out = '"'
    for code in codes_of(value):
        if code in (34, 92):
            out += "\\" + chr(code)
        elif 32 <= code <= 126:
            out += chr(code)
        else:
            out += GLYPHS[code]
    return out + '"'


def values_json(form, end, values):
    """How the form ended and the values, as screen-designer try --json
    prints them."""
    fields = []
    for k, (kind, _, _, _) in enumerate(form.fields, 1):
        value = getattr(values, "field%d" % k)
        if kind == TEXT:
            shown = json_text(value)
        elif kind == REAL:
            shown = real_text(value)
        else:
            shown = str(value)
        fields.append('{"field":%d,"member":"%s","value":%s}'
                      % (k, MEMBERS[kind], shown))
    return '{"end":"%s","fields":[%s]}\n' % (end, ",".join(fields))


def main(form, values):
    """Runs the form on the terminal and prints the values as JSON; the
    exit status."""
    saved = []
    # The values may go to a file or a pipe: the form is the terminal's.
    if not (os.isatty(0) and os.isatty(1)):
        try:
            tty = os.open("/dev/tty", os.O_RDWR)
        except OSError:
            sys.stderr.write("screenform: the form needs a terminal\n")
            return 2
        for fd in (0, 1):
            saved.append(os.dup(fd))
            os.dup2(tty, fd)
        os.close(tty)
    window = curses.initscr()
    try:
        end = run(window, form, values)
    finally:
        give_back()
        for fd, old in enumerate(saved):
            os.dup2(old, fd)
            os.close(old)
    try:
        sys.stdout.write(values_json(form, end, values))
        sys.stdout.flush()
    except OSError:
        return 1
    return 0
