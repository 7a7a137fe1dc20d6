#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind student hears: runs the program under the Orca screen reader on a virtual X
server, presses keys as the student would, and reads what Orca says from its debug output
(speech-dispatcher writes to ALSA's null device: no sound card is needed). Checks that

- a valve step speaks its circuit's new results, with decimal commas; a held key speaks once;
- Tab to the pump speeds names the selected one, and the arrow keys say what the pump gives;
- the help is read line by line;
- typing the access code speaks no character of it.

Only the program's own words are looked for, not Orca's role words, which depend on the
language. Run inside its own D-Bus session:

    dbus-run-session -- orca_speech.py PROGRAM SECRET_FIELD_PROBE HELP_HTML
"""
import html.parser
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
failures = []


def check(condition, what, heard):
    print(("PASS: " if condition else "FAIL: ") + what)
    if not condition:
        print("      heard:", heard)
        failures.append(what)


class Session:
    """An X server with a window manager, the accessibility bus, and Orca speaking to
    nowhere, in a scratch home; everything started here is stopped by its own pid."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="ormelage-orca-")
        home = os.path.join(self.work, "home")
        run = os.path.join(self.work, "run")
        config = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(config)
        os.makedirs(run, mode=0o700)
        with open(os.path.join(home, ".asoundrc"), "w") as asoundrc:
            asoundrc.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        # Without a sound server speech-dispatcher stalls on its audio output and Orca goes
        # silent after two sentences: ALSA's null device keeps it going.
        with open("/etc/speech-dispatcher/speechd.conf") as system:
            conf = re.sub(r"(?m)^#* *AudioOutputMethod .*$", 'AudioOutputMethod "alsa"', system.read())
        if not re.search(r'(?m)^AudioOutputMethod "alsa"', conf):
            conf += '\nAudioOutputMethod "alsa"\n'
        with open(os.path.join(config, "speechd.conf"), "w") as local:
            local.write(conf)
        self.run_dir = run
        self.processes = []
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                   pass_fds=(write,))
        os.close(write)
        with os.fdopen(read) as pipe:
            display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=run, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self.start(["openbox"])
        time.sleep(1)
        self.debug = os.path.join(self.work, ".orca-debug")

    def start(self, command, **kwargs):
        process = subprocess.Popen(command, env=getattr(self, "env", None), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def wait_for_application(self, name):
        """Waits until the program named `name` is on the accessibility bus with a window."""
        os.environ.update(DISPLAY=self.env["DISPLAY"])
        from atspi_valve import application, wait_for  # only once the bus runs

        def shown():
            app = application(name)
            return app if app is not None and app.childCount > 0 else None

        wait_for(f"{name} on the accessibility bus", shown, 60)
        time.sleep(1)

    def start_orca(self):
        self.start(["/usr/bin/python3", os.path.join(HERE, "orca_line_buffered.py"), "--replace", "-u",
                    os.path.join(self.work, "orca-prefs"), "--debug-file=" + self.debug])
        deadline = time.time() + 60
        while time.time() < deadline and not self.said():
            time.sleep(0.2)
        if not self.said():
            sys.exit("FAIL: Orca said nothing at start")
        self.settle()

    def said(self):
        """Every line Orca has spoken so far."""
        try:
            with open(self.debug, errors="replace") as debug:
                lines = debug.read().splitlines()
        except FileNotFoundError:
            return []
        spoken = []
        for line in lines:
            # "SPEECH OUTPUT: 'words' {'established': ...}": the words, without the voice after them
            _, marker, rest = line.partition("SPEECH OUTPUT: '")
            if marker:
                spoken.append(rest.split("{'established'")[0].strip().removesuffix("'").strip())
        return spoken

    def settle(self, quiet=1.5, longest=15):
        """Waits until Orca has been silent for `quiet` seconds."""
        deadline = time.time() + longest
        count, since = len(self.said()), time.time()
        while time.time() < deadline:
            time.sleep(0.1)
            now = len(self.said())
            if now != count:
                count, since = now, time.time()
            elif time.time() - since >= quiet:
                return

    def keys(self, *keys):
        """Presses the keys one after the other; returns what Orca said after them."""
        before = len(self.said())
        for key in keys:
            subprocess.run(["xdotool", "key", "--delay", "100", key], env=self.env, check=True)
            time.sleep(0.4)
        self.settle()
        return self.said()[before:]

    def hold(self, key, seconds):
        before = len(self.said())
        subprocess.run(["xdotool", "keydown", key], env=self.env, check=True)
        time.sleep(seconds)
        subprocess.run(["xdotool", "keyup", key], env=self.env, check=True)
        self.settle()
        return self.said()[before:]

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        # Orca started speech-dispatcher for this home; its pid file names it, and its speech
        # modules are its children.
        try:
            with open(os.path.join(self.run_dir, "speech-dispatcher", "pid", "speech-dispatcher.pid")) as pid_file:
                dispatcher = int(pid_file.read().split()[0])
            children = subprocess.run(["ps", "-o", "pid=", "--ppid", str(dispatcher)], capture_output=True,
                                      text=True).stdout.split()
            os.kill(dispatcher, signal.SIGTERM)
            time.sleep(0.5)
            for child in children:
                try:
                    os.kill(int(child), signal.SIGTERM)
                except ProcessLookupError:
                    pass
        except (FileNotFoundError, ValueError, IndexError, ProcessLookupError):
            pass
        shutil.rmtree(self.work, ignore_errors=True)


class Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.parts = []

    def handle_data(self, data):
        self.parts.append(data)


def words(text):
    return " ".join(text.split())


def main():
    program, probe, help_html = sys.argv[1:4]
    session = Session()
    try:
        window = session.start([program])
        session.wait_for_application(os.path.basename(program))
        session.start_orca()

        # 1. A valve step speaks the circuit's new results, with decimal commas.
        heard = session.keys("Tab")
        check(any(line.startswith("Vanne 1, ouverture 4,00 ; circuit 1 : ") for line in heard),
              "Tab to valve 1 names it, with its opening and its circuit's results", heard)
        heard = session.keys("Down")
        check(any(re.match(r"3,95 ; circuit 1 : \d+ l/h, \d+ %, \d+,\d °C", line) for line in heard),
              "a step down speaks the new opening and circuit 1's flow, percentage and room temperature", heard)
        held = session.hold("Down", 1.5)
        results = [line for line in held if re.match(r"\d,\d\d ; circuit 1 : ", line)]
        check(len(results) == 1 and not results[0].startswith("3,90"),
              "a held Down speaks once, the opening it ends at", held)
        check(not any(re.search(r"\d\.\d", line) for line in heard + held), "no number is spoken with a point",
              heard + held)

        # 2. Tab to the pump speeds names the selected one; an arrow says what the pump gives.
        heard = session.keys(*["Tab"] * 10)
        tail = heard[-4:]
        check(any("Variable" in line for line in tail) and not any("Vitesse" in line for line in tail),
              "Tab lands on the selected speed, « Variable », and names no other", heard)
        heard = session.keys("Left")
        check(any("Vitesse 3" in line for line in heard) and any(re.search(r"pompe : \d+ kPa, \d+ l/h", line)
                                                                 for line in heard),
              "Left selects « Vitesse 3 » and says what the pump gives", heard)

        # 3. The help, read line by line with the arrow keys.
        session.keys("F1")
        help_text = Text()
        with open(help_html, encoding="utf-8") as page:
            help_text.feed(page.read())
        whole = words(" ".join(help_text.parts))
        lines = [session.keys("Down"), session.keys("Down")]
        spoken = [words(" ".join(line)) for line in lines]
        check(all(len(line) > 20 and line in whole for line in spoken) and spoken[0] != spoken[1],
              "Down reads the help's lines one after the other", spoken)
        window.terminate()
        window.wait(10)
        session.settle()

        # 4. The access code: no character of it is spoken.
        session.start([probe])
        session.wait_for_application(os.path.basename(probe))
        session.settle(quiet=2)
        code = "secret7"
        heard = session.keys(*code)
        check(len(heard) > 0 and not any(character in line for line in heard for character in code),
              "typing the access code speaks no character of it", heard)
        check(not any(code in line for line in session.said()), "the code is never spoken", heard)
        session.keys("Return")
    finally:
        session.stop()
    if failures:
        sys.exit(f"FAIL: {len(failures)} of the checks")
    print("PASS: Orca speaks the results, the selected speed and the help, and no character of the code")


if __name__ == "__main__":
    main()
