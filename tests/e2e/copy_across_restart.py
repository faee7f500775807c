"""Drives the built emulator as a user does, on the virtual display it runs under (xvfb-run).

Each tour of an app is a test case of its own, on fresh settings, work and runtime folders, the
work folder holding only the retained settings of a calculator already set up (so that the
first-start wizard does not open): one tour's failure leaves the others to run. In each start the
window is found with a bounded wait and clicked once (without a window manager the keyboard
reaches it only then), and but for the Home tour's second start Home and an entry of 0 are typed
until Copy gives the 0 back (the calculator answers only once it runs). Any sanitizer report
in the program's output fails the tour.

- Home: "2+3" and Return are typed, Copy (Ctrl+C) must put "5" on the system clipboard; the
  copies of 5+i and 5000 must read "5+i" and "5000" (no characters of the calculator's own font);
  "2×3÷4" put on the clipboard and pasted (Ctrl+V) must give 1.5; then 1/0 is entered and its
  message closed. Exit (Ctrl+Q) must end the program with status 0 and leave the calculator's
  settings file in the work folder. A second start on the same folders must give the error result
  again on Copy: the history, its error result among it, was kept.
- Spreadsheet: STARTAPP("Spreadsheet"), "5" and Return, "=A1*2" and Return, Up: Copy must give the
  formula "=A1*2"; after Exit a second start on the same folders, Home, "Spreadsheet.A2" and
  Return: Copy must give 10, the saved sheet read back.
- Geometry: STARTAPP("Geometry"), its Symb skin key clicked, "point(1,2)" and Return, Home,
  "Instruction" and Return: Copy must give the construction's text; a second start on the same
  folders, Home, "Instruction" and Return must copy the same; then STARTAPP("Geometry"), Plot, a
  click at the screen's centre, "s" (the segment tool's letter), Return, a click 30 pixels to the
  right, Return; Home, "Instruction" and Return: Copy must hold the two new points and
  "GD:= segment(GB,GC)".
- 3D grapher: STARTAPP("Graph 3D"), Symb, "SIN(X)*COS(Y)" and Return, Plot: within a few seconds
  a capture of the window shows the surface at the sketch's centre (red 0, blue above 0, the box's
  centre lies on it), and a drag of 40 pixels to the right changes the sketch's centre column;
  Home, FZ1:="X*Y/4", Plot, after 3 seconds a click at the sketch's centre, Home, "Z-X*Y/4" and
  Return: Copy must give 0 (the click put the cursor on the surface and its point reached Home).
- One-variable statistics: STARTAPP("Dudizivivo 1Ver") opens its data editor, 0.5 and 9.5 are
  typed into D1, the View key's Autoscale row is chosen (the Plot view autoscales its histogram),
  Home, "Hmax" and Return: Copy must give 11, the histogram range the autoscale stored.
- Inference: its icon clicked in the Apps library, the Num key and the Calc soft key clicked (the
  default Z test), Home, "Prob" and Return: Copy must give the test's P value.
- Implicit: STARTAPP("Implicit"), Symb, "X*X+Y*Y=4" and Return, Plot, the Menu and Trace soft
  keys, 4 (Points of Interest) and 1 (X-Intercepts); after a wait, Home, "X" and Return: Copy must
  give 2 or -2, the intercept the trace searched for.
- Spreadsheet statistics: 1 to 4 typed down column A, "=STAT1(A1:A4)" in C1: Copy on D2 must give
  the mean 2.5 and on D11 the count 4.
- Finance: STARTAPP("Finance"), the Num key, 360, 6 and 200000 typed into N, I%YR and PV (each
  Return moves on to the next field, PMT last), the Solve soft key, Home, "PMT" and Return: Copy
  must give the monthly payment in the app's fixed format.

Usage: copy_across_restart.py PROGRAM [TOUR...] (the tours are the test cases' names, such as
Tours.test_home; without one every tour runs)
"""
import os
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

WINDOW_WAIT = 30  # seconds for the window to appear
CLIPBOARD_WAIT = 10
EXIT_WAIT = 10
# A point of the skin's body above the screen, below the menu bar: no key, no touch.
CLICK_AT = ("200", "40")
# What Copy gives for the result of 1/0.
ERROR_RESULT = "Division by zero"
# The Symb key of the skin, in the window, and what Copy gives for the Geometry construction.
SYMB_KEY = ("103", "346")
GEOMETRY_TEXT = '"GA:= point(1,2); // c(FF000000) v(1) \\n"'
# The Plot key of the skin, and the 3D sketch on the screen: its top-left corner and size.
PLOT_KEY = ("40", "390")
# The View key of the skin.
VIEW_KEY = ("228", "390")
# The Apps and Num keys of the skin, the Inference app's icon in the Apps library, the sixth soft
# key, and the P value of the Inference app's default Z test.
APPS_KEY = ("40", "346")
NUM_KEY = ("355", "390")
INFERENCE_ICON = ("315", "175")
SOFT_KEY_6 = ("332", "296")
# The second soft key (the Implicit Plot view's Trace key) and the time its search may take.
SOFT_KEY_2 = ("118", "296")
TRACE_SEARCH_WAIT = 4
INFERENCE_P = "0.172021922639"
# The Finance TVM worksheet's payment of a 30-year loan of 200,000 at 6 %, as Copy gives it.
FINANCE_PMT = "-1199.10"
# The centre of the screen in the window.
SCREEN_CENTRE = ("200", "176")
SKETCH = (40, 66, 320, 219)
SURFACE_WAIT = 20
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class Failure(Exception):
    pass


def retained_settings():
    """The 164-byte retained settings record of a calculator set up in English with the light
    theme and its default shade: version 3, language 1, shade 4, then the CRC-32 register (no
    inversions) of bytes 4 to 163 started at 0x37D83BF0 in front."""
    body = struct.pack("<II", 3, 1) + bytes(64) + struct.pack("<II", 0, 4) + bytes(16) + bytes(64)
    register = ~zlib.crc32(body, ~0x37D83BF0 & 0xFFFFFFFF) & 0xFFFFFFFF
    return struct.pack("<I", register) + body


def run(args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


def find_window(program):
    """The program's window id, waiting at most WINDOW_WAIT seconds."""
    deadline = time.monotonic() + WINDOW_WAIT
    while time.monotonic() < deadline:
        if program.poll() is not None:
            raise Failure(f"the program ended before its window showed (status {program.returncode})")
        try:
            found = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "ZQ Kelda"], timeout=2)
            ids = found.stdout.split()
            if ids:
                return ids[-1]
        except subprocess.TimeoutExpired:
            pass
    raise Failure("no window within %d s" % WINDOW_WAIT)


def put_on_clipboard(text):
    """Puts text on the clipboard; xclip serves it from the background until another owner comes."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True, timeout=5)


def enter(text):
    run(["xdotool", "type", "--delay", "60", text])
    run(["xdotool", "key", "Return"])


def clipboard_becomes(expected):
    deadline = time.monotonic() + CLIPBOARD_WAIT
    seen = None
    while time.monotonic() < deadline:
        run(["xdotool", "key", "ctrl+c"])
        try:
            seen = run(["xclip", "-o", "-selection", "clipboard"], timeout=3).stdout
        except subprocess.TimeoutExpired:
            seen = None
        if seen == expected:
            return
        time.sleep(0.2)
    raise Failure(f"the clipboard holds {seen!r}, not {expected!r}")


def clipboard_becomes_one_of(expected):
    """Copies until the clipboard holds one of the expected texts."""
    deadline = time.monotonic() + CLIPBOARD_WAIT
    seen = None
    while time.monotonic() < deadline:
        run(["xdotool", "key", "ctrl+c"])
        try:
            seen = run(["xclip", "-o", "-selection", "clipboard"], timeout=3).stdout
        except subprocess.TimeoutExpired:
            seen = None
        if seen in expected:
            return
        time.sleep(0.2)
    raise Failure(f"the clipboard holds {seen!r}, not one of {expected!r}")


def clipboard_holds(pieces):
    """Copies until the clipboard holds every piece, in order."""
    deadline = time.monotonic() + CLIPBOARD_WAIT
    seen = None
    while time.monotonic() < deadline:
        run(["xdotool", "key", "ctrl+c"])
        try:
            seen = run(["xclip", "-o", "-selection", "clipboard"], timeout=3).stdout
        except subprocess.TimeoutExpired:
            seen = None
        at = 0
        for piece in pieces:
            at = seen.find(piece, at) if seen is not None and at >= 0 else -1
        if at >= 0:
            return
        time.sleep(0.2)
    raise Failure(f"the clipboard holds {seen!r}, not {pieces!r} in order")


def pixels(window, x, y, width, height):
    """The window's pixels in a rectangle, row by row, as 0xRRGGBB."""
    out = run(["import", "-window", window, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
               "txt:-"]).stdout
    found = []
    for line in out.splitlines():
        mark = line.find("#")
        if line.startswith("#") or mark < 0:
            continue
        found.append(int(line[mark + 1:mark + 7], 16))
    if len(found) != width * height:
        raise Failure(f"a capture of {width}x{height} pixels gave {len(found)}")
    return found


def surface_at_centre(window):
    """The sketch's centre pixel once it shows the surface (red 0, blue above 0), waiting."""
    cx, cy = SKETCH[0] + SKETCH[2] // 2, SKETCH[1] + SKETCH[3] // 2
    deadline = time.monotonic() + SURFACE_WAIT
    seen = None
    while time.monotonic() < deadline:
        seen = pixels(window, cx, cy, 1, 1)[0]
        if seen >> 16 == 0 and seen & 0xFF > 0:
            return
        time.sleep(0.5)
    raise Failure(f"the sketch's centre shows {seen:06X}, not the surface")


def drag_turns_the_box(window):
    cx, cy = SKETCH[0] + SKETCH[2] // 2, SKETCH[1] + SKETCH[3] // 2
    before = pixels(window, cx, SKETCH[1], 1, SKETCH[3])
    run(["xdotool", "mousemove", "--window", window, str(cx - 20), str(cy), "mousedown", "1"])
    for x in range(cx - 15, cx + 25, 5):
        run(["xdotool", "mousemove", "--window", window, str(x), str(cy)])
        time.sleep(0.1)
    run(["xdotool", "mouseup", "1"])
    time.sleep(2)
    after = pixels(window, cx, SKETCH[1], 1, SKETCH[3])
    changed = sum(1 for a, b in zip(before, after) if a != b)
    if changed <= 5:
        raise Failure(f"a drag changed {changed} pixels of the sketch's centre column")


class Session:
    def __init__(self, program, env, log, probe=True):
        self.started = time.monotonic()
        self.process = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.window = find_window(self.process)
        print("window shown after %.2f s" % (time.monotonic() - self.started))
        run(["xdotool", "mousemove", "--window", self.window, *CLICK_AT, "click", "1"])
        if probe:
            self.wait_until_ready()

    def wait_until_ready(self):
        """The window shows before the calculator runs (keys typed meanwhile wait for it, Copy
        answers only once it runs): Home and an entry of 0 are typed until Copy gives the 0 back
        (the entry stays in the history), waiting at most WINDOW_WAIT seconds."""
        put_on_clipboard("not yet")
        deadline = time.monotonic() + WINDOW_WAIT
        while time.monotonic() < deadline:
            # Home twice, apart: the calculator may start to take keys between the two, and the
            # 0 must reach Home, not the view a start reopens.
            run(["xdotool", "key", "Home"])
            time.sleep(0.5)
            run(["xdotool", "key", "Home"])
            enter("0")
            for _ in range(5):
                run(["xdotool", "key", "ctrl+c"])
                try:
                    if run(["xclip", "-o", "-selection", "clipboard"], timeout=3).stdout == "0":
                        print("keys taken after %.2f s" % (time.monotonic() - self.started))
                        return
                except subprocess.TimeoutExpired:
                    pass
                time.sleep(0.2)
        raise Failure("the calculator took no keys within %d s" % WINDOW_WAIT)

    def quit(self):
        run(["xdotool", "key", "ctrl+q"])
        try:
            status = self.process.wait(EXIT_WAIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise Failure("Exit did not end the program within %d s" % EXIT_WAIT)
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def click(window, at):
    run(["xdotool", "mousemove", "--window", window, *at, "click", "1"])


class Tours(unittest.TestCase):
    """One app's tour per test case; the fixture gives each fresh folders and checks its output."""

    program = None

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = self.folder.name
        self.env = dict(os.environ)
        for name in ("config", "home", "runtime"):
            os.makedirs(os.path.join(root, name), mode=0o700)
        self.env.update(XDG_CONFIG_HOME=os.path.join(root, "config"), HOME=os.path.join(root, "home"),
                        XDG_RUNTIME_DIR=os.path.join(root, "runtime"))
        self.env.pop("ZQ_KELDA_RESOURCES", None)
        # The window needs no GL; the virtual display's software GL driver would leave its own
        # allocations to the leak checker.
        self.env["QT_XCB_GL_INTEGRATION"] = "none"
        self.calculator = os.path.join(root, "home", "Documents", "ZQ Kelda", "Calculators", "Kelda")
        os.makedirs(self.calculator)
        with open(os.path.join(self.calculator, "settings"), "wb") as f:
            f.write(retained_settings())
        self.log_path = os.path.join(root, "program.log")
        self.log = open(self.log_path, "w")
        self.sessions = []

    def tearDown(self):
        for session in self.sessions:
            session.kill()
        self.log.close()
        self.folder.cleanup()

    def start(self, probe=True):
        """Starts the program on the tour's folders; with probe, once it takes keys at Home."""
        session = Session(self.program, self.env, self.log, probe)
        self.sessions.append(session)
        return session

    def tour(self, steps):
        """Runs the tour's steps; a failed step or a sanitizer report fails it with the output."""
        failure = None
        try:
            steps()
        except (Failure, subprocess.TimeoutExpired) as error:
            failure = str(error)
        for session in self.sessions:
            session.kill()
        self.log.flush()
        with open(self.log_path, errors="replace") as log:
            output = log.read()
        if failure is None and any(mark in output for mark in SANITIZER_MARKS):
            failure = "a sanitizer reported"
        if failure is not None:
            self.fail(failure + "\n---- program output ----\n" + output)

    def test_home(self):
        def steps():
            first = self.start()
            enter("2+3")
            clipboard_becomes("5")
            print("first Home result copied after %.2f s" % (time.monotonic() - first.started))
            enter("5+i")
            clipboard_becomes("5+i")
            enter("5000")
            clipboard_becomes("5000")
            put_on_clipboard("2×3÷4")
            run(["xdotool", "key", "ctrl+v"])
            run(["xdotool", "key", "Return"])
            clipboard_becomes("1.5")
            enter("1/0")
            time.sleep(1)
            run(["xdotool", "key", "Escape"])
            clipboard_becomes(ERROR_RESULT)
            first.quit()
            settings = os.path.join(self.calculator, "calc.zqsettings")
            if not os.path.isfile(settings):
                raise Failure("no " + settings)
            # No entry first: the copy must find the kept error result.
            second = self.start(probe=False)
            clipboard_becomes(ERROR_RESULT)
            second.quit()
        self.tour(steps)

    def test_spreadsheet(self):
        def steps():
            first = self.start()
            enter('STARTAPP("Spreadsheet")')
            time.sleep(1)
            enter("5")
            enter("=A1*2")
            run(["xdotool", "key", "Up"])
            clipboard_becomes("=A1*2")
            first.quit()
            second = self.start()
            run(["xdotool", "key", "Home"])
            enter("Spreadsheet.A2")
            clipboard_becomes("10")
            second.quit()
        self.tour(steps)

    def test_geometry(self):
        def steps():
            first = self.start()
            enter('STARTAPP("Geometry")')
            time.sleep(1)
            click(first.window, SYMB_KEY)
            time.sleep(1)
            enter("point(1,2)")
            run(["xdotool", "key", "Home"])
            enter("Instruction")
            clipboard_becomes(GEOMETRY_TEXT)
            first.quit()
            second = self.start()
            run(["xdotool", "key", "Home"])
            enter("Instruction")
            clipboard_becomes(GEOMETRY_TEXT)
            # A segment drawn with the tools: a click at the screen's centre, the segment's letter,
            # Enter, a click 30 pixels to the right, Enter.
            enter('STARTAPP("Geometry")')
            time.sleep(1)
            click(second.window, PLOT_KEY)
            time.sleep(1)
            click(second.window, SCREEN_CENTRE)
            time.sleep(0.5)
            run(["xdotool", "type", "s"])
            run(["xdotool", "key", "Return"])
            click(second.window, (str(int(SCREEN_CENTRE[0]) + 30), SCREEN_CENTRE[1]))
            time.sleep(0.5)
            run(["xdotool", "key", "Return"])
            time.sleep(0.5)
            run(["xdotool", "key", "Home"])
            enter("Instruction")
            clipboard_holds(["GA:= point(1,2)", "GB:= point(", "GC:= point(", "GD:= segment(GB,GC)"])
            second.quit()
        self.tour(steps)

    def test_threed(self):
        def steps():
            session = self.start()
            enter('STARTAPP("Graph 3D")')
            time.sleep(1)
            click(session.window, SYMB_KEY)
            time.sleep(1)
            enter("SIN(X)*COS(Y)")
            click(session.window, PLOT_KEY)
            surface_at_centre(session.window)
            drag_turns_the_box(session.window)
            # A click on the surface puts the cursor there: Home's Z is the surface's value at X, Y.
            run(["xdotool", "key", "Home"])
            enter('FZ1:="X*Y/4"')
            click(session.window, PLOT_KEY)
            time.sleep(3)
            click(session.window, (str(SKETCH[0] + SKETCH[2] // 2), str(SKETCH[1] + SKETCH[3] // 2)))
            time.sleep(1)
            run(["xdotool", "key", "Home"])
            enter("Z-X*Y/4")
            clipboard_becomes("0")
            session.quit()
        self.tour(steps)

    def test_statistics(self):
        def steps():
            session = self.start()
            enter('STARTAPP("Dudizivivo 1Ver")')
            time.sleep(1)
            enter("0.5")
            enter("9.5")
            click(session.window, VIEW_KEY)
            time.sleep(1)
            run(["xdotool", "key", "Down"])
            run(["xdotool", "key", "Return"])
            time.sleep(2)
            run(["xdotool", "key", "Home"])
            enter("Hmax")
            clipboard_becomes("11")
            session.quit()
        self.tour(steps)

    def test_inference(self):
        def steps():
            session = self.start()
            for key in (APPS_KEY, INFERENCE_ICON, NUM_KEY, SOFT_KEY_6):
                click(session.window, key)
                time.sleep(1)
            run(["xdotool", "key", "Home"])
            enter("Prob")
            clipboard_becomes(INFERENCE_P)
            session.quit()
        self.tour(steps)

    def test_implicit(self):
        def steps():
            session = self.start()
            enter('STARTAPP("Implicit")')
            time.sleep(1)
            click(session.window, SYMB_KEY)
            time.sleep(1)
            enter("X*X+Y*Y=4")
            for key in (PLOT_KEY, SOFT_KEY_6, SOFT_KEY_2):
                click(session.window, key)
                time.sleep(1)
            run(["xdotool", "type", "--delay", "100", "41"])
            time.sleep(TRACE_SEARCH_WAIT)
            run(["xdotool", "key", "Home"])
            enter("X")
            clipboard_becomes_one_of(("2", "-2"))
            session.quit()
        self.tour(steps)

    def test_spreadsheet_statistics(self):
        def steps():
            session = self.start()
            # 1 to 4 down A from A1, a one-variable statistics block in C1, its mean in D2 and
            # its n in D11.
            enter('STARTAPP("Spreadsheet")')
            time.sleep(1)
            for value in ("1", "2", "3", "4"):
                enter(value)
            for key in ("Up", "Up", "Up", "Up", "Right", "Right"):
                run(["xdotool", "key", key])
            enter("=STAT1(A1:A4)")
            run(["xdotool", "key", "Right"])
            clipboard_becomes("2.5")
            for _ in range(9):
                run(["xdotool", "key", "Down"])
            clipboard_becomes("4")
            session.quit()
        self.tour(steps)

    def test_finance(self):
        def steps():
            session = self.start()
            enter('STARTAPP("Finance")')
            time.sleep(1)
            click(session.window, NUM_KEY)
            time.sleep(1)
            for value in ("360", "6", "200000"):
                enter(value)
            click(session.window, SOFT_KEY_6)
            time.sleep(1)
            run(["xdotool", "key", "Home"])
            enter("PMT")
            clipboard_becomes(FINANCE_PMT)
            session.quit()
        self.tour(steps)


def main():
    Tours.program = os.path.abspath(sys.argv[1])
    names = sys.argv[2:]
    loader = unittest.TestLoader()
    suite = loader.loadTestsFromNames(names, sys.modules[__name__]) if names else loader.loadTestsFromTestCase(Tours)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
