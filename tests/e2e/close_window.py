#!/usr/bin/python3
"""Asks a window to close, as a window manager's close button does.

The end-to-end tests run without a window manager, so nothing else sends the WM_DELETE_WINDOW
message that a close button sends, and xdotool's windowclose destroys the window behind its
program's back instead of asking it.

Usage: close_window.py WINDOW_ID    (on $DISPLAY; the id in decimal or 0x hex)
"""

import sys

from Xlib import X, display, error
from Xlib.protocol import event


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    screen = display.Display()
    window = screen.create_resource_object("window", int(sys.argv[1], 0))
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")

    # A window manager kills a program that does not take part in this protocol; the tests must
    # not take that for the program closing on its own.
    try:
        listed = window.get_full_property(protocols, X.AnyPropertyType)
    except error.XError as fault:
        print(f"close_window: {fault}", file=sys.stderr)
        return 1
    if listed is None or delete not in listed.value:
        print(f"close_window: window {sys.argv[1]} does not take WM_DELETE_WINDOW", file=sys.stderr)
        return 1

    message = event.ClientMessage(
        window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    failure = error.CatchError()
    # With no event mask the message goes to the program that made the window.
    window.send_event(message, event_mask=0, onerror=failure)
    # A round trip, so that an error from the send has come in before the answer is read.
    screen.sync()
    if failure.get_error() is not None:
        print(f"close_window: {failure.get_error()}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
