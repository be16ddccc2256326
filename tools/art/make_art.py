#!/usr/bin/env python3
"""Writes every generated SVG under assets/art. Run from anywhere."""

import sys

import world

GROUPS = [world]


def main():
    for group in GROUPS:
        group.make()


if __name__ == "__main__":
    sys.exit(main())
