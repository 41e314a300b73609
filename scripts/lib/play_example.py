"""Starts waldci on a private virtual display, plays the data-entry window's
example (200 and 56 at 95 %) by keys, saves a screenshot, closes the program
and prints the screenshot's path.

Usage: play_example.py PROGRAM OUTPUT.png [--windows both|data-entry]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
from waldci_ui import Waldci  # noqa: E402
from waiting import XSessionError  # noqa: E402
from xsession import VirtualDisplay  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--windows", choices=("both", "data-entry"), default="both",
                        help="both windows, or the data-entry window alone")
    arguments = parser.parse_args()

    try:
        with VirtualDisplay() as display:
            program = Waldci(Desktop(display), arguments.program)
            try:
                screen, data_entry, main_window = program.play_example()
                frame = data_entry.outer
                if arguments.windows == "both":
                    frame = frame.union(main_window.outer)
                os.makedirs(os.path.dirname(os.path.abspath(arguments.output)), exist_ok=True)
                screen.crop(frame.box()).save(arguments.output)
                program.close_main_window(main_window)
                code = program.wait_for_exit()
                if code != 0:
                    raise XSessionError(f"waldci ended with exit code {code}")
            finally:
                program.stop()
    except (XSessionError, AssertionError, OSError) as error:
        print(f"play_example: {error}", file=sys.stderr)
        return 1
    print(os.path.abspath(arguments.output))
    return 0


if __name__ == "__main__":
    sys.exit(main())
