"""The control ids of the dialogs, read from the headers that name them, so that the tests and
the program can never disagree: resources/resource_ids.h for the program's dialogs and
platform/owl/file_dialog.h for the file dialog's controls."""

import os
import re

_TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
_CONSTANT = re.compile(r"constexpr int (\w+) = (\d+);")


def _read(header):
    with open(os.path.join(_TOP, header)) as f:
        return {name: int(value) for name, value in _CONSTANT.findall(f.read())}


IDS = {**_read("resources/resource_ids.h"), **_read("platform/owl/file_dialog.h")}
