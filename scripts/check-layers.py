#!/usr/bin/env python3
"""The layering check: every #include of a file in src/ names its own folder
or the folder of a library its target links, directly or through others.

The layers are read from src/CMakeLists.txt: each smooth98_library(NAME DIR
DEPS...) is a folder and the libraries it links; an executable's folder is
that of its sources, and its libraries those of target_link_libraries. A
file belongs to the folder that is the longest prefix of its path.

The tests are read from tests/CMakeLists.txt the same way: the program of
tests/DIR may include the folders of the libraries it links (and of the test
support library every test program links), and the test folders of those
layers. A test program of a layer links only that layer and what lies
below it: a library it links must be one its layer reaches, or one that sits
on a lower level of the graph (the demo picture for the colour rows).
Header-only helpers in tests/support are left to the linker, which refuses
them to a program that lacks their layer.

The libraries of PLAIN_DATA (the engine, the lasso rasteriser, the shade
derivation) work on plain data: they link nothing but the picture layer, so
none of their files can include the machine, the platform or the panel.

Prints every offending line as FILE:LINE and exits 1, or exits 0 silently.
With --root=DIR it checks the tree at DIR instead of this checkout.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
for argument in sys.argv[1:]:
    if argument.startswith("--root="):
        ROOT = Path(argument[len("--root="):]).resolve()
SRC = ROOT / "src"
TESTS = ROOT / "tests"
PLAIN_DATA = ("smooth98_smooth", "smooth98_lasso", "smooth98_shades")
PLAIN_DATA_MAY_LINK = {"smooth98_picture"}
SUPPORT = "smooth98_test_support"  # linked by every smooth98_test program
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def commands(path):
    """(name, arguments) of every CMake command in the file, comments left out."""
    lines = path.read_text(encoding="utf-8").splitlines()
    text = "\n".join(line.split("#", 1)[0] for line in lines)
    for match in re.finditer(r"(\w+)\s*\(([^()]*(?:\([^()]*\)[^()]*)*)\)", text):
        yield match.group(1), match.group(2).split()


class Graph:
    def __init__(self):
        self.folder = {}  # library or executable -> folder under src/
        self.links = {}  # library or executable -> libraries it links
        globs = {}  # variable of file(GLOB) -> folder
        for name, args in commands(SRC / "CMakeLists.txt"):
            if name == "smooth98_library":
                self.folder[args[0]] = args[1]
                self.links[args[0]] = [a for a in args[2:] if a.startswith("smooth98_")]
            elif name == "file" and args[0] == "GLOB":
                pattern = args[-1].replace("${PROJECT_SOURCE_DIR}/src/", "")
                globs[args[1]] = str(Path(pattern).parent)
            elif name == "add_executable":
                source = args[1]
                variable = re.fullmatch(r"\$\{(\w+)\}", source)
                self.folder[args[0]] = globs[variable.group(1)] if variable else str(
                    Path(source).parent)
            elif name == "target_link_libraries" and args[0] in self.folder:
                self.links.setdefault(args[0], []).extend(
                    a for a in args[1:] if a.startswith("smooth98_"))
        self.level = {}
        for target in self.links:
            self.level_of(target)

    def reach(self, targets):
        """The targets and every library they link, directly or not."""
        seen, todo = set(), list(targets)
        while todo:
            target = todo.pop()
            if target not in seen:
                seen.add(target)
                todo.extend(self.links.get(target, []))
        return seen

    def level_of(self, target):
        if target not in self.level:
            below = [self.level_of(d) for d in self.links.get(target, []) if d in self.folder]
            self.level[target] = 1 + max(below) if below else 0
        return self.level[target]

    def library_of_folder(self, folder):
        for target, f in self.folder.items():
            if f == folder and target.startswith("smooth98_"):
                return target
        return None


def layer_folder(path, folders):
    """The longest layer folder that `path` (relative to src/) lies in."""
    best = None
    for folder in folders:
        if (path == folder or path.startswith(folder + "/")) and (
                best is None or len(folder) > len(best)):
            best = folder
    return best


def check_includes(file, allowed_src, allowed_tests, folders, problems, what):
    lines = file.read_text(encoding="utf-8", errors="replace").splitlines()
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        name = match.group(1)
        if (file.parent / name).exists() and "/" not in name:
            continue  # a header beside the file
        if allowed_tests is not None and (TESTS / name).exists():
            test_folder = name.split("/", 1)[0]
            if test_folder not in allowed_tests:
                problems.append(f'{file.relative_to(ROOT)}:{number}: #include "{name}": '
                                f"{what} does not link the layer of tests/{test_folder}")
            continue
        folder = layer_folder(name, folders)
        if folder is None:
            problems.append(f'{file.relative_to(ROOT)}:{number}: #include "{name}": '
                            "not a file of any layer")
        elif folder not in allowed_src:
            problems.append(f'{file.relative_to(ROOT)}:{number}: #include "{name}": '
                            f"{what} does not link {folder}/")


def sources(folder):
    return sorted(p for p in folder.glob("*") if p.suffix in (".cpp", ".h"))


def check_src(graph, problems):
    folders = set(graph.folder.values())
    units = {}
    for file in sorted(SRC.rglob("*")):
        if file.suffix not in (".cpp", ".h"):
            continue
        relative = str(file.relative_to(SRC).parent)
        folder = layer_folder(relative, folders)
        if folder is None:
            problems.append(f"{file.relative_to(ROOT)}: in no folder of src/CMakeLists.txt")
            continue
        targets = [t for t, f in graph.folder.items() if f == folder]
        units.setdefault(tuple(targets), []).append(file)
    for targets, files in units.items():
        allowed = {graph.folder[t] for t in graph.reach(targets) if t in graph.folder}
        what = " and ".join(targets)
        for file in files:
            check_includes(file, allowed, None, folders, problems, what)


def check_tests(graph, problems):
    folders = set(graph.folder.values())
    support_links, programs = [], []
    for name, args in commands(TESTS / "CMakeLists.txt"):
        if name == "target_link_libraries" and args[0] == SUPPORT:
            support_links = [a for a in args[1:] if a.startswith("smooth98_")]
        elif name == "smooth98_test":
            programs.append((args[0], args[1], [a for a in args[2:] if a.startswith("smooth98_")]))
    graph.links[SUPPORT] = support_links
    support_reach = graph.reach(support_links)

    own_library_checks(graph, programs, support_reach, problems)
    test_folders = {graph.folder[t]: t for t in graph.folder if t.startswith("smooth98_")}
    for program, folder, links in programs:
        reach = graph.reach(links + [SUPPORT])
        allowed_src = {graph.folder[t] for t in reach if t in graph.folder}
        allowed_tests = {"support", folder} | {f for f in allowed_src if f in test_folders}
        for file in sources(TESTS / folder):
            check_includes(file, allowed_src, allowed_tests, folders, problems, program)
    for file in sources(TESTS / "support"):
        if file.suffix == ".cpp" or file.with_suffix(".cpp").exists():
            allowed_src = {graph.folder[t] for t in support_reach if t in graph.folder}
            check_includes(file, allowed_src, {"support"}, folders, problems, SUPPORT)


def own_library_checks(graph, programs, support_reach, problems):
    for program, folder, links in programs:
        own = graph.library_of_folder(folder)
        if own is None:
            continue
        below = graph.reach([own]) | support_reach
        for library in links:
            if library in below:
                continue
            # A folder's tests are those of the layers inside it too.
            if graph.folder.get(library, "").startswith(folder + "/"):
                continue
            if library in graph.level and graph.level[library] < graph.level[own]:
                continue
            problems.append(f"tests/CMakeLists.txt: {program} (tests of {folder}/) links "
                            f"{library}, which is not below {own}")


def check_plain_data(graph, problems):
    for library in PLAIN_DATA:
        if library not in graph.folder:
            continue
        layers = {t for t in graph.reach([library]) if t in graph.folder}
        for linked in sorted(layers - {library} - PLAIN_DATA_MAY_LINK):
            problems.append(f"src/CMakeLists.txt: {library} ({graph.folder[library]}/) links "
                            f"{linked}: it may link only the picture layer")


def main():
    graph = Graph()
    problems = []
    check_plain_data(graph, problems)
    check_src(graph, problems)
    check_tests(graph, problems)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
