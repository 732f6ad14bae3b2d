#!/usr/bin/env python3
"""Runs two builds of the native Kesto on the same inputs and compares every
file they leave behind, byte for byte: JWC_TEMP.TXT, Kesto.dat and Kesto.lst,
and how each run ended. Used to show that a change inside the program leaves
what the host receives exactly as it was.

    scripts/compare-builds.py [-j JOBS] OLD_KESTO NEW_KESTO [INPUT_DIR...] [--settings DIR...]

Inputs: every *.txt under tests/fixtures and examples/, and every file of the
given folders (for instance the fuzz corpora, build/fuzz/corpus/*). Each input
runs as JWC_TEMP.TXT with no command line, and with modes 1 to 17 and 99 (modes
1, 2 and 12 with several angles). Settings files: every *.dat of the fixtures and every
file of the folders after --settings (for instance
build/fuzz/corpus/settings_fuzz) runs as Kesto.dat beside mode 1 and mode 99
on one drawing (99 names no mode: the settings are written as after any
run). Prints the counts and every difference; exits 1 when there is
one. Only the programs themselves are started, so a run costs two program
starts and nothing else; JOBS workers (default 1) share the inputs.
"""
import argparse
import multiprocessing
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# Command lines run on every input.
COMMAND_LINES = ["", "1 0", "1 30", "1 -45.5", "1 1e16", "2 0", "2 15", "2 -100", "2 1e19",
                 "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "12 30", "13", "14", "15", "16",
                 "17", "99"]
# Command lines run beside each settings file.
SETTINGS_COMMAND_LINES = ["1 30", "99"]
# The drawing that the settings files run beside.
SETTINGS_DRAWING = ROOT / "examples" / "circle-and-point.txt"
# What a run leaves that the host or the next run reads.
LEFT_FILES = ["JWC_TEMP.TXT", "Kesto.dat", "Kesto.lst"]
# Longer than any run takes; a run that hangs counts as ending differently.
RUN_SECONDS = 60


def run(folder, input_bytes, dat_bytes, args):
    """Runs the program of folder once there and returns what it left: the
    bytes of each file, or None, and how it ended."""
    for entry in folder.iterdir():
        if entry.name != "Kesto":
            shutil.rmtree(entry) if entry.is_dir() else entry.unlink()
    if input_bytes is not None:
        (folder / "JWC_TEMP.TXT").write_bytes(input_bytes)
    if dat_bytes is not None:
        (folder / "Kesto.dat").write_bytes(dat_bytes)
    try:
        ended = subprocess.run([str(folder / "Kesto"), *args], cwd="/", stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               timeout=RUN_SECONDS).returncode
    except subprocess.TimeoutExpired:
        ended = "timeout"
    left = {}
    for name in LEFT_FILES:
        path = folder / name
        left[name] = path.read_bytes() if path.exists() else None
    left["status"] = ended
    return left


def prepare(work, name, program):
    folder = work / name
    folder.mkdir()
    shutil.copy2(program, folder / "Kesto")
    return folder


def compare_one(job):
    """Runs both builds on one (label, input, dat) for every command line;
    returns (runs, difference lines)."""
    label, input_path, dat_path, command_lines, old, new = job
    input_bytes = Path(input_path).read_bytes() if input_path else None
    dat_bytes = Path(dat_path).read_bytes() if dat_path else None
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        old_folder, new_folder = prepare(work, "old", old), prepare(work, "new", new)
        differences = []
        for line in command_lines:
            args = line.split()
            left_old = run(old_folder, input_bytes, dat_bytes, args)
            left_new = run(new_folder, input_bytes, dat_bytes, args)
            for name in [*LEFT_FILES, "status"]:
                if left_old[name] != left_new[name]:
                    differences.append(f"differs: {name} after 'Kesto {line}' on {label}")
        return len(command_lines), differences


def files_in(folders, pattern=None):
    found = []
    for folder in folders:
        paths = Path(folder).rglob(pattern) if pattern else Path(folder).rglob("*")
        found += sorted(p for p in paths if p.is_file())
    return found


def relative(path):
    try:
        return str(Path(path).resolve().relative_to(ROOT))
    except ValueError:
        return str(path)


def main():
    argv = sys.argv[1:]
    settings_dirs = []
    if "--settings" in argv:
        at = argv.index("--settings")
        argv, settings_dirs = argv[:at], argv[at + 1:]
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-j", "--jobs", type=int, default=1)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("input_dirs", nargs="*")
    options = parser.parse_args(argv)
    old, new = Path(options.old).resolve(), Path(options.new).resolve()

    inputs = files_in([ROOT / "tests" / "fixtures", ROOT / "examples"], "*.txt")
    inputs += files_in(options.input_dirs)
    settings = files_in([ROOT / "tests" / "fixtures"], "*.dat") + files_in(settings_dirs)
    jobs = [(relative(p), p, None, COMMAND_LINES, old, new) for p in inputs]
    jobs += [(f"{relative(p)} beside {relative(SETTINGS_DRAWING)}", SETTINGS_DRAWING, p,
              SETTINGS_COMMAND_LINES, old, new) for p in settings]

    runs = 0
    differences = 0
    with multiprocessing.Pool(max(1, options.jobs)) as pool:
        for count, lines in pool.imap(compare_one, jobs, chunksize=4):
            runs += count
            differences += len(lines)
            for line in lines:
                print(line, flush=True)
    print(f"{len(inputs)} inputs and {len(settings)} settings files, "
          f"{runs} runs of each build, {differences} differences")
    return 0 if differences == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
