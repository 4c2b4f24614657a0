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
    if cmd[0] == "sox" and not {"-R", "-D", "-n"} & {str(c) for c in cmd[1:]}:
        # SoX dithers with a fresh random seed unless told otherwise: the file would differ
        # from build to build.
        sys.exit(f"qmgen: {' '.join(map(str, cmd))}: give sox -R (repeatable dither) or -D")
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


# Pictures -----------------------------------------------------------------------------------------
def picture(path, w, h, draw, sources, work=()):
    """The job that draws one w x h picture: draw(d) paints on an svg.Drawing, which is rendered
    to path (PNG or JPEG by its name). sources: the modules that draw it (svg.py is added);
    work: the intermediate files it reads (svg.EMOJI_FILE when it draws emoji)."""
    import svg  # svg builds on this module, so it is loaded only once both exist

    def run_job(ctx):
        d = svg.Drawing(ctx, w, h)
        draw(d)
        svg.render(d, path)

    return Job("gfx:" + path, [path], [*sources, svg.__file__], run_job, work=list(work))


# Seeded generators --------------------------------------------------------------------------------
# Small generators of our own, so that the data never depends on a library's version.
class Xorshift:
    """A 32-bit xorshift generator from a given state. Most data sets seed it by seeded()."""

    def __init__(self, state):
        self.state = state

    def below(self, bound):
        """The next number, from 0 to bound - 1."""
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x % bound

    def shuffle_prefix(self, count, n):
        """The first n of a Fisher-Yates shuffle of 0 to count - 1 (swapping from the end)."""
        order = list(range(count))
        for i in range(count - 1, 0, -1):
            j = self.below(i + 1)
            order[i], order[j] = order[j], order[i]
        return tuple(order[:n])

    def sample(self, items, n):
        """n different entries of items in a random order (swapping from the front)."""
        pool = list(items)
        for i in range(n):
            j = i + self.below(len(pool) - i)
            pool[i], pool[j] = pool[j], pool[i]
        return tuple(pool[:n])


def seeded(seed, offset=0x9E3779B9):
    """A generator whose state is the seed spread by Knuth's multiplier (never zero)."""
    return Xorshift((seed * 2654435761 + offset) & 0xFFFFFFFF or 1)


class Lcg:
    """The classic 31-bit linear congruential generator; next() gives its new state."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state
