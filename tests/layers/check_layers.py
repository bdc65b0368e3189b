#!/usr/bin/env python3
# check_layers.py - fails when a source includes a header of a module above its own. The modules stand in
# layers: the image core at the bottom, the raw decoder and the EXIF library on it, the control library on
# the EXIF library and the MFC layer, the processing core on those, the program's tools on it and the program
# on top (benchmarks and the cross-module tests with them). A module's tests/ may also include the shared test
# support (tests/support/), which sits with the image core. Headers are found in the tree by their path; includes of headers outside it are not ours.
#
# Usage: check_layers.py <source root>   (checks a small tree of its own first, so that it cannot pass by
# seeing nothing)
import os
import re
import sys
import tempfile

# What each module may include besides itself.
BELOW = {
    "image_core": set(),
    "support": {"image_core"},
    "raw_decoder": {"image_core"},
    "exif": {"image_core"},
    "mfc": set(),
    "ui_controls": {"image_core", "exif", "mfc"},
    # The processing core (the film engine, the pipeline, opening and saving a photograph) under both its users.
    "processing": {"image_core", "raw_decoder", "exif", "mfc", "ui_controls"},
    "app": {"image_core", "raw_decoder", "exif", "mfc", "ui_controls", "processing", "tools", "resources"},
    "tools": {"image_core", "raw_decoder", "exif", "mfc", "ui_controls", "processing", "resources"},
    # The program's resource ids, templates and data sources.
    "resources": {"image_core", "exif", "mfc", "ui_controls"},
}
# Folders at the program's level: benchmarks and the tests that span modules.
TOP_LEVEL = {"bench", "tests"}
SOURCE_EXTENSIONS = (".cpp", ".c", ".h", ".hpp", ".inc", ".rc")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def module_of(path):
    """(module, in a tests folder) of a path relative to the root; module None outside the modules."""
    parts = path.split("/")
    if parts[:3] == ["tests", "support", "http"]:
        return "http", True
    if parts[:2] == ["tests", "support"]:
        return "support", True
    if parts[0] in TOP_LEVEL:
        return "top", True
    return (parts[0] if parts[0] in BELOW else None), "tests" in parts[1:]


def may_include(includer, header):
    module, in_tests = module_of(includer)
    target, _ = module_of(header)
    if module is None or target is None or module == target:
        return True
    if module == "top":
        return True
    if target == "http":  # the loopback HTTP server needs nothing of ours: any module's tests may use it
        return in_tests
    if target == "support":
        return in_tests and "image_core" in BELOW[module] | {module}
    return target in BELOW[module]


def sources(root):
    for top in sorted(set(BELOW) - {"support", "http"} | TOP_LEVEL):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if not d.startswith("."))
            for name in sorted(files):
                if name.endswith(SOURCE_EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, includer, spec, by_name):
    """The tree's header that an include names: beside the includer, else the one whose path ends so."""
    beside = os.path.normpath(os.path.join(os.path.dirname(includer), spec)).replace(os.sep, "/")
    if os.path.isfile(os.path.join(root, beside)):
        return [beside]
    spec = os.path.normpath(spec).replace(os.sep, "/").lstrip("./")
    return [p for p in by_name.get(os.path.basename(spec), []) if p == spec or p.endswith("/" + spec)]


def violations(root):
    files = list(sources(root))
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)
    found = []
    for path in files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                headers = resolve(root, path, m.group(1), by_name)
                if len(headers) > 1:
                    found.append(f"{path}:{number}: \"{m.group(1)}\" names several headers: {', '.join(headers)}")
                elif headers and not may_include(path, headers[0]):
                    found.append(f"{path}:{number}: includes {headers[0]}, a module above its own")
    return found


def self_test():
    """The checker over a small tree of its own: (includer, header, allowed)."""
    cases = [
        ("image_core/TbA.cpp", "image_core/TbB.h", True),
        ("image_core/TbA.cpp", "raw_decoder/CameraRaw.h", False),
        ("image_core/TbA.cpp", "exif/Exif.h", False),
        ("image_core/tagwell/TbC.cpp", "exif/ExifParse.h", False),
        ("image_core/tests/ATest.cpp", "raw_decoder/CameraRaw.h", False),
        ("image_core/tests/ATest.cpp", "tests/support/TestFiles.h", True),
        ("image_core/TbA.cpp", "tests/support/TestFiles.h", False),
        ("raw_decoder/Raw.cpp", "image_core/TbImage.h", True),
        ("raw_decoder/Raw.cpp", "exif/Exif.h", False),
        ("exif/Exif.cpp", "raw_decoder/CameraRaw.h", False),
        ("exif/Exif.cpp", "ui_controls/UItem.h", False),
        ("exif/Exif.cpp", "mfc/include/afxwin.h", False),
        ("ui_controls/UItem.cpp", "exif/Exif.h", True),
        ("ui_controls/UItem.cpp", "mfc/include/afxwin.h", True),
        ("ui_controls/UItem.cpp", "app/DemoDlg.h", False),
        ("ui_controls/UItem.cpp", "raw_decoder/CameraRaw.h", False),
        ("mfc/AfxWnd.cpp", "ui_controls/UItem.h", False),
        ("mfc/AfxWnd.cpp", "image_core/TbImage.h", False),
        ("mfc/tests/WndTest.cpp", "tests/support/TestFiles.h", False),
        ("processing/film/Film.cpp", "raw_decoder/CameraRaw.h", True),
        ("processing/pipeline/Pipeline.cpp", "ui_controls/UItem.h", True),
        ("processing/pipeline/Pipeline.cpp", "tools/Batch.h", False),
        ("processing/pipeline/tests/PipelineTest.cpp", "app/DemoDlg.h", False),
        ("app/DemoDlg.cpp", "tools/Batch.h", True),
        ("app/DemoDlg.cpp", "processing/pipeline/Pipeline.h", True),
        ("tools/Batch.cpp", "ui_controls/UItem.h", True),
        ("tools/Batch.cpp", "processing/pipeline/Pipeline.h", True),
        ("tools/Batch.cpp", "app/DemoDlg.h", False),
        ("tools/tests/BatchTest.cpp", "app/DemoDlg.h", False),
        ("tests/support/TestFiles.cpp", "image_core/TbImage.h", True),
        ("tests/support/TestFiles.cpp", "exif/Exif.h", False),
        ("tests/program/ProgramTest.cpp", "app/DemoDlg.h", True),
        ("bench/Bench.cpp", "exif/tests/ExifFixtures.h", True),
    ]
    failures = []
    for includer, header, allowed in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in ((header, "#pragma once\n"), (includer, f'#include "{os.path.basename(header)}"\n')):
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            if (not violations(root)) != allowed:
                failures.append(f"{includer} -> {header}: expected {'allowed' if allowed else 'a violation'}")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_layers.py <source root>")
    failures = self_test()
    for failure in failures:
        print("check_layers self-test:", failure)
    found = violations(sys.argv[1])
    for violation in found:
        print(violation)
    if failures or found:
        sys.exit(1)
    print("every include points to the module itself or below it")


if __name__ == "__main__":
    main()
