#!/usr/bin/env python3
"""Runs a command on a virtual X server of its own, with or without a window manager.

    xsession.py [--wm NAME] [--size WxH] -- command [args...]

The command's exit code is passed on. Without Xvfb (or without the window
manager asked for) it prints why and exits 77, which the test command counts
as skipped.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

SKIPPED = 77


def skip(reason):
    print(f"SKIPPED: {reason}", flush=True)
    sys.exit(SKIPPED)


def start_server(size):
    read_end, write_end = os.pipe()
    # Without auto-repeat: on a busy machine the server can wake with a
    # pressed key's repeat due before it has read the release xdotool sent
    # 30 ms after the press, and type the key twice.
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten", "tcp", "-noreset", "-r"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as displays:
        number = displays.readline().strip()
    if not number:
        server.kill()
        skip("Xvfb did not start")
    return server, f":{number}"


def wait_for_window_manager(env, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                               capture_output=True, text=True).stdout
        if "window id" in found:
            return
        time.sleep(0.05)
    raise SystemExit("the window manager did not start")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wm")
    parser.add_argument("--size", default="1024x768")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if shutil.which("Xvfb") is None:
        skip("Xvfb is not installed (scripts/setup-debian.sh installs it)")
    if args.wm and shutil.which(args.wm) is None:
        skip(f"the window manager {args.wm} is not installed (scripts/setup-debian.sh installs it)")
    server, display = start_server(args.size)
    env = dict(os.environ, DISPLAY=display)
    env.pop("WAYLAND_DISPLAY", None)
    manager = None
    try:
        if args.wm:
            env["VX_WINDOW_MANAGER"] = args.wm
            manager = subprocess.Popen([args.wm], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for_window_manager(env)
        return subprocess.run(command, env=env).returncode
    finally:
        for process in (manager, server):
            if process is not None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    sys.exit(main())
