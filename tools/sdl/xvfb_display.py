"""A virtual X display of its own for a test: Xvfb started on a free display number."""
import os
import subprocess


def start_xvfb(width, height):
    """Starts Xvfb with one screen of WIDTH x HEIGHT; returns (process, ":N"), or raises
    RuntimeError when it does not start."""
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                             "%dx%dx24" % (width, height), "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_fd, 16)
        if not chunk:
            os.close(read_fd)
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_fd)
    return proc, ":" + number.decode().strip()


def gpu_environment(display, driver="opengl"):
    """The environment that makes SDL draw with DRIVER (Mesa's OpenGL) on DISPLAY."""
    return dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_RENDER_DRIVER=driver,
                SDL_AUDIODRIVER="dummy")
