#!/usr/bin/env python3
"""A screen reader's view of one text field, kept from AT-SPI events alone.

Run on the session bus of the program to follow (the window tests and benchmarks start a private
one). It says a screen reader is running, as Orca does, listens to text and caret events, and
answers one command a line on standard input with one JSON line on standard output:

  watch PID NAME   find the text field NAME of process PID, read its text once and from then on
                   keep a mirror of it from its events: {"watching": size} or {"error": ...};
                   with --read-lines, follow every field of that name the process has (the
                   benchmark's windows, one for each size), and "watching" is their number
  dump             {"text", "caret", "events", "largest", "mismatches", "lines_read",
                   "lines_failed"}: the mirror, the caret offset of the last caret event, the
                   events applied since the last reset, the most characters one of them carried,
                   how many removals named a text other than the mirror's at their place, and
                   the caret lines asked for (--read-lines) that were answered and that failed
  reset            sets the counts to zero

With --read-lines it asks instead, at each caret event, for the line the caret is on, as a reader
speaking lines does, and keeps no mirror (a copy of millions of lines would make the reader, not
the program, the slow part). It prints {"ready": true} once its listeners are registered.
"""

import json
import os
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

DEBUG = os.environ.get("ATSPI_READER_DEBUG")  # every event on standard error


class Mirror:
    def __init__(self, read_lines):
        self.read_lines = read_lines
        self.sources = []
        self.text = ""
        self.caret = -1
        self.reset()

    def reset(self):
        self.events = 0
        self.largest = 0
        self.mismatches = 0
        self.lines_read = 0
        self.lines_failed = 0

    def on_event(self, event):
        if DEBUG:
            print(event.type, event.detail1, event.detail2, repr(event.any_data)[:40],
                  event.source in self.sources, file=sys.stderr, flush=True)
        if event.source not in self.sources:
            return
        kind = event.type
        if kind.startswith("object:text-changed:"):
            offset, length = event.detail1, event.detail2
            carried = event.any_data if isinstance(event.any_data, str) else ""
            self.events += 1
            self.largest = max(self.largest, len(carried))
            if self.read_lines:
                return  # asks for the caret's line instead of keeping a copy
            if kind.endswith(":insert"):
                self.text = self.text[:offset] + carried + self.text[offset:]
            elif kind.endswith(":delete"):
                if self.text[offset:offset + length] != carried:
                    self.mismatches += 1
                self.text = self.text[:offset] + self.text[offset + length:]
        elif kind == "object:text-caret-moved":
            self.events += 1
            self.caret = event.detail1
            if self.read_lines:
                try:
                    # The older call: Qt's bridge answers GetTextAtOffset.
                    Atspi.Text.get_text_at_offset(
                        event.source, event.detail1, Atspi.TextBoundaryType.LINE_START)
                    self.lines_read += 1
                except GLib.Error:
                    self.lines_failed += 1

    def watch(self, pid, name):
        found = find(pid, name)
        if not found:
            return {"error": f"no text field named {name!r} in process {pid}"}
        self.reset()
        if self.read_lines:
            self.sources = found
            return {"watching": len(found)}
        self.sources = found[:1]
        self.text = Atspi.Text.get_text(found[0], 0, -1)
        self.caret = Atspi.Text.get_caret_offset(found[0])
        return {"watching": len(self.text)}

    def dump(self):
        return {"text": self.text, "caret": self.caret, "events": self.events,
                "largest": self.largest, "mismatches": self.mismatches,
                "lines_read": self.lines_read, "lines_failed": self.lines_failed}


def find(pid, name):
    """Every text field of that name in the process, in the order of its windows."""
    found = []
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            search(app, name, found)
    return found


def search(node, name, found):
    if node.get_name() == name and node.get_text_iface() is not None:
        found.append(node)
        return
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            search(child, name, found)


def say_reader_runs():
    # As Orca does: the toolkits' bridges come up for a screen reader.
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, -1, None)


def main():
    mirror = Mirror("--read-lines" in sys.argv)
    say_reader_runs()
    listener = Atspi.EventListener.new(mirror.on_event)
    for event in ("object:text-changed", "object:text-caret-moved"):
        listener.register(event)

    def answer(reply):
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()

    def on_command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split(maxsplit=2)
        if words and words[0] == "watch" and len(words) == 3:
            answer(mirror.watch(int(words[1]), words[2].strip()))
        elif words and words[0] == "dump":
            answer(mirror.dump())
        elif words and words[0] == "reset":
            mirror.reset()
            answer({"reset": True})
        else:
            answer({"error": f"unknown command {line.strip()!r}"})
        return True

    loop = GLib.MainLoop()
    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()),
                      GLib.PRIORITY_DEFAULT, GLib.IOCondition.IN | GLib.IOCondition.HUP,
                      on_command)
    answer({"ready": True})
    loop.run()


if __name__ == "__main__":
    main()
