#!/usr/bin/env python3
"""Plays the game in a real window under Xvfb with xdotool clicks and checks the screenshots.

Starts its own Xvfb, opens the game window, replays the bot's menu taps (recorded headless by
sdl_menu_taps) as clicks, then clicks a linkable pair of tiles found from the game's trace, and
checks the screenshots: tiles drawn inside the board area, a visible change where the pair was,
text drawn in the heads-up display. Exit 0 on success, 77 when the tools cannot be had.
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import gpu_environment, start_xvfb  # noqa: E402
SKIP = 77


def fail(message):
    print("xvfb_play_test: FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def ensure_tools():
    needed = ["Xvfb", "xdotool", "import", "convert"]
    if all(shutil.which(t) for t in needed):
        return
    if subprocess.call([os.path.join(ROOT, "tools", "install_deps.sh")]) != 0 or not all(
            shutil.which(t) for t in needed):
        print("xvfb_play_test: Xvfb, xdotool or ImageMagick missing and not installable; skipped")
        sys.exit(SKIP)


class Trace:
    """The game's trace, read as it grows."""

    def __init__(self, path):
        self.path, self.offset, self.events = path, 0, []

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8") as f:
            f.seek(self.offset)
            data = f.read()
        complete = data[:data.rfind("\n") + 1]
        self.offset += len(complete.encode("utf-8"))
        for line in complete.splitlines():
            try:
                self.events.append(json.loads(line))
            except ValueError:
                pass

    def wait(self, predicate, timeout, what):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.poll()
            for e in reversed(self.events):
                if predicate(e):
                    return e
            time.sleep(0.05)
        fail("timed out waiting for " + what)

    def last(self, ev):
        self.poll()
        for e in reversed(self.events):
            if e.get("ev") == ev:
                return e
        return None


def linkable(cells, max_x, ext_max_y, a, b):
    """True when a path of at most three straight segments through empty cells joins a and b."""
    occupied = {(x, y) for x, y, idx, _ in cells if idx > 0}
    inside = lambda x, y: 0 <= x <= max_x and 0 <= y < ext_max_y
    free = lambda p: p == b or (inside(*p) and p not in occupied)
    # Breadth-first over (cell, direction) counting turns.
    from collections import deque
    best = {}
    queue = deque()
    for d in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        queue.append((a, d, 1))
    while queue:
        (x, y), d, segs = queue.popleft()
        nxt = (x + d[0], y + d[1])
        if not free(nxt):
            continue
        if nxt == b:
            return True
        key = (nxt, d)
        if best.get(key, 9) <= segs:
            continue
        best[key] = segs
        queue.append((nxt, d, segs))
        if segs < 3:
            for nd in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if nd != d and nd != (-d[0], -d[1]):
                    queue.append((nxt, nd, segs + 1))
    return False


def screenshot(display, window, path):
    if subprocess.call(["import", "-display", display, "-window", window, path]) != 0:
        fail("screenshot failed")


def pixels(path):
    """(width, height, bytes) of an RGB image, rows top to bottom."""
    raw = subprocess.check_output(["convert", path, "-depth", "8", "rgb:-"])
    size = subprocess.check_output(["identify", "-format", "%w %h", path]).split()
    return int(size[0]), int(size[1]), raw


def region_mean_diff(a, b, cx, cy, r):
    w, h, pa = a
    _, _, pb = b
    total, n = 0, 0
    for y in range(max(0, cy - r), min(h, cy + r)):
        for x in range(max(0, cx - r), min(w, cx + r)):
            i = (y * w + x) * 3
            total += abs(pa[i] - pb[i]) + abs(pa[i + 1] - pb[i + 1]) + abs(pa[i + 2] - pb[i + 2])
            n += 1
    return total / max(1, n) / 3


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--taps", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--screen", default="540x1170")
    ap.add_argument("--renderer", help="SDL's renderer to draw with (e.g. opengl); the game's "
                    "own choice without")
    args = ap.parse_args()
    ensure_tools()
    width, height = (int(v) for v in args.screen.split("x"))
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)

    taps = [json.loads(l) for l in subprocess.check_output(
        [args.taps, "--screen", args.screen, "--difficulty", "0", "--level", "0"]).decode().splitlines() if l]
    if not taps:
        fail("the bot recorded no menu taps")

    xvfb, display = start_xvfb(width + 200, height + 200)
    if args.renderer:
        env = gpu_environment(display, args.renderer)
    else:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
    trace_path = os.path.join(args.out, "trace.jsonl")
    game = subprocess.Popen([args.game, "--screen", args.screen, "--seed", "7", "--trace", trace_path,
                             "--prefs", os.path.join(args.out, "prefs.sqlite")], env=env,
                            stdout=open(os.path.join(args.out, "game.log"), "w"), stderr=subprocess.STDOUT)
    try:
        xdo = lambda *a: subprocess.check_output(["xdotool"] + list(a), env=env).decode().strip()
        window = xdo("search", "--sync", "--name", "Orchard Pairs").split()[0]
        trace = Trace(trace_path)

        def click(x, y):  # engine pixels (origin bottom-left) -> window coordinates
            xdo("mousemove", "--window", window, str(int(round(x))), str(int(round(height - y))))
            time.sleep(0.05)
            xdo("click", "1")

        for tap in taps:
            seen = trace.wait(lambda e: e.get("ev") == "scene" and e.get("name") == tap["scene"], 30,
                              "scene " + tap["scene"])
            seen.setdefault("_at", time.time())
            delay = seen["_at"] + tap["t"] + 0.4 - time.time()
            if delay > 0:
                time.sleep(delay)
            click(tap["x"], tap["y"])
        trace.wait(lambda e: e.get("ev") == "scene" and e.get("name", "").startswith("MainGame"), 30,
                   "the game scene")
        trace.wait(lambda e: e.get("ev") == "tiles", 30, "tile positions")
        time.sleep(2.0)  # the deal settles
        tiles = trace.last("tiles")["tiles"]
        board = trace.last("board")
        before_png = os.path.join(args.out, "before.png")
        screenshot(display, window, before_png)

        by_cell = {(t[0], t[1]): t for t in tiles}
        pair = None
        for i, a in enumerate(tiles):
            for b in tiles[i + 1:]:
                if a[4] == b[4] and linkable(board["cells"], board["DefMaxX"], board["ExtDefMaxY"],
                                             (a[0], a[1]), (b[0], b[1])):
                    pair = (a, b)
                    break
            if pair:
                break
        if not pair:
            fail("no linkable pair on the board")
        a, b = pair
        click(a[2], a[3])
        time.sleep(0.5)
        click(b[2], b[3])
        removed = lambda e: e.get("ev") == "board" and all(
            c[2] == -1 for c in e["cells"] if (c[0], c[1]) in ((a[0], a[1]), (b[0], b[1])))
        trace.wait(removed, 10, "the pair to be removed")
        time.sleep(1.5)
        after_png = os.path.join(args.out, "after.png")
        screenshot(display, window, after_png)
    finally:
        game.send_signal(signal.SIGTERM)
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
        xvfb.terminate()
        xvfb.wait()

    if args.renderer:
        with open(os.path.join(args.out, "game.log"), encoding="utf-8", errors="replace") as f:
            if "drawing with the %s renderer" % args.renderer not in f.read():
                fail("the game did not draw with the %s renderer (see game.log)" % args.renderer)
    check(before_png, after_png, tiles, pair, width, height)
    print("xvfb_play_test: ok (screenshots in %s)" % args.out)


def check(before_png, after_png, tiles, pair, width, height):
    before, after = pixels(before_png), pixels(after_png)
    w, h, pb = before
    top = lambda y: int(round(height - y))  # screenshots are of the window alone

    def rgb(img, x, y):
        i = (y * img[0] + x) * 3
        return img[2][i], img[2][i + 1], img[2][i + 2]

    xs = sorted({round(t[2]) for t in tiles})
    pitch = min((b - a for a, b in zip(xs, xs[1:]) if b - a > 4), default=40)
    r = max(3, int(pitch * 0.3))
    # Tiles are drawn inside the board area: every tile centre lies in the window and differs
    # from the background colour seen at the window's corner.
    bg = rgb(before, 2, h // 2)
    for t in tiles:
        x, y = int(round(t[2])), top(t[3])
        if not (0 <= x < width and 0 <= y < height):
            fail("tile %s drawn outside the window" % t)
    drawn = sum(1 for t in tiles if sum(abs(p - q) for p, q in zip(rgb(before, int(round(t[2])), top(t[3])), bg)) > 30)
    if drawn < len(tiles) * 0.9:
        fail("only %d of %d tiles drawn" % (drawn, len(tiles)))
    # A visible change where the pair was; little change at a tile that stayed.
    for t in pair:
        d = region_mean_diff(before, after, int(round(t[2])), top(t[3]), r)
        if d < 20:
            fail("no visible change where tile %s was removed (mean difference %.1f)" % (t, d))
    others = [t for t in tiles if t not in pair]
    still = min(region_mean_diff(before, after, int(round(t[2])), top(t[3]), r) for t in others[:10])
    if still > 20:
        fail("tiles that stayed changed too (%.1f)" % still)
    # Text in the heads-up display: near-white pixels in the top band of the window.
    bright = 0
    for y in range(0, int(height * 0.12)):
        for x in range(0, width, 2):
            p = rgb(after, x, y)
            if min(p) > 225:
                bright += 1
    if bright < 30:
        fail("no text drawn in the heads-up display")


if __name__ == "__main__":
    main()
