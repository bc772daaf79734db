/* SPDX-License-Identifier: MIT */
/* screenform: the form of a generated C program on ncursesw, by the rules
   written at the top of pascal/iokit.pas (the picture's places, the keys,
   the links, the numbers kept until they are of their type and range) and
   the screen of pascal/fastkit.pas (code page 437 glyphs, the colours as
   the terminal can show them). */
#ifndef _XOPEN_SOURCE
#define _XOPEN_SOURCE 700
#endif
#ifndef _XOPEN_SOURCE_EXTENDED
/* Runs a form of fill-in fields on the terminal and prints the values it leaves as JSON. Painting
   goes into an array of code page 437 cells, which is then handed to curses; keys come in as raw
   bytes, are decoded into key codes and change the current field's text. That text goes to the
   caller's variable when the field is left forward or back or the form is ended with F10, and a
   text that does not fit the variable's type keeps the cursor where it is. Screen, terminal and
   pushed-back byte live in one static state, so one form runs at a time. The macro has to stand
   before the curses header, which declares its wide-character calls by it. */
#define _XOPEN_SOURCE_EXTENDED 1
#endif

#include "screenform.h"

#include <errno.h>
#include <locale.h>
#include <math.h>
#include <ncursesw/curses.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

/* 80 columns by 25 rows, row after row: row 2, column 1 (counted from 1) is cell 80. */
#define CELLS 2000
/* Characters of a picture, not bytes of UTF-8; the buffers sized by it add one for the closing
   zero. */
#define PICTURE_MAX 255
#define FIELD_ATTR 0x70        /* black on light gray */
#define ACTIVE_FIELD_ATTR 0x30 /* black on cyan */
/* How long to wait for the byte after an ESC before taking it for the Esc key alone, and for each
   further byte of a sequence. */
#define ESCAPE_WAIT_MS 50

/* The keys as the Pascal keyboard unit gives them: a character as its code
   page 437 code, an extended key as 256 plus its PC scan code. */
enum {
    /* Adding 256 keeps extended keys out of 32 to 255, the range step takes as typed characters:
       F10, scan code 68, is 324. */
    KEY_BACKSPACE_CODE = 8, KEY_TAB_CODE = 9, KEY_ENTER_CODE = 13, KEY_ESC_CODE = 27,
    KEY_SHIFT_TAB_CODE = 256 + 15, KEY_F10_CODE = 256 + 68, KEY_HOME_CODE = 256 + 71,
    KEY_UP_CODE = 256 + 72, KEY_LEFT_CODE = 256 + 75, KEY_RIGHT_CODE = 256 + 77,
    KEY_END_CODE = 256 + 79, KEY_DOWN_CODE = 256 + 80, KEY_DEL_CODE = 256 + 83,
    KEY_IGNORED = 256 + 255, KEY_INPUT_ENDED = 0xFFFF
};

/* Code page 437 as Unicode; 0 shows as a blank, 1-31 and 127 as the
   pictures the PC display shows for them. */
static const unsigned short cp437[256] = {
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
};

/* The 256-colour entries nearest to the VGA colours; ANSI numbers the
   colours red first, VGA blue first. */
static const short vga256[16] = {16, 19, 34, 37, 124, 127, 130, 248,
                                 240, 63, 83, 87, 203, 207, 227, 231};
/* Red and blue change places: VGA 4, red, is ANSI 1, VGA 1, blue, is ANSI 4, and green stays 2. */
static const short ansi_order[8] = {0, 4, 2, 6, 1, 5, 3, 7};

enum depth { COLOURS_256, COLOURS_16, COLOURS_8, MONO };

struct cell {
    /* attr is a PC text attribute: the low four bits the foreground, the next three the
       background, the top bit blinking. 0x1E is 14 on 1. */
    unsigned char ch, attr;
};

/* A field as the form fills it: its picture and text in code page 437. */
struct place_field {
    int kind, column, row;
    /* Places are counted from 1 to length, so place p is picture[p - 1] and text[p - 1]; 0 stands
       for no place. */
    int length;
    unsigned char picture[PICTURE_MAX + 1];
    /* Always as long as the picture: the picture's fixed characters stay in it between the filled
       places. */
    unsigned char text[PICTURE_MAX + 1];
    /* The text as it was when the cursor came into the field, for Esc to bring back. */
    unsigned char original[PICTURE_MAX + 1];
};

/* The screen: what the form painted and how the terminal shows it. The
   one state of the runtime, as curses' own is one. */
static struct {
    int started;
    SCREEN *screen;
    /* /dev/tty when standard input or output is redirected; NULL while the form uses those two
       themselves. */
    FILE *tty;
    enum depth depth;
    struct cell cells[CELLS];
    /* The curses pair for an ANSI foreground and background, 0 for one not yet set up. Curses
       keeps pair 0 for the default colours, so numbering starts at 1. */
    short pairs[16][16];
    short next_pair;
    int cursor_cell; /* -1: hidden */
    int pushed;      /* a byte read ahead; -1 for none */
} sf = {0, NULL, NULL, COLOURS_16, {{0, 0}}, {{0}}, 1, -1, -1};

/* --- code page 437 and UTF-8 -------------------------------------------- */

static int cp437_of(unsigned long code_point)
{
    int i;
    if (code_point >= 32 && code_point < 127) return (int)code_point;
    /* Outside ASCII the table is searched for the character's picture: U+00E9 gives 130. Code 0 is
       left out, so a result of 0 never comes back. */
    for (i = 255; i >= 1; --i)
        if (cp437[i] == code_point) return i;
    return -1;
}

/* Writes one to three bytes without a closing zero and returns their number. Three are enough for
   the table's 16-bit values: U+2502 becomes E2 94 82. */
static size_t put_utf8(char *out, unsigned long cp)
{
    if (cp < 0x80) {
        out[0] = (char)cp;
        return 1;
    }
    if (cp < 0x800) {
        out[0] = (char)(0xC0 | (cp >> 6));
        out[1] = (char)(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = (char)(0xE0 | (cp >> 12));
    out[1] = (char)(0x80 | ((cp >> 6) & 0x3F));
    out[2] = (char)(0x80 | (cp & 0x3F));
    return 3;
}

/* The next character of UTF-8 text as its code point; *length its bytes. */
static unsigned long get_utf8(const unsigned char *s, size_t *length)
{
    unsigned long cp;
    size_t n, k;
    if (s[0] < 0x80) n = 1, cp = s[0];
    else if ((s[0] & 0xE0) == 0xC0) n = 2, cp = s[0] & 0x1Fu;
    else if ((s[0] & 0xF0) == 0xE0) n = 3, cp = s[0] & 0x0Fu;
    else if ((s[0] & 0xF8) == 0xF0) n = 4, cp = s[0] & 0x07u;
    else {
        *length = 1;
        /* A byte that cannot begin a character is passed over alone, so a reader always gets ahead
           by at least one byte. */
        return 0xFFFD;
    }
    for (k = 1; k < n; ++k) {
        if ((s[k] & 0xC0) != 0x80) {
            *length = k;
            /* Just the bytes before the wrong one are used up, and reading goes on at that byte.
               The zero that closes a string is no continuation byte either, so a character cut off
               there does not lead past the end. */
            return 0xFFFD;
        }
        cp = cp << 6 | (s[k] & 0x3Fu);
    }
    *length = n;
    return cp;
}

/* UTF-8 text as code page 437 bytes, at most max of them; a character the
   code page lacks as '?'. */
static int to_cp437(const char *text, unsigned char *out, int max)
{
    const unsigned char *s = (const unsigned char *)text;
    int n = 0;
    while (*s && n < max) {
        size_t length;
        const unsigned long cp = get_utf8(s, &length);
        const int code = cp == ' ' ? ' ' : cp437_of(cp);
        out[n++] = (unsigned char)(code < 0 ? '?' : code);
        s += length;
    }
    /* The zero comes on top of the max characters, so out needs max + 1 bytes. */
    out[n] = 0;
    return n;
}

/* Code page 437 bytes as UTF-8 in out (of size bytes). */
static void from_cp437(const unsigned char *text, int length, char *out, size_t size)
{
    size_t n = 0;
    int k;
    /* Goes on while the longest glyph, three bytes, and the closing zero still fit, so a character
       is never split: with size 10 the last one may start at byte 6. */
    for (k = 0; k < length && n + 4 <= size; ++k) {
        const unsigned char b = text[k];
        n += put_utf8(out + n, b >= 32 && b < 127 ? b : cp437[b]);
    }
    if (size > 0) out[n < size ? n : size - 1] = 0;
}

/* --- pictures ------------------------------------------------------------ */

static int is_digit_place(const struct place_field *f, int p)
{
    return p >= 1 && p <= f->length && (f->picture[p - 1] == '9' || f->picture[p - 1] == '#');
}

static int is_place(const struct place_field *f, int p)
{
    /* 'X', '9' and '#' can be filled; whatever else a picture holds is fixed text that the cursor
       skips. */
    return p >= 1 && p <= f->length && (f->picture[p - 1] == 'X' || is_digit_place(f, p));
}

static int next_place(const struct place_field *f, int p)
{
    int q;
    /* In the picture 99/99 the place after 2 is 4, since 3 is the slash; after 5 there is none,
       and 0 comes back. */
    for (q = p + 1; q <= f->length; ++q)
        if (is_place(f, q)) return q;
    return 0;
}

static int first_place(const struct place_field *f)
{
    return next_place(f, 0);
}

static int previous_place(const struct place_field *f, int p)
{
    int q;
    if (p > f->length + 1) p = f->length + 1;
    for (q = p - 1; q >= 1; --q)
        if (is_place(f, q)) return q;
    return 0;
}

static int end_place(const struct place_field *f)
{
    int q, last = 0;
    for (q = 1; q <= f->length; ++q)
        if (is_place(f, q) && f->text[q - 1] != ' ') last = q;
    /* Where typing would go on: "ab" in XXXX gives 3, an empty field its first place. A field
       filled to its last place gives 0, which the End key tells apart. */
    return last == 0 ? first_place(f) : next_place(f, last);
}

static int point_place(const struct place_field *f)
{
    const unsigned char *at = memchr(f->picture, '.', (size_t)f->length);
    return at == NULL ? 0 : (int)(at - f->picture) + 1;
}

static int takes(const struct place_field *f, int p, int ch)
{
    if (!is_place(f, p)) return 0;
    if (f->picture[p - 1] == 'X') return ch >= ' ';
    /* A digit place takes a sign in position 1 alone, and a typed point just in a real whose
       picture has no point of its own. Blanks are refused here, unlike in an X place. */
    return (ch >= '0' && ch <= '9') || ((ch == '+' || ch == '-') && p == 1) ||
           (ch == '.' && f->kind == SF_REAL && point_place(f) == 0);
}

/* What a typed point does: the characters before the picture's point move up against it and the
   cursor goes behind it. In 9999.99, "12" typed from the left becomes "  12." with the cursor on
   place 6. */
static void align_at_point(struct place_field *f, int *place)
{
    const int point = point_place(f);
    unsigned char typed[PICTURE_MAX + 1];
    int n = 0, q;
    if (point == 0) return;
    for (q = 1; q < point; ++q)
        if (is_place(f, q) && f->text[q - 1] != ' ') typed[n++] = f->text[q - 1];
    for (q = point - 1; q >= 1; --q) {
        if (!is_place(f, q)) continue;
        /* Read from typed and not from the text itself, since this loop overwrites places whose
           characters it still needs. */
        f->text[q - 1] = n > 0 ? typed[--n] : ' ';
    }
    if (next_place(f, point) > 0) *place = next_place(f, point);
}

static int same_run(const struct place_field *f, int a, int b)
{
    /* Two places belong together when both are digit places or both are X; a fixed character
       between them, or a change of sort, ends the run. */
    return is_place(f, a) && is_place(f, b) && is_digit_place(f, a) == is_digit_place(f, b);
}

static void remove_place(struct place_field *f, int p)
{
    if (!is_place(f, p) || p > f->length) return;
    /* Draws the rest of the run one place left and blanks its last place; places beyond the run
       stay put. Deleting place 1 of 12/34 in 99/99 gives "2 /34". */
    while (same_run(f, p, p + 1) && p + 1 <= f->length) {
        f->text[p - 1] = f->text[p];
        ++p;
    }
    f->text[p - 1] = ' ';
}

static void filled(struct place_field *f, unsigned char with)
{
    int q;
    /* Starting from the picture puts the fixed characters and the closing zero in place; the loop
       then touches the fillable places alone. */
    memcpy(f->text, f->picture, (size_t)f->length + 1);
    for (q = 1; q <= f->length; ++q)
        if (is_place(f, q)) f->text[q - 1] = with;
}

static int place_count(const struct place_field *f, int from, int to)
{
    int q, n = 0;
    for (q = from; q <= to; ++q)
        if (is_place(f, q)) ++n;
    return n;
}

static void put_right(struct place_field *f, const char *digits, int from, int to)
{
    int k = (int)strlen(digits), q;
    /* Filled from the right, fixed characters skipped and the places left over blanked: "42" in
       9999 is "  42". Digits that find no place are dropped from the front, so callers compare the
       length first. */
    for (q = to; q >= from; --q) {
        if (!is_place(f, q)) continue;
        f->text[q - 1] = (unsigned char)(k > 0 ? digits[--k] : ' ');
    }
}

/* The shortest text of value with at most room characters; empty if none. */
static void fitting_real(double value, int room, char *out)
{
    int decimals;
    /* Room for the longest double: 309 digits before the point, 15 behind it, sign, point and
       zero. */
    char s[400];
    /* Goes down from 15 decimals and stops at the first text that fits, trailing zeros not
       counted, so as much precision stays as the room allows: 3.14159 in four places is 3.14. */
    for (decimals = 15; decimals >= 0; --decimals) {
        snprintf(s, sizeof s, "%.*f", decimals, value);
        if (strchr(s, '.') != NULL) {
            size_t n = strlen(s);
            while (s[n - 1] == '0') s[--n] = 0;
            if (s[n - 1] == '.') s[--n] = 0;
        }
        if ((int)strlen(s) <= room) {
            strcpy(out, s);
            return;
        }
    }
    out[0] = 0;
}

static void text_into_picture(struct place_field *f, const unsigned char *value, int length)
{
    int q;
    memcpy(f->text, f->picture, (size_t)f->length + 1);
    /* The value is laid over the picture position by position, so its characters under fixed ones
       are dropped. This matches store_value, which stores a text with its fixed characters in it. */
    for (q = 1; q <= f->length; ++q)
        if (is_place(f, q)) f->text[q - 1] = q <= length ? value[q - 1] : ' ';
}

static void whole_into_picture(struct place_field *f, long value)
{
    char digits[32];
    filled(f, ' ');
    /* Zero shows as an empty field, and whole_value_of reads an empty field back as 0. */
    if (value == 0) return;
    snprintf(digits, sizeof digits, "%ld", value);
    /* A number too wide, its sign counted, shows as stars instead of losing digits: 1234 in 999 is
       "***". */
    if ((int)strlen(digits) > place_count(f, 1, f->length)) {
        filled(f, '*');
        return;
    }
    put_right(f, digits, 1, f->length);
}

static void real_into_picture(struct place_field *f, double value)
{
    const int point = point_place(f);
    char digits[400];
    char *dot;
    const char *fraction;
    int q;
    filled(f, ' ');
    if (value == 0) return;
    /* Without a point in the picture the number's own point takes up a place, so the decimals
       depend on the room left. */
    if (point == 0) {
        fitting_real(value, place_count(f, 1, f->length), digits);
        if (digits[0] == 0) {
            filled(f, '*');
            return;
        }
        put_right(f, digits, 1, f->length);
        return;
    }
    /* The places behind the picture's point set the decimals, and the value is rounded to them:
       3.14159 in 999.99 is cut into "3" and "14", each put on its own side of the point. */
    snprintf(digits, sizeof digits, "%.*f", place_count(f, point + 1, f->length), value);
    dot = strchr(digits, '.');
    fraction = "";
    if (dot != NULL) {
        *dot = 0;
        fraction = dot + 1;
    }
    /* Just the whole part can be too wide; the fraction was made to measure. */
    if ((int)strlen(digits) > place_count(f, 1, point - 1)) {
        filled(f, '*');
        return;
    }
    put_right(f, digits, 1, point - 1);
    for (q = point + 1; q <= f->length; ++q)
        if (is_place(f, q) && *fraction) f->text[q - 1] = (unsigned char)*fraction++;
}

/* The characters typed into the places, blanks left out; with the
   picture's point where it stands when with_point. */
static void typed_number(const struct place_field *f, int with_point, char *s)
{
    const int point = point_place(f);
    int q, n = 0;
    for (q = 1; q <= f->length; ++q) {
        if (is_place(f, q)) {
            /* Blanks between characters vanish too, so "1 2" reads as 12. */
            if (f->text[q - 1] != ' ') s[n++] = (char)f->text[q - 1];
        } else if (with_point && q == point) {
            s[n++] = '.';
        }
    }
    s[n] = 0;
}

/* The whole number the text stands for, within the kind's range. */
static int whole_value_of(const struct place_field *f, long *value)
{
    char s[PICTURE_MAX + 2];
    long long n = 0, low = -2147483648LL, high = 2147483647LL;
    size_t first = 0, q;
    typed_number(f, 0, s);
    /* An empty field skips this block and stands for 0, which must still lie in the kind's range;
       a sign without digits is no number. */
    if (s[0] != 0) {
        const int negative = s[0] == '-';
        if (s[0] == '+' || s[0] == '-') first = 1;
        if (s[first] == 0) return 0;
        for (q = first; s[q]; ++q) {
            if (s[q] < '0' || s[q] > '9') return 0;
            n = n * 10 + (s[q] - '0');
            /* Stops far beyond the widest range below and long before long long could overflow,
               however many digits the picture holds. */
            if (n > 10000000000LL) return 0;
        }
        if (negative) n = -n;
    }
    /* The ranges are those of the field's kind, not of the C variable: an integer field ends at
       32767 though its variable is an int. Kinds not named here keep the 32-bit range set above. */
    if (f->kind == SF_BYTE) low = 0, high = 255;
    if (f->kind == SF_WORD) low = 0, high = 65535;
    if (f->kind == SF_INTEGER) low = -32768, high = 32767;
    if (n < low || n > high) return 0;
    *value = (long)n;
    return 1;
}

static int real_value_of(const struct place_field *f, double *value)
{
    char s[PICTURE_MAX + 4];
    int points = 0, digits = 0;
    size_t q, n;
    char *point;
    typed_number(f, 1, s);
    for (q = 0; s[q]; ++q) {
        if (s[q] >= '0' && s[q] <= '9') ++digits;
        else if (s[q] == '.') ++points;
        else if (!((s[q] == '+' || s[q] == '-') && q == 0)) return 0;
    }
    /* The picture's own point and typed ones are counted together. */
    if (points > 1) return 0;
    if (digits == 0) {
        /* Nothing typed: an empty field, or only the picture's point. */
        if (s[0] == 0 || strcmp(s, ".") == 0) {
            *value = 0.0;
            return 1;
        }
        return 0;
    }
    n = strlen(s);
    /* A digit is put on each side of the point where one is missing: "5." becomes "5.0", ".5"
       becomes "0.5" and "-.5" becomes "-0.5". The buffer has room for both zeros. */
    if (s[n - 1] == '.') s[n++] = '0', s[n] = 0;
    point = strchr(s, '.');
    if (point != NULL && (point == s || point[-1] < '0' || point[-1] > '9')) {
        memmove(point + 1, point, strlen(point) + 1);
        *point = '0';
    }
    *value = strtod(s, NULL);
    return 1;
}

/* --- values -------------------------------------------------------------- */

static void show_value(struct place_field *p, const struct sf_field *f)
{
    /* The kind alone says what value points to: char text, double, int, unsigned char, unsigned
       short or, for the rest, long. It has to agree with the caller's variable, as store_value
       writes through the same types. */
    switch (f->kind) {
    case SF_TEXT: {
        unsigned char value[PICTURE_MAX * 4 + 1];
        const int n = to_cp437((const char *)f->value, value, PICTURE_MAX * 4);
        text_into_picture(p, value, n);
        break;
    }
    case SF_REAL:
        real_into_picture(p, *(const double *)f->value);
        break;
    case SF_INTEGER:
        whole_into_picture(p, *(const int *)f->value);
        break;
    case SF_BYTE:
        whole_into_picture(p, *(const unsigned char *)f->value);
        break;
    case SF_WORD:
        whole_into_picture(p, *(const unsigned short *)f->value);
        break;
    default:
        whole_into_picture(p, *(const long *)f->value);
        break;
    }
}

/* Stores the field's text in its variable; 0, with nothing stored, when the
   text is no number of the field's type. */
static int store_value(const struct place_field *p, struct sf_field *f)
{
    long whole = 0;
    if (f->kind == SF_TEXT) {
        int q, typed = 0, n = p->length;
        for (q = 1; q <= p->length; ++q)
            if (is_place(p, q) && p->text[q - 1] != ' ') typed = 1;
        /* With no place filled the variable gets an empty text, not the picture's bare fixed
           characters. */
        if (!typed) n = 0;
        while (n > 0 && p->text[n - 1] == ' ') --n;
        from_cp437(p->text, n, (char *)f->value, f->size);
        return 1;
    }
    if (f->kind == SF_REAL) return real_value_of(p, (double *)f->value);
    /* The number goes through a long first, so the variable is written just after the range check
       has passed. */
    if (!whole_value_of(p, &whole)) return 0;
    switch (f->kind) {
    case SF_INTEGER:
        *(int *)f->value = (int)whole;
        break;
    case SF_BYTE:
        *(unsigned char *)f->value = (unsigned char)whole;
        break;
    case SF_WORD:
        *(unsigned short *)f->value = (unsigned short)whole;
        break;
    default:
        *(long *)f->value = whole;
        break;
    }
    return 1;
}

struct sf_field sf_field(int kind, int column, int row, const char *picture, void *value,
                         size_t size)
{
    /* Picture and value are kept as pointers, so both must live as long as the field. The size is
       used for text alone; for a number the kind tells it. */
    struct sf_field f;
    f.kind = kind;
    f.column = column;
    f.row = row;
    f.picture = picture;
    f.value = value;
    f.size = size;
    return f;
}

/* --- the terminal -------------------------------------------------------- */

static void give_back(void)
{
    /* May be called again and again: once the terminal is given back it does nothing, until
       sf_start takes the terminal anew. */
    if (!sf.started) return;
    /* Cleared before endwin, so that a signal arriving meanwhile does not begin this a second
       time. */
    sf.started = 0;
    curs_set(1);
    endwin();
}

/* Every signal that ends a program gives the terminal back first; SIGINT
   ends it as Ctrl-C does. */
static void on_ending_signal(int signal_number)
{
    give_back();
    if (signal_number == SIGINT) {
        fputs("^C\n", sf.tty != NULL ? sf.tty : stdout);
        _exit(255);
    }
    /* With the default action back, the signal is sent again, so the program ends by that signal
       and its parent can see which one it was. */
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

static void catch_ending_signals(void)
{
    static const int ending[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGFPE, SIGSEGV,
                                 SIGBUS, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, SIGPOLL,
                                 SIGPROF, SIGSYS, SIGTRAP, SIGVTALRM, SIGXCPU, SIGXFSZ};
    size_t k;
    int s;
    for (k = 0; k < sizeof ending / sizeof ending[0]; ++k) signal(ending[k], on_ending_signal);
    /* The real-time signals end a program by default too; their bounds may be known just at run
       time, so they cannot stand in the table. */
    for (s = SIGRTMIN; s <= SIGRTMAX; ++s) signal(s, on_ending_signal);
}

/* As the designer decides: by the colours the terminal's description
   counts; none, or fewer than 8, is monochrome. */
static enum depth colour_depth(void)
{
    if (!has_colors()) return MONO;
    /* COLORS has its value just after this call, so the tests below must follow it. */
    start_color();
    if (COLORS >= 256) return COLOURS_256;
    if (COLORS >= 16) return COLOURS_16;
    if (COLORS >= 8) return COLOURS_8;
    return MONO;
}

void sf_start(void)
{
    int k;
    /* Both sf_paint and sf_run call this, so a form already on the terminal is kept. */
    if (sf.started) return;
    /* Before newterm, as curses takes from the locale how to write characters beyond ASCII. */
    setlocale(LC_ALL, "");
    /* The values may go to a file or a pipe: the form is the terminal's. */
    if (!isatty(STDOUT_FILENO) || !isatty(STDIN_FILENO)) {
        if (sf.tty == NULL) sf.tty = fopen("/dev/tty", "r+");
    }
    /* newterm can use the opened terminal for both directions, and returns NULL on failure where
       initscr would end the program itself. */
    sf.screen = newterm(NULL, sf.tty != NULL ? sf.tty : stdout, sf.tty != NULL ? sf.tty : stdin);
    if (sf.screen == NULL) {
        fputs("screenform: this terminal cannot show the form\n", stderr);
        exit(2);
    }
    set_term(sf.screen);
    sf.started = 1;
    catch_ending_signals();
    /* Ctrl-C now comes as byte 3 and not as a signal; read_key acts on it. */
    raw();
    noecho();
    /* Leaves the Enter key its code 13 instead of turning it into a line feed. */
    nonl();
    /* Sequences arrive byte by byte, as read_key and sequence_key expect, and not as curses' own
       key codes. */
    keypad(stdscr, FALSE);
    sf.depth = colour_depth();
    for (k = 0; k < CELLS; ++k) sf.cells[k].ch = ' ', sf.cells[k].attr = 7;
    sf.cursor_cell = -1;
}

void sf_finish(void)
{
    give_back();
}

/* The ANSI number of the foreground shown without bright colours: the
   colour, made bold where bright; a bright colour over its own dark form
   takes the colour farthest from that background instead. */
static short eight_colour_foreground(int fore, int back)
{
    if (fore < 8 || (fore & 7) != back) return ansi_order[fore & 7];
    /* Bold blue on blue could not be told from its background where bold adds no brightness, so
       foreground 9 on 1 becomes white; 15 on 7, light gray, becomes black. */
    return back == 7 ? ansi_order[0] : ansi_order[7];
}

static short pair_of(short fore, short back)
{
    /* A pair is set up when first asked for. When the terminal has no more, the entry stays 0 and
       the cell shows in the default colours. */
    if (sf.pairs[fore & 15][back & 15] == 0 && sf.next_pair < COLOR_PAIRS) {
        init_pair(sf.next_pair, fore, back);
        sf.pairs[fore & 15][back & 15] = sf.next_pair++;
    }
    return sf.pairs[fore & 15][back & 15];
}

/* A cell's attribute as the terminal shows it, by the designer's rules. */
static attr_t rendition(unsigned char a, short *pair)
{
    /* A field's 0x70 splits into foreground 0 and background 7, the active field's 0x30 into 0 and
       3. Bit 7 is left out of the background, as it means blinking. */
    const int fore = a & 15, back = (a >> 4) & 7;
    /* Monochrome: a coloured background is a bar, shown reversed, but light
       gray under bright text; colour 1 on black underlines. */
    const int reverse = sf.depth == MONO && back != 0 && !(back == 7 && fore >= 8);
    attr_t attrs = A_NORMAL;
    short f = 0, b = 0;
    /* Eight colours have no bright half and monochrome has none at all, so bold stands for the
       brightness. */
    if ((sf.depth == COLOURS_8 || sf.depth == MONO) && fore >= 8) attrs |= A_BOLD;
    if (sf.depth == MONO && !reverse && (fore & 7) == 1) attrs |= A_UNDERLINE;
    if (a >= 128) attrs |= A_BLINK;
    if (reverse) attrs |= A_REVERSE;
    *pair = 0;
    switch (sf.depth) {
    case COLOURS_256:
        f = vga256[fore], b = vga256[back];
        break;
    case COLOURS_16:
        /* The bright colours are 8 to 15 in ANSI order as well: VGA 12, bright red, is 8 + 1 = 9. */
        f = (short)(fore >= 8 ? 8 + ansi_order[fore - 8] : ansi_order[fore]);
        b = ansi_order[back];
        break;
    case COLOURS_8:
        f = eight_colour_foreground(fore, back), b = ansi_order[back];
        break;
    case MONO:
        return attrs;
    }
    /* Pairs are numbered by the order they are first needed. */
    if (sf.depth == COLOURS_256) {
        int k;
        /* Colour numbers up to 231 do not fit the 16 by 16 table, so the pairs already set up are
           searched by their content. */
        for (k = 1; k < sf.next_pair; ++k) {
            short pf, pb;
            pair_content((short)k, &pf, &pb);
            if (pf == f && pb == b) {
                *pair = (short)k;
                return attrs;
            }
        }
        /* Pair numbers are kept in a short, hence the second limit. */
        if (sf.next_pair < COLOR_PAIRS && sf.next_pair < 32767) {
            init_pair(sf.next_pair, f, b);
            *pair = sf.next_pair++;
        }
        return attrs;
    }
    *pair = pair_of(f, b);
    return attrs;
}

/* Brings the terminal up to date: the cells it can show, and the cursor. */
static void show(void)
{
    int k;
    for (k = 0; k < CELLS; ++k) {
        const int row = k / 80, col = k % 80;
        cchar_t cc;
        wchar_t wide[2];
        short pair;
        attr_t attrs;
        /* On a terminal smaller than 80 by 25 the cells outside are left out; they show once the
           window is enlarged, as read_byte then calls this again. */
        if (row >= LINES || col >= COLS) continue;
        attrs = rendition(sf.cells[k].attr, &pair);
        wide[0] = (wchar_t)cp437[sf.cells[k].ch];
        wide[1] = 0;
        setcchar(&cc, wide, attrs, pair, NULL);
        mvwadd_wch(stdscr, row, col, &cc);
    }
    if (sf.cursor_cell >= 0 && sf.cursor_cell / 80 < LINES && sf.cursor_cell % 80 < COLS) {
        curs_set(1);
        /* After the cells, since writing each of them moved the cursor. */
        wmove(stdscr, sf.cursor_cell / 80, sf.cursor_cell % 80);
    } else {
        curs_set(0);
    }
    /* All cells are written anew each time, but curses sends the terminal just those that differ
       from what it shows. */
    wrefresh(stdscr);
}

/* --- keys ---------------------------------------------------------------- */

/* The next byte from the terminal: waiting at most ms (-1: for ever); -1
   for none in time, -2 when the input has ended. */
static int read_byte(int ms)
{
    int c;
    /* A byte that an earlier read took and could not use comes before new input, so no key is
       lost. */
    if (sf.pushed >= 0) {
        c = sf.pushed;
        sf.pushed = -1;
        return c;
    }
    for (;;) {
        wtimeout(stdscr, ms);
        errno = 0;
        c = wgetch(stdscr);
        /* Not a key: the whole screen is drawn again for the new size and the wait begins anew. */
        if (c == KEY_RESIZE) {
            clearok(stdscr, TRUE);
            show();
            continue;
        }
        if (c != ERR) return c & 0xFF;
        /* curses returns ERR for a timeout, an interrupted wait and ended input alike. With a time
           limit it is taken as nothing in time; without one, errno, cleared before the call, tells
           an interruption from the end. */
        if (ms >= 0) return -1;
        if (errno == EINTR) continue;
        return -2;
    }
}

static int tilde_key(int n)
{
    switch (n) {
    /* Terminals differ in the numbers they send for Home and End, so both pairs are taken. */
    case 1:
    case 7:
        return KEY_HOME_CODE;
    case 3:
        return KEY_DEL_CODE;
    case 4:
    case 8:
        return KEY_END_CODE;
    case 21:
        return KEY_F10_CODE;
    default:
        return KEY_IGNORED;
    }
}

static int letter_key(int final)
{
    switch (final) {
    case 'A':
        return KEY_UP_CODE;
    case 'B':
        return KEY_DOWN_CODE;
    case 'C':
        return KEY_RIGHT_CODE;
    case 'D':
        return KEY_LEFT_CODE;
    case 'H':
        return KEY_HOME_CODE;
    case 'F':
        return KEY_END_CODE;
    case 'Z':
        return KEY_SHIFT_TAB_CODE;
    default:
        return KEY_IGNORED;
    }
}

/* A sequence after ESC [ or ESC O: its key; one with modifiers (Ctrl,
   Alt, Shift) is none the form takes. */
static int sequence_key(int introducer)
{
    int params[8] = {0}, count = 0, any = 0, c, length = 0;
    for (;;) {
        c = read_byte(ESCAPE_WAIT_MS);
        if (c < 0) return KEY_IGNORED;
        /* An endless or broken sequence is given up after 32 bytes. */
        if (++length > 32) return KEY_IGNORED;
        /* After ESC O one letter is the whole key. */
        if (introducer == 'O') return letter_key(c);
        if (c >= '0' && c <= '9') {
            /* The limits keep a long number from overflowing and an extra parameter from leaving
               the array. */
            if (count < 8 && params[count] < 100000) params[count] = params[count] * 10 + (c - '0');
            any = 1;
        } else if (c == ';') {
            if (count < 7) ++count;
        } else if (c >= 0x40 && c <= 0x7E) {
            break;
        } else if (c < 0x20 || c > 0x3F) {
            return KEY_IGNORED;
        }
    }
    /* The second parameter is the modifier, 1 meaning none: ESC [ 1 ; 5 A is Ctrl with Up and
       ignored, while ESC [ 21 ~ goes on to F10. */
    if (count >= 1 && params[1] > 1) return KEY_IGNORED;
    if (c == '~') return any ? tilde_key(params[0]) : KEY_IGNORED;
    return letter_key(c);
}

/* A character typed as UTF-8 whose first byte came: its code page 437 code,
   or none when the code page lacks it. */
static int utf8_key(int first)
{
    unsigned char bytes[4];
    size_t n, k, length;
    unsigned long cp;
    int code;
    bytes[0] = (unsigned char)first;
    if ((first & 0xE0) == 0xC0) n = 2;
    else if ((first & 0xF0) == 0xE0) n = 3;
    else if ((first & 0xF8) == 0xF0) n = 4;
    else return KEY_IGNORED;
    for (k = 1; k < n; ++k) {
        const int c = read_byte(ESCAPE_WAIT_MS);
        if (c < 0) return KEY_IGNORED;
        if ((c & 0xC0) != 0x80) {
            /* The character was cut off, and this byte begins something else; it is kept as the
               start of the next key. */
            sf.pushed = c;
            return KEY_IGNORED;
        }
        bytes[k] = (unsigned char)c;
    }
    cp = get_utf8(bytes, &length);
    code = cp437_of(cp);
    return code <= 0 ? KEY_IGNORED : code;
}

/* One key as the Pascal keyboard unit gives it. */
static int read_key(void)
{
    const int b = read_byte(-1);
    if (b == -2) return KEY_INPUT_ENDED;
    if (b == 27) {
        /* The Esc key and the start of a sequence send the same byte; silence for the waiting time
           means the key. */
        const int c = read_byte(ESCAPE_WAIT_MS);
        if (c < 0) return KEY_ESC_CODE;
        if (c == '[' || c == 'O') return sequence_key(c);
        if (c == 27) {
            /* Esc before a sequence: that key with Alt, which the form
               does not take. */
            const int d = read_byte(ESCAPE_WAIT_MS);
            /* The sequence is read to its end though its key is dropped, as its remaining bytes
               would otherwise count as typed characters. Another byte is handed back. */
            if (d == '[' || d == 'O') sequence_key(d);
            else if (d >= 0) sf.pushed = d;
            return KEY_IGNORED;
        }
        if (c >= 0x20 && c < 0x7F) return KEY_IGNORED; /* Alt and a key */
        /* Neither a sequence nor Alt: Esc was a key of its own, and the byte is read next. */
        sf.pushed = c;
        return KEY_ESC_CODE;
    }
    if (b == 3) {
        /* The terminal is given back before the message and the exit, and the status is the one
           SIGINT leads to. */
        give_back();
        fputs("^C\n", sf.tty != NULL ? sf.tty : stdout);
        exit(255);
    }
    if (b == 127) return KEY_BACKSPACE_CODE;
    /* Terminals and piped input may send Enter as a line feed. */
    if (b == 10) return KEY_ENTER_CODE;
    if (b == 0) return KEY_IGNORED;
    if (b >= 0x80) return utf8_key(b);
    return b;
}

/* --- the form ------------------------------------------------------------ */

struct run_state {
    struct sf_form *form;
    struct place_field *fields;
    /* current is a field counted from 1, or 0 when no field can be filled; place is the cursor's
       place in it. at_end means that the last place has been typed or End pressed on a full field:
       the cursor stays on that place and further characters are refused. ended is 0 until a key
       ends the form. */
    int current, place, at_end, ended;
};

static int editable(const struct run_state *r, int id)
{
    return id >= 1 && id <= r->form->field_count && first_place(&r->fields[id - 1]) > 0;
}

/* The link of field id: links run in reading order, round from the last
   field to the first; past fields that cannot be filled, at most once
   round; 0 for nowhere. */
static int link_of(const struct run_state *r, int id, int after)
{
    const int n = r->form->field_count;
    int target = after ? (id == n ? 1 : id + 1) : (id == 1 ? n : id - 1);
    int steps = 0;
    /* With one field its only link line names it as the field after it and
       field 0, which does not exist, as the one before. */
    if (n == 1) target = after ? 1 : 0;
    /* With three fields and the second all fixed text, the link after 1 is 3. steps ends the
       search when no field can be filled; if just the current one can, the link leads back to it. */
    while (target >= 1 && target <= n && !editable(r, target) && steps < n) {
        target = after ? (target == n ? 1 : target + 1) : (target == 1 ? n : target - 1);
        ++steps;
    }
    return editable(r, target) ? target : 0;
}

static void paint_field(const struct place_field *f, unsigned char attr)
{
    int p;
    for (p = 1; p <= f->length; ++p) {
        /* Rows and columns count from 1. A field too long for its row runs on into the next, and
           what falls outside the screen is left out. */
        const long cell = (long)(f->row - 1) * 80 + (f->column - 1) + (p - 1);
        if (cell < 0 || cell >= CELLS) continue;
        sf.cells[cell].ch = f->text[p - 1];
        sf.cells[cell].attr = attr;
    }
}

static void enter(struct run_state *r, int id)
{
    struct place_field *f = &r->fields[id - 1];
    r->current = id;
    /* Taken anew on each entry, so Esc undoes the current field's changes alone; fields left
       before have already been stored. */
    memcpy(f->original, f->text, (size_t)f->length + 1);
    r->place = first_place(f);
    r->at_end = 0;
}

static void follow(struct run_state *r, int after, int *beep_now)
{
    const int target = link_of(r, r->current, after);
    if (target == 0) return;
    /* A field is left just when its text could be stored; otherwise the cursor stays for it to be
       corrected. With nowhere to go, the return above stores nothing and makes no sound. */
    if (!store_value(&r->fields[r->current - 1], &r->form->fields[r->current - 1])) {
        *beep_now = 1;
        return;
    }
    enter(r, target);
}

static void type_character(struct run_state *r, int ch, int *beep_now)
{
    struct place_field *f = &r->fields[r->current - 1];
    /* Tried before takes, which would refuse the point, and also at the end of the field, where it
       brings the cursor back behind the picture's point. */
    if (f->kind == SF_REAL && ch == '.' && point_place(f) > 0) {
        r->at_end = 0;
        align_at_point(f, &r->place);
    } else if (!r->at_end && takes(f, r->place, ch)) {
        const int next = next_place(f, r->place);
        f->text[r->place - 1] = (unsigned char)ch;
        if (next > 0) r->place = next;
        else r->at_end = 1;
    } else {
        *beep_now = 1;
    }
}

static void step(struct run_state *r, int key, int *beep_now)
{
    struct place_field *f;
    /* A form without a fillable field still waits for a key that ends it, and has no text to store
       or restore. */
    if (r->current == 0) {
        if (key == KEY_F10_CODE) r->ended = SF_F10;
        if (key == KEY_ESC_CODE) r->ended = SF_ESC;
        if (key == KEY_INPUT_ENDED) r->ended = SF_INPUT_ENDED;
        return;
    }
    f = &r->fields[r->current - 1];
    if (key >= 32 && key <= 255) {
        type_character(r, key, beep_now);
        return;
    }
    switch (key) {
    case KEY_BACKSPACE_CODE:
        /* After the last place was typed the cursor still stands on it, so the character to delete
           is under the cursor and not before it. */
        if (r->at_end) {
            r->at_end = 0;
            remove_place(f, r->place);
        } else if (previous_place(f, r->place) > 0) {
            r->place = previous_place(f, r->place);
            remove_place(f, r->place);
        }
        break;
    case KEY_DEL_CODE:
        if (!r->at_end) remove_place(f, r->place);
        break;
    case KEY_LEFT_CODE:
        /* Leaves the end state first and stays on the last place; the next Left moves. */
        if (r->at_end) r->at_end = 0;
        else if (previous_place(f, r->place) > 0) r->place = previous_place(f, r->place);
        else follow(r, 0, beep_now);
        break;
    case KEY_RIGHT_CODE:
        /* Past the last place, Right goes on to the next field as Tab does, and Left before the
           first goes back likewise. */
        if (!r->at_end && next_place(f, r->place) > 0) r->place = next_place(f, r->place);
        else follow(r, 1, beep_now);
        break;
    case KEY_HOME_CODE:
        r->at_end = 0;
        r->place = first_place(f);
        break;
    case KEY_END_CODE: {
        const int end = end_place(f);
        if (end > 0) {
            r->at_end = 0;
            r->place = end;
        } else {
            /* The field is full: the cursor goes to the last place in the end state, just as if
               that place had been typed. */
            r->at_end = 1;
            while (next_place(f, r->place) > 0) r->place = next_place(f, r->place);
        }
        break;
    }
    case KEY_UP_CODE:
    case KEY_SHIFT_TAB_CODE:
        follow(r, 0, beep_now);
        break;
    case KEY_DOWN_CODE:
    case KEY_TAB_CODE:
    case KEY_ENTER_CODE:
        follow(r, 1, beep_now);
        break;
    case KEY_F10_CODE:
        /* F10 stores the current field first, the others having been stored as they were left; a
           wrong number keeps the form open. */
        if (store_value(f, &r->form->fields[r->current - 1])) r->ended = SF_F10;
        else *beep_now = 1;
        break;
    case KEY_ESC_CODE:
    case KEY_INPUT_ENDED:
        /* The variable needs no undoing, as typing changes just the field's text; the text goes
           back so that the last picture shows the value kept. */
        memcpy(f->text, f->original, (size_t)f->length + 1);
        r->ended = key == KEY_ESC_CODE ? SF_ESC : SF_INPUT_ENDED;
        break;
    default:
        break;
    }
}

static void paint_background(const struct sf_form *form)
{
    int y, k;
    const struct sf_string *s;
    unsigned char text[4 * 80 + 1];
    for (y = 0; y < 24; ++y) {
        const int n = to_cp437(form->rows[y], text, 4 * 80);
        for (k = 0; k < n && y * 80 + k < CELLS; ++k) {
            sf.cells[y * 80 + k].ch = text[k];
            /* Background in the high four bits, foreground in the low: screen colour 1 and text
               colour 14 give 0x1E. */
            sf.cells[y * 80 + k].attr =
                (unsigned char)(((form->screen_colour << 4) | form->text_colour) & 255);
        }
    }
    /* The list ends at the entry without a text. The strings come after the rows, so they lie over
       them. */
    for (s = form->strings; s->text != NULL; ++s) {
        const int n = to_cp437(s->text, text, 80);
        const long start = (long)(s->row - 1) * 80 + (s->column - 1);
        const int fore = s->colour | (s->blink ? 128 : 0);
        for (k = 0; k < n; ++k) {
            if (start + k < 0 || start + k >= CELLS) continue;
            sf.cells[start + k].ch = text[k];
            sf.cells[start + k].attr = (unsigned char)(((form->screen_colour << 4) | fore) & 255);
        }
    }
}

static void bind_fields(const struct sf_form *form, struct place_field *fields)
{
    int k;
    for (k = 0; k < form->field_count; ++k) {
        struct place_field *p = &fields[k];
        const struct sf_field *f = &form->fields[k];
        p->kind = f->kind;
        p->column = f->column;
        p->row = f->row;
        /* Before show_value, which lays the value over this picture. The length counts characters,
           so a picture's UTF-8 glyph of three bytes takes one cell. */
        p->length = to_cp437(f->picture, p->picture, PICTURE_MAX);
        show_value(p, f);
    }
}

void sf_paint(const struct sf_form *form)
{
    struct place_field fields[40];
    int k;
    sf_start();
    paint_background(form);
    bind_fields(form, fields);
    for (k = 0; k < form->field_count && k < 40; ++k) paint_field(&fields[k], FIELD_ATTR);
    sf.cursor_cell = -1;
    show();
}

int sf_run(struct sf_form *form)
{
    struct place_field fields[40];
    struct run_state r;
    int k;
    sf_start();
    /* Clears what an earlier form painted, as rows shorter than 80 characters leave the cells
       behind them alone. */
    for (k = 0; k < CELLS; ++k) sf.cells[k].ch = ' ', sf.cells[k].attr = 7;
    paint_background(form);
    bind_fields(form, fields);
    for (k = 0; k < form->field_count; ++k) paint_field(&fields[k], FIELD_ATTR);
    r.form = form;
    r.fields = fields;
    r.current = 0;
    r.place = 0;
    r.at_end = 0;
    r.ended = 0;
    /* Starts in the first field that can be filled; if there is none, current stays 0. */
    for (k = 1; k <= form->field_count; ++k) {
        if (editable(&r, k)) {
            enter(&r, k);
            break;
        }
    }
    while (!r.ended) {
        /* Kept before the key acts, since step may move current to another field, whose
           predecessor then loses the active colour. */
        const int left = r.current;
        int beep_now = 0;
        if (r.current > 0) {
            const struct place_field *f = &fields[r.current - 1];
            paint_field(f, ACTIVE_FIELD_ATTR);
            sf.cursor_cell = (f->row - 1) * 80 + (f->column - 1) + (r.place - 1);
            if (sf.cursor_cell < 0 || sf.cursor_cell >= CELLS) sf.cursor_cell = -1;
        } else {
            sf.cursor_cell = -1;
        }
        /* Shown before the wait for a key, so the user sees the last key's effect. */
        show();
        step(&r, read_key(), &beep_now);
        if (beep_now) beep();
        /* The field left goes back to the fields' colour. */
        if (left > 0 && left != r.current) paint_field(&fields[left - 1], FIELD_ATTR);
    }
    if (r.current > 0) paint_field(&fields[r.current - 1], FIELD_ATTR);
    sf.cursor_cell = -1;
    show();
    /* The terminal still belongs to the form here, so another form can follow; sf_finish gives it
       back. */
    return r.ended;
}

/* --- the values as JSON --------------------------------------------------- */

/* A real as the shortest text that reads back as it, as try prints it:
   fixed or with an exponent, whichever is shorter. */
static void real_text(double value, char *out)
{
    char e[64], digits[32], fixed[400], scientific[64];
    int precision, exponent, n, k;
    /* The sign is set apart and the work done on the absolute value, so a negative zero keeps its
       sign too. */
    const char *sign = signbit(value) ? "-" : "";
    const double v = fabs(value);
    char *at;
    /* Takes the fewest digits that read back as the same double; 17 are enough for any finite one. */
    for (precision = 1; precision <= 17; ++precision) {
        snprintf(e, sizeof e, "%.*e", precision - 1, v);
        if (strtod(e, NULL) == v) break;
    }
    at = e;
    n = 0;
    for (; *at && *at != 'e'; ++at)
        if (*at != '.') digits[n++] = *at;
    while (n > 1 && digits[n - 1] == '0') --n;
    digits[n] = 0;
    exponent = atoi(at + 1);
    if (n > 1) snprintf(scientific, sizeof scientific, "%s%c.%se%c%02d", sign, digits[0],
                        digits + 1, exponent < 0 ? '-' : '+', abs(exponent));
    else snprintf(scientific, sizeof scientific, "%s%ce%c%02d", sign, digits[0],
                  exponent < 0 ? '-' : '+', abs(exponent));
    strcpy(fixed, sign);
    /* digits and exponent now stand for d.ddd times a power of ten. 1500 is "15" with exponent 3:
       two zeros are added, giving "1500". */
    if (exponent >= n - 1) {
        strcat(fixed, digits);
        for (k = 0; k < exponent - (n - 1); ++k) strcat(fixed, "0");
    } else if (exponent >= 0) {
        /* The point falls among the digits: 12.5 is "125" with exponent 1, so two digits go before
           it. */
        strncat(fixed, digits, (size_t)exponent + 1);
        strcat(fixed, ".");
        strcat(fixed, digits + exponent + 1);
    } else {
        /* Below 1, zeros come first: 0.00025 is "25" with exponent -4, so three zeros follow the
           point. */
        strcat(fixed, "0.");
        for (k = 0; k < -exponent - 1; ++k) strcat(fixed, "0");
        strcat(fixed, digits);
    }
    /* Equal lengths keep the fixed form: 0.00025 and 2.5e-04 both have seven characters. For 1
       followed by twenty zeros, 1e+20 wins. */
    strcpy(out, strlen(scientific) < strlen(fixed) ? scientific : fixed);
    for (at = out; *at; ++at)
        if (*at == 'e') *at = 'E';
    /* A whole number gets ".0", so that it still reads as a real: "1500" becomes "1500.0". */
    if (strchr(out, '.') == NULL && strchr(out, 'E') == NULL) strcat(out, ".0");
}

static void print_text(FILE *out, const char *value)
{
    unsigned char text[PICTURE_MAX * 4 + 1];
    const int n = to_cp437(value, text, PICTURE_MAX * 4);
    int k;
    fputc('"', out);
    for (k = 0; k < n; ++k) {
        const unsigned char b = text[k];
        char glyph[4];
        /* Quote and backslash are the two to escape: codes below 32 go out as their pictures in
           UTF-8, never as control characters. */
        if (b == '"' || b == '\\') {
            fputc('\\', out);
            fputc(b, out);
        } else if (b >= 32 && b <= 126) {
            fputc(b, out);
        } else {
            /* The length argument fills glyph as it is worked out, which C does before the call
               begins. */
            fwrite(glyph, 1, put_utf8(glyph, cp437[b]), out);
        }
    }
    fputc('"', out);
}

int sf_print_json(const struct sf_form *form, int end)
{
    /* Indexed by the field's kind, so the letters must keep the order of the SF_ kinds' numbers. */
    static const char members[] = "sribwl";
    int k;
    char real[400];
    printf("{\"end\":\"%s\",\"fields\":[",
           end == SF_F10 ? "F10" : end == SF_ESC ? "Esc" : "input-ended");
    for (k = 0; k < form->field_count; ++k) {
        const struct sf_field *f = &form->fields[k];
        printf("%s{\"field\":%d,\"member\":\"%c\",\"value\":", k > 0 ? "," : "", k + 1,
               members[f->kind]);
        switch (f->kind) {
        case SF_TEXT:
            print_text(stdout, (const char *)f->value);
            break;
        case SF_REAL:
            real_text(*(const double *)f->value, real);
            fputs(real, stdout);
            break;
        case SF_INTEGER:
            printf("%d", *(const int *)f->value);
            break;
        case SF_BYTE:
            printf("%u", (unsigned)*(const unsigned char *)f->value);
            break;
        case SF_WORD:
            printf("%u", (unsigned)*(const unsigned short *)f->value);
            break;
        default:
            printf("%ld", *(const long *)f->value);
            break;
        }
        fputc('}', stdout);
    }
    fputs("]}\n", stdout);
    /* The flush brings out a write error, such as a full disk, while it can still be reported: 0
       for written, 1 for failed. */
    return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}
