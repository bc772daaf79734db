"""A form made by screen-designer convert: convert its design again rather
than edit this file. paint(window, values) paints it on a curses window;
run(window, values) lets the user fill it and gives how it ended ("F10" or
"Esc") and the values. Run as a program, it prints them as JSON.
"""
import dataclasses
import sys

import screenform

SCREEN_COLOUR = screenform.BLUE
TEXT_COLOUR = screenform.YELLOW
ROWS = (
    "Name:            Due:         ",
    "       \"?\"?? ╔═╗ \xa0",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
)
STRINGS = (
    (1, 2, screenform.LIGHTRED, True,
     "It's"),
)
FIELDS = (
    (screenform.TEXT, 8, 1,
     "XXXXXXXX"),
    (screenform.REAL, 24, 1,
     "9999.99"),
    (screenform.INTEGER, 7, 2,
     ""),
)
FORM = screenform.Form(SCREEN_COLOUR, TEXT_COLOUR, ROWS, STRINGS, FIELDS)


@dataclasses.dataclass
class Values:
    """The values of the form's fields, in reading order."""

    field1: str = ""  # text
    field2: float = 0.0  # real
    field3: int = 0  # integer, -32768 to 32767


def paint(window, values=None):
    """Paint the screen, the fields showing the values."""
    screenform.paint(window, FORM, Values() if values is None else values)


def run(window, values=None):
    """Let the user fill the form from field 1: ("F10" or "Esc", values)."""
    values = Values() if values is None else values
    return screenform.run(window, FORM, values), values


if __name__ == "__main__":
    sys.exit(screenform.main(FORM, Values()))
