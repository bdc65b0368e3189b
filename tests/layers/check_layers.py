#!/usr/bin/env python3
# check_layers.py - fails when a source includes a header of a module above its own, or a CMake target links a
# target of a module above its own. The modules stand in layers: the image core at the bottom, the raw decoder
# and the EXIF library on it, the control library on the EXIF library and the MFC layer, the film engine on the
# image core alone, the processing pipeline on all of those, the program's tools on it and the program on top
# (benchmarks and the cross-module tests with them). A module's tests/ may also include and link the shared test
# support (tests/support/), which sits with the image core. Headers are found in the tree by their path;
# includes of headers outside it are not ours. Links are read from the CMakeLists.txt files: a target lives
# where it is defined (in a tests folder when its sources are), and only links between the tree's own targets
# are checked (target_link_libraries, the LIBS of pl_add_test and $<TARGET_OBJECTS:...> sources).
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
    # The film engine: pixel arithmetic that knows no control (its caller hands it the progress bar).
    "processing/film": {"image_core"},
    # The processing pipeline (film, frame and marks, opening and saving a photograph) under both its users.
    "processing/pipeline": {"image_core", "raw_decoder", "exif", "mfc", "ui_controls", "processing/film"},
    "app": {"image_core", "raw_decoder", "exif", "mfc", "ui_controls", "processing/film", "processing/pipeline",
            "tools", "resources"},
    "tools": {"image_core", "raw_decoder", "exif", "mfc", "ui_controls", "processing/film", "processing/pipeline",
              "resources"},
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
    depth = 2 if parts[0] == "processing" else 1  # the processing folder holds two modules
    module = "/".join(parts[:depth])
    return (module if module in BELOW else None), "tests" in parts[depth:]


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
    for top in sorted({m.split("/")[0] for m in BELOW} - {"support", "http"} | TOP_LEVEL):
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


COMMAND = re.compile(r"\b(add_library|add_executable|target_link_libraries|pl_add_test)\s*\(([^()]*)\)", re.I)
TARGET_OBJECTS = re.compile(r"\$<TARGET_OBJECTS:([A-Za-z0-9_.+-]+)>")
# Words of the commands that are no target names.
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "MODULE", "IMPORTED", "GLOBAL",
                 "ALIAS", "WIN32", "EXCLUDE_FROM_ALL", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
TEST_KEYWORDS = {"DIR", "LIBS", "SOURCES", "NEEDS_DISPLAY", "CLIPBOARD", "NO_GTEST_MAIN"}


def cmake_files(root):
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "build")
        if "CMakeLists.txt" in files:
            yield os.path.relpath(os.path.join(folder, "CMakeLists.txt"), root).replace(os.sep, "/")


def commands(root, path):
    """(command, arguments) of a CMakeLists.txt, comments left out."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        text = "\n".join(line.split("#", 1)[0] for line in f)
    for m in COMMAND.finditer(text):
        yield m.group(1).lower(), m.group(2).split()


def tree_path(folder, arg):
    """The path in the tree that an argument names, relative to the root; None when it names none."""
    arg = arg.replace("${CMAKE_CURRENT_SOURCE_DIR}", "/" + folder).replace("${CMAKE_SOURCE_DIR}", "")
    if "$" in arg or "/" not in arg and "." not in arg:
        return None
    return os.path.normpath(arg.lstrip("/") if arg.startswith("/") else os.path.join(folder, arg)).replace(os.sep, "/")


def link_violations(root):
    """Links from a target to one of a module above its own. A target lives where its first source named by
    path lies (a program of tests in its DIR), else in the folder of the CMakeLists.txt that defines it."""
    home, links = {}, []
    for path in cmake_files(root):
        folder = os.path.dirname(path)
        for command, args in commands(root, path):
            if not args:
                continue
            name = args[0]
            if command in ("add_library", "add_executable") and "ALIAS" not in args and "IMPORTED" not in args:
                named = [p for p in (tree_path(folder, a) for a in args[1:] if a not in LINK_KEYWORDS) if p]
                home[name] = named[0] if named else path
                links += [(name, lib, path) for a in args[1:] for lib in TARGET_OBJECTS.findall(a)]
            elif command == "target_link_libraries":
                links += [(name, lib, path) for lib in args[1:] if lib not in LINK_KEYWORDS]
            elif command == "pl_add_test":
                if "DIR" in args:
                    home[name] = f"{tree_path(folder, args[args.index('DIR') + 1]) or folder}/CMakeLists.txt"
                else:
                    named = [p for p in (tree_path(folder, a) for a in args[1:] if a not in TEST_KEYWORDS) if p]
                    home[name] = named[0] if named else path
                if "LIBS" in args:
                    for lib in args[args.index("LIBS") + 1:]:
                        if lib in TEST_KEYWORDS:
                            break
                        links.append((name, lib, path))
    found = []
    for target, lib, path in links:
        if target in home and lib in home and not may_include(home[target], home[lib]):
            found.append(f"{path}: {target} ({module_of(home[target])[0]}) links {lib} "
                         f"({module_of(home[lib])[0]}), a module above its own")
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
        ("processing/film/Film.cpp", "image_core/TbImage.h", True),
        ("processing/film/Film.cpp", "ui_controls/UProgress.h", False),
        ("processing/film/Film.cpp", "processing/pipeline/Pipeline.h", False),
        ("processing/film/tests/FilmTest.cpp", "processing/pipeline/Pipeline.h", False),
        ("processing/pipeline/Pipeline.cpp", "processing/film/Film.h", True),
        ("processing/pipeline/Pipeline.cpp", "raw_decoder/CameraRaw.h", True),
        ("processing/pipeline/Pipeline.cpp", "ui_controls/UItem.h", True),
        ("processing/pipeline/Pipeline.cpp", "tools/Batch.h", False),
        ("processing/pipeline/tests/PipelineTest.cpp", "app/DemoDlg.h", False),
        ("app/DemoDlg.cpp", "tools/Batch.h", True),
        ("app/DemoDlg.cpp", "processing/pipeline/Pipeline.h", True),
        ("app/DemoDlg.cpp", "processing/film/Film.h", True),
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
    # Links: (CMakeLists.txt files, allowed).
    film = ("processing/film/CMakeLists.txt", "add_library(filmengine STATIC ${FILM_SOURCES})\n"
            "target_link_libraries(filmengine PUBLIC tbcore)\n")
    core = ("image_core/CMakeLists.txt", "add_library(tbcore STATIC ${TB_SOURCES})\n")
    support = ("tests/support/CMakeLists.txt", "add_library(pltestsupport STATIC x.cpp)\n")
    link_cases = [
        ([core, film, ("processing/pipeline/CMakeLists.txt",
                       "add_library(plpipeline STATIC ${P})\ntarget_link_libraries(plpipeline PUBLIC filmengine)\n")],
         True),
        ([core, film, ("processing/pipeline/CMakeLists.txt", "add_library(plpipeline STATIC ${P})\n"
                       "# the engine calls back into the pipeline\n"
                       "target_link_libraries(filmengine\n    INTERFACE plpipeline)\n")], False),
        ([core, film, ("app/CMakeLists.txt", "add_executable(Pellucine WIN32 ${S} $<TARGET_OBJECTS:filmengine>)\n")],
         True),
        ([core, film, ("ui_controls/CMakeLists.txt", "add_library(Sarnet SHARED ${S} $<TARGET_OBJECTS:filmengine>)\n")],
         False),
        ([core, ("exif/CMakeLists.txt", "add_library(tagwell_objs OBJECT ${T})\n"),
          ("image_core/x/CMakeLists.txt", "add_library(tagwellcore STATIC ${C} $<TARGET_OBJECTS:tagwell_objs>)\n")],
         False),
        ([core, support, ("exif/CMakeLists.txt", "add_library(fixtures STATIC ${CMAKE_CURRENT_SOURCE_DIR}/tests/f.cpp)\n"
                          "target_link_libraries(fixtures PUBLIC pltestsupport)\n")], True),
        ([core, support, ("exif/CMakeLists.txt", "add_library(tagwell_objs OBJECT ${T})\n"
                          "target_link_libraries(tagwell_objs PUBLIC pltestsupport)\n")], False),
        ([core, support, film, ("processing/pipeline/CMakeLists.txt", "add_library(plpipeline STATIC ${P})\n"),
          ("processing/film/tests/CMakeLists.txt", "")], True),
        ([core, support, film, ("processing/pipeline/CMakeLists.txt", "add_library(plpipeline STATIC ${P})\n"
                                "pl_add_test(film_tests DIR ${CMAKE_SOURCE_DIR}/processing/film/tests\n"
                                "            LIBS filmengine pltestsupport plpipeline NEEDS_DISPLAY)\n")], False),
    ]
    for files, allowed in link_cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "a") as f:
                    f.write(text)
            if (not link_violations(root)) != allowed:
                failures.append(f"links of {[p for p, _ in files]}: expected {'allowed' if allowed else 'a violation'}")
    return failures


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: check_layers.py <source root>")
    failures = self_test()
    for failure in failures:
        print("check_layers self-test:", failure)
    found = violations(sys.argv[1]) + link_violations(sys.argv[1])
    for violation in found:
        print(violation)
    if failures or found:
        sys.exit(1)
    print("every include and every link points to the module itself or below it")


if __name__ == "__main__":
    main()
