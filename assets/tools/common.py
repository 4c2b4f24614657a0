"""Shared plumbing of the data generator: the job registry, tool lookup and safe file writing.

A job turns a few readable sources into one or more files of the installation data. Every job
names its outputs (relative to the build folder) and its sources (relative to assets/), so the
build system can rebuild exactly what changed. Outputs are replaced atomically, so an
interrupted build never leaves half a file behind.
"""
import os
import shutil
import subprocess
import sys
import tempfile

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(ASSETS, "tools")


class Job:
    def __init__(self, name, outputs, sources, run, work=(), makes_work=()):
        self.name = name            # unique id, also used on the command line
        self.outputs = list(outputs)  # data files, relative to the build folder
        self.sources = list(sources)  # files under assets/ (tools included)
        self.work = list(work)      # intermediate files (relative to the work folder) it reads
        self.run = run              # run(ctx) writes every output
        self.makes_work = list(makes_work)  # intermediate files it writes for other jobs


class Context:
    def __init__(self, out_dir, work_dir):
        self.out = out_dir
        self.work = work_dir

    def out_path(self, rel):
        path = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def work_path(self, rel):
        path = os.path.join(self.work, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def temp_dir(self):
        os.makedirs(self.work, exist_ok=True)
        return tempfile.TemporaryDirectory(dir=self.work, prefix="tmp-")


def src(*parts):
    return os.path.join(ASSETS, *parts)


def write_bytes(path, data):
    """Replaces path by data atomically. When it already holds data only its time is renewed,
    so the build sees it as made and nothing needs rewriting."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                os.utime(path)
                return
    except FileNotFoundError:
        pass
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def install_file(tmp_path, path):
    with open(tmp_path, "rb") as f:
        write_bytes(path, f.read())


_tools = {}


def tool(name):
    """Absolute path of a Debian tool; /usr/bin first, so local wrappers never stand in for it."""
    if name not in _tools:
        found = shutil.which(name, path="/usr/bin:/bin") or shutil.which(name)
        if not found:
            sys.exit(f"qmgen: the tool '{name}' is missing; run scripts/setup")
        _tools[name] = found
    return _tools[name]


def run(cmd, **kw):
    """Runs a tool with an argument list (never a shell); its output is shown only on failure."""
    cmd = [tool(cmd[0])] + [str(c) for c in cmd[1:]]
    proc = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if proc.returncode != 0:
        sys.stderr.write(proc.stdout.decode(errors="replace"))
        sys.stderr.write(proc.stderr.decode(errors="replace"))
        sys.exit(f"qmgen: {' '.join(cmd)} failed with {proc.returncode}")
    return proc


def read_manuscript(path):
    """Reads 'key: text' lines; '#' starts a comment line. Returns [(key, text)] in file order.

    A text in double quotes is taken as it stands between them, so it can end in a space.
    """
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, sep, text = line.partition(":")
            if not sep or not key.strip() or not text.strip():
                sys.exit(f"{path}:{number}: expected 'key: text'")
            text = text.strip()
            if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
                text = text[1:-1]
            entries.append((key.strip(), text))
    return entries
