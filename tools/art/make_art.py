#!/usr/bin/env python3
"""Writes every generated SVG under assets/art. Run from anywhere."""

import sys

sys.dont_write_bytecode = True

import comics  # noqa: E402
import fx  # noqa: E402
import host  # noqa: E402
import icons  # noqa: E402
import trains  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402

GROUPS = [world, trains, icons, ui, fx, host, comics]


def main():
    for group in GROUPS:
        group.make()


if __name__ == "__main__":
    sys.exit(main())
