"""Third-party drawings: the Fluent Emoji Flat set (MIT, Microsoft), taken from the npm registry.

The npm client installs the pinned, integrity-checked package (package-lock.json) into the work
folder, without running any package scripts; its cache stays in the work folder too. Only the
drawings named in assets/gfx/emoji.txt are kept, in work/emoji.json, for the picture jobs.
"""
import json
import os
import shutil
import sys

from common import Job, run, src, write_bytes

PACKAGE = "@iconify-json/fluent-emoji-flat"
LIST = src("gfx", "emoji.txt")
WORK_FILE = "emoji.json"


def wanted_names():
    names = []
    with open(LIST, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                names.append(line)
    return names


def run_job(ctx):
    if not shutil.which("npm"):
        sys.exit("qmgen: npm (Node.js) is needed to fetch the emoji drawings of the pictures")
    npm_dir = ctx.work_path("npm/package.json").rsplit("/", 1)[0]
    for name in ("package.json", "package-lock.json"):
        shutil.copyfile(src("npm", name), os.path.join(npm_dir, name))
    run(["npm", "ci", "--ignore-scripts", "--no-audit", "--no-fund", "--loglevel=error",
         "--cache", os.path.join(ctx.work, "npm-cache"), "--prefix", npm_dir])
    icons_path = os.path.join(npm_dir, "node_modules", PACKAGE, "icons.json")
    with open(icons_path, encoding="utf-8") as f:
        icon_set = json.load(f)
    icons, aliases = icon_set["icons"], icon_set.get("aliases", {})
    subset = {}
    for name in wanted_names():
        target = name
        while target not in icons and target in aliases:
            target = aliases[target]["parent"]
        if target not in icons:
            sys.exit(f"{LIST}: '{name}' is not in {PACKAGE}")
        icon = icons[target]
        subset[name] = {"body": icon["body"], "width": icon.get("width", icon_set.get("width", 16)),
                        "height": icon.get("height", icon_set.get("height", 16))}
    write_bytes(os.path.join(ctx.work, WORK_FILE),
                json.dumps(subset, indent=1, sort_keys=True).encode())


def jobs():
    return [Job("emoji", [], [LIST, src("npm", "package.json"), src("npm", "package-lock.json"),
                              __file__], run_job, makes_work=[WORK_FILE])]
