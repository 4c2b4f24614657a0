"""Language files: data/lang.txt and data/lang/<language>.txt, from assets/text/<language>.txt.

The program reads one text per line, numbered from 0; it reads UTF-8 with a byte-order mark and
CR LF line ends best, so that is what is written. Numbers a source does not give stay empty.
"""
import sys

from common import Job, read_manuscript, src, write_bytes

LANGUAGES = ["english", "danish"]
DEFAULT_LANGUAGE = "english"
# Lines written, text numbers 0 to 399: the texts the program uses and room after them (the
# program needs a file to hold every text it uses, a count of its own in src/media/).
TEXT_COUNT = 400
REQUIRED = [0, 52]  # the title and the guided profile's name must never be empty


def encode_lines(lines):
    return b"\xef\xbb\xbf" + "".join(line + "\r\n" for line in lines).encode("utf-8")


def language_lines(path):
    lines = [""] * TEXT_COUNT
    seen = set()
    for key, text in read_manuscript(path):
        if not key.isdigit() or int(key) >= TEXT_COUNT:
            sys.exit(f"{path}: '{key}' is not a text number from 0 to {TEXT_COUNT - 1}")
        number = int(key)
        if number in seen:
            sys.exit(f"{path}: text {number} is given twice")
        if "\r" in text or "\n" in text:
            sys.exit(f"{path}: text {number} holds a line break")
        seen.add(number)
        lines[number] = text
    for number in REQUIRED:
        if not lines[number]:
            sys.exit(f"{path}: text {number} must not be empty")
    return lines


def language_job(language):
    source = src("text", language + ".txt")

    def run(ctx):
        write_bytes(ctx.out_path(f"data/lang/{language}.txt"), encode_lines(language_lines(source)))

    return Job(f"text-{language}", [f"data/lang/{language}.txt"], [source, __file__], run)


def setting_job():
    def run(ctx):
        write_bytes(ctx.out_path("data/lang.txt"), encode_lines([DEFAULT_LANGUAGE]))

    return Job("text-setting", ["data/lang.txt"], [__file__], run)


def jobs():
    return [setting_job()] + [language_job(lang) for lang in LANGUAGES]
