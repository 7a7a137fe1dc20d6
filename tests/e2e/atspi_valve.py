#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads and drives the exercise window through the Linux accessibility bus, as a screen
reader does: finds the valve spinner of circuit 2, steps it down, hears the value change it
announces, and reads the new opening and the flows back by their names; then tries the
hidden resistance spinner of circuit 2, which must refuse.

Run inside its own D-Bus session:  dbus-run-session -- atspi_valve.py PROGRAM
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def start_xvfb():
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        return xvfb, ":" + pipe.readline().strip()


def start_session():
    """An X server, the accessibility bus on it, and the environment a program is started
    with to join them."""
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # With the display, so that the registry can type keys on it.
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                           stderr=subprocess.DEVNULL)
    return xvfb, bus, env


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def application(name):
    """The program called `name` on the accessibility bus, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def wait_for(what, find, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} not found")


def main():
    program = sys.argv[1]
    xvfb, bus, env = start_session()
    app_process = subprocess.Popen([program], env=env, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1)
        app = wait_for("the application on the accessibility bus", lambda: application("ormelage"))

        def named(name, role=None):
            for node in walk(app):
                if node.name == name and (role is None or node.getRole() == role):
                    return node
            return None

        def described(description):
            for node in walk(app):
                if node.description == description:
                    return node
            return None

        valve = wait_for("the valve spinner of circuit 2", lambda: named("Vanne 2, ouverture", pyatspi.ROLE_SPIN_BUTTON))
        flow = wait_for("the flow of circuit 2", lambda: described("Débit du circuit 2, en l/h"))
        total = described("Débit total de la pompe, en l/h")
        opening = described("Ouverture de la vanne 2, en tours")
        before = (opening.name, flow.name, total.name)
        print("before:", before)
        if before != ("4,00", "Débit du circuit 2 : 106 l/h", "Débit de la pompe : 440 l/h"):
            sys.exit(f"FAIL: unexpected start {before}")

        # A screen reader hears each step: the spinner sends its new value.
        heard = []

        def on_value(event):
            if event.source is not None and event.source.name == "Vanne 2, ouverture":
                heard.append(event.source.queryValue().currentValue)

        pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
        actions = valve.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        print("actions:", names)
        decrease = next(i for i, n in enumerate(names) if n.lower().startswith("decrease"))
        actions.doAction(decrease)

        context = GLib.MainContext.default()
        deadline = time.time() + 10
        while time.time() < deadline and (opening.name == "4,00" or not heard):
            while context.iteration(False):
                pass
            time.sleep(0.05)
        pyatspi.Registry.deregisterEventListener(on_value, "object:property-change:accessible-value")
        print("heard:", heard)
        if not heard or abs(heard[-1] - 3.95) > 1e-9:
            sys.exit(f"FAIL: no value change heard for the step, {heard}")
        after = (opening.name, flow.name, total.name, valve.queryValue().currentValue)
        print("after:", after)
        if (after[0] != "3,95" or after[1] != "Débit du circuit 2 : 104 l/h" or after[2] == before[2]
                or abs(after[3] - 3.95) > 1e-9):
            sys.exit(f"FAIL: after one step down {after}")

        # The hidden resistance spinner of circuit 2 does nothing for an assistive tool: the
        # mouse cannot reach it until the teacher opens the resistance view.
        hidden = wait_for("the resistance spinner of circuit 2", lambda: named("Résistance du circuit 2"))
        setting = described("Résistance du circuit 2")
        # (Qt's bridge lists the step actions of every spinner; the spinner refuses them.)
        hidden_actions = hidden.queryAction()
        for i in range(hidden_actions.nActions):
            if hidden_actions.getName(i).lower().startswith(("increase", "decrease")):
                hidden_actions.doAction(i)
        hidden.queryValue().currentValue = 60
        time.sleep(0.5)
        if setting.name != "1" or flow.name != after[1]:
            sys.exit(f"FAIL: the hidden spinner took a value: {setting.name}, flow {flow.name}")
        print("PASS: read 3,95 and the new flows through AT-SPI; the hidden spinner refused 60")
    finally:
        app_process.terminate()
        app_process.wait(10)
        bus.terminate()
        xvfb.terminate()


if __name__ == "__main__":
    main()
