#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Types an access code into the access-code dialog through the Linux accessibility bus, as
a teacher does with a screen reader running, and listens to every event the field sends:
none may carry a typed character, and the field's text holds no typed character.

Run inside its own D-Bus session:  dbus-run-session -- atspi_secret.py PROBE
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_valve import application, start_session, walk, wait_for

CODE = "secret7"


def main():
    probe = sys.argv[1]
    xvfb, bus, env = start_session()
    process = subprocess.Popen([probe], env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        time.sleep(1)

        def field():
            app = application("secret_field_probe")
            for node in walk(app):
                if node.getRole() == pyatspi.ROLE_PASSWORD_TEXT:
                    return node
            return None

        password = wait_for("the access code's field, a password text", field)
        carried = []

        def on_event(event):
            carried.append((event.type, str(event.any_data)))

        for kind in ("object:text-changed", "object:property-change", "object:text-caret-moved"):
            pyatspi.Registry.registerEventListener(on_event, kind)
        context = GLib.MainContext.default()

        def settle(seconds):
            deadline = time.time() + seconds
            while time.time() < deadline:
                while context.iteration(False):
                    pass
                time.sleep(0.05)

        # Each key as the keyboard types it, then the field cleared, as the dialog does.
        # The keyboard goes where the pointer is on an X server without a window manager.
        x, y, width, height = password.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "abs")
        password.queryComponent().grabFocus()
        settle(0.5)
        for letter in CODE:
            pyatspi.Registry.generateKeyboardEvent(ord(letter), None, pyatspi.KEY_SYM)
            settle(0.2)
        text = password.queryText()
        count = text.characterCount
        shown = text.getText(0, count)
        pyatspi.Registry.generateKeyboardEvent(0xff0d, None, pyatspi.KEY_SYM)  # Return: accepted
        settle(1)
        out, _ = process.communicate(timeout=10)
        print("typed:", out.strip(), "shown:", repr(shown))
        print("events:", carried)
        if out.strip() != "typed:" + CODE:
            sys.exit(f"FAIL: the code did not arrive whole: {out!r}")
        # (Qt's field gives no text at all for a hidden entry, only its length.)
        if set(shown) - {"*", "\u2022", "\u25cf"} or count != len(CODE):
            sys.exit(f"FAIL: the field's text is not masked: {shown!r}")
        inserted = [data for kind, data in carried if kind.startswith("object:text-changed:insert")]
        if len(inserted) != len(CODE):
            sys.exit(f"FAIL: expected one insertion a letter, got {inserted}")
        for kind, data in carried:
            if any(letter in data for letter in set(CODE)):
                sys.exit(f"FAIL: {kind} carried a typed character: {data!r}")
        print("PASS: the code arrived, and the bus carried only masking characters")
    finally:
        if process.poll() is None:
            process.terminate()
            process.wait(10)
        bus.terminate()
        xvfb.terminate()


if __name__ == "__main__":
    main()
