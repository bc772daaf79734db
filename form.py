import curses

import ORDER


def fill(window):
    values = ORDER.Values(field2=1001)    # the account, shown at the start
    return ORDER.run(window, values)      # ("F10" or "Esc", the values)


end, order = curses.wrapper(fill)          # gives the terminal back
if end == "F10":
    print(f"{order.field1} ordered {order.field4} of item {order.field2}")
