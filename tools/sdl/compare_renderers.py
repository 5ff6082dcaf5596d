#!/usr/bin/env python3
"""The game drawn offscreen by SDL's software renderer and by its OpenGL renderer (Mesa, on an
Xvfb display of its own), shot at the same moments of the same seeded run, and compared: a
drawing fault in either renderer shows as pictures that differ.

  tools/sdl/compare_renderers.py --shots SDL_SCREENSHOTS --out DIR [--screen WxH]

Tolerance: a pixel differs when a channel differs by more than 6 % (15 of 255); the menu, a
level's start and the help page may have at most 0.5 % of their pixels differ; the final panel
at most 12 % (its glow turns with the GPU and is drawn still by the software renderer, its one
visual difference). Exit 0 when every pair is within it, 1 otherwise.
"""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import gpu_environment, start_xvfb  # noqa: E402

FUZZ = "6%"
SHARE_AT_MOST = {"menu": 0.005, "level_start": 0.005, "help": 0.005, "final": 0.12}


def shoot(shots, out, prefix, screen, env, help_page):
    cmd = [shots, out, prefix, screen, "English"] + (["help"] if help_page else [])
    result = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if result.returncode != 0:
        sys.stdout.write(result.stdout.decode(errors="replace"))
        raise SystemExit("compare_renderers: %s failed (%s)" % (" ".join(cmd), prefix))


def differing(a, b):
    """How many pixels of A and B differ beyond the fuzz (ImageMagick prints it on stderr)."""
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, a, b, "null:"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    text = result.stderr.decode().strip().split()[0] if result.stderr else ""
    try:
        return int(float(text))
    except ValueError:
        raise SystemExit("compare_renderers: cannot compare %s and %s: %s" % (a, b, text))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--shots", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--screen", default="540x1170")
    args = ap.parse_args()
    for tool in ("Xvfb", "compare"):
        if not shutil.which(tool):
            raise SystemExit("compare_renderers: %s missing (tools/install_deps.sh installs it)"
                             % tool)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    software = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    software.pop("SDL_RENDER_DRIVER", None)
    xvfb, display = start_xvfb(1280, 1024)
    try:
        for help_page in (False, True):
            shoot(args.shots, args.out, "software", args.screen, software, help_page)
            shoot(args.shots, args.out, "opengl", args.screen, gpu_environment(display), help_page)
    finally:
        xvfb.terminate()
        xvfb.wait()
    w, h = (int(v) for v in args.screen.split("x"))
    failed = False
    for name, most in SHARE_AT_MOST.items():
        a = os.path.join(args.out, "software_%s.png" % name)
        b = os.path.join(args.out, "opengl_%s.png" % name)
        share = differing(a, b) / float(w * h)
        ok = share <= most
        failed |= not ok
        print("compare_renderers: %s: %.3f %% of the pixels differ (at most %.1f %%)%s"
              % (name, share * 100, most * 100, "" if ok else ": FAILED"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
