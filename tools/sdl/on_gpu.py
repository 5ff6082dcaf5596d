#!/usr/bin/env python3
"""Runs a command with SDL's OpenGL renderer (Mesa) on an Xvfb display of its own, so that
offscreen tests draw through the GPU path players get; exits with the command's status.
  tools/sdl/on_gpu.py COMMAND [ARG ...]
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb_display import gpu_environment, start_xvfb  # noqa: E402


def main():
    if len(sys.argv) < 2:
        print("usage: on_gpu.py COMMAND [ARG ...]", file=sys.stderr)
        return 2
    try:
        xvfb, display = start_xvfb(1280, 1024)
    except (OSError, RuntimeError) as e:
        print("on_gpu: no Xvfb (tools/install_deps.sh installs it): %s" % e, file=sys.stderr)
        return 1
    try:
        return subprocess.call(sys.argv[1:], env=gpu_environment(display))
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    sys.exit(main())
