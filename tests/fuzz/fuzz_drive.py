#!/usr/bin/env python3
"""Mutation drive of kestro-tool: every data file the loaders accept must drive.

Takes the fixture vehicles and lines (already in CP932, from the build's fixture folder)
and, when given, a demo data folder; writes mutants of them with numbers changed to edge
values and rows swapped, removed or repeated; runs `kestro-tool load` on each mutant and,
when it is accepted, a scripted `kestro-tool drive`. A refused mutant must exit 1 with the
file's message; an accepted one must drive to exit 0 within the time limit, and neither
may leave a sanitizer report. Every fault is kept in --out with its files and output.

The mutants are a pure function of the seed, so a fault found by one seed is found again
by `fuzz_drive.py --seed N --count 1`.
"""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

# Numbers in CP932 text: ASCII digits never occur as the second byte of a double-byte
# character, so a byte pattern finds only real numbers.
NUMBER = re.compile(rb"-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?")
EDGE_VALUES = [b"0", b"-1", b"1", b"2147483647", b"-2147483648", b"2147483648", b"1e30",
               b"-1e30", b"99999999999", b"0.0001", b"-0.0001", b"65535", b"32767", b"255",
               b"256", b"191", b"192", b"193", b"1000000", b"-1000000"]
NOT_FINITE = re.compile(r"^[-+]?(?:nan|inf)", re.IGNORECASE)
# Further values for --wide runs (kept apart so that the fixed seeds keep their mutants).
WIDE_VALUES = [b"1e-30", b"0.5", b"-0.5", b"-0", b"4294967296", b"9223372036854775807",
               b"-9223372036854775808", b"1e300", b"999", b"1000", b"1001", b"10000", b"100000"]
SANITIZER_MARKS = ("runtime error:", "AddressSanitizer", "LeakSanitizer",
                   "UndefinedBehaviorSanitizer")

# Releases the brake, notches up fully on both kinds of handle, calls out, sounds the horn
# and the buzzer, works the doors and the mode keys, brakes to emergency and starts again.
FIXED_SCRIPT = "".join(
    ["100 ,\n"] * 10 + ["150 5\n"] + ["200 z\n"] * 6 + ["250 2\n"] * 2 + ["300 8\n"] * 8 +
    ["2000 space\n", "2500 3\n", "3500 release 3\n", "3600 6\n", "3700 4\n",
     "4200 release 4\n", "5000 Enter\n", "5200 Shift+F1\n", "5400 Backspace\n", "5600 c\n",
     "5700 1\n", "5800 -\n", "6000 t\n", "6200 9\n", "6300 w\n", "6400 x\n", "6500 s\n",
     "7000 r\n", "8000 PageUp\n", "8100 PageDown\n", "8200 Up\n", "8300 Down\n",
     "8400 ScrollLock\n"] + ["9000 a\n"] * 6 + ["9500 .\n"] * 10 + ["9600 2\n"] * 10 +
    ["12000 d\n", "13000 7\n", "14000 f\n", "14100 b\n", "14200 n\n", "14300 f\n",
     "15000 0\n", "16000 /\n", "16500 q\n", "17000 5\n"] + ["17100 ,\n"] * 10 +
    ["17200 z\n"] * 6 + ["17300 8\n"] * 8 +
    ["18000 F2\n", "18100 F3\n", "18200 F4\n", "18300 F5\n", "18400 F6\n", "18500 F7\n",
     "18600 F8\n", "18700 F9\n", "18800 F10\n", "18900 F11\n", "19000 F12\n",
     "19100 Shift+F2\n", "19200 Ctrl+F1\n", "19300 Alt+F1\n", "20000 d\n", "22000 Enter\n",
     "24000 r\n", "25000 space\n", "26000 Backspace\n", "27000 d\n"])

RANDOM_KEYS = [",", ".", "/", "z", "a", "q", "8", "2", "5", "0", "3", "6", "4", "d", "7",
               "r", "c", "1", "-", "9", "w", "t", "s", "x", "f", "b", "n", "space", "Enter",
               "Backspace", "Shift+F1", "F1", "F2", "F3", "F4", "Shift+F2", "PageUp",
               "PageDown", "Up", "Down", "ScrollLock", "Shift+F5", "Shift+F6", "Shift+F7",
               "Shift+F8", "Shift+F9", "Shift+F10", "Shift+F11", "Shift+F12", "Shift+F3",
               "Shift+Up", "Shift+Down"]


def random_script(rng):
    events = []
    ms = 0
    for _ in range(rng.randrange(20, 120)):
        ms += rng.choice([0, 0, 33, 100, 250, 1000])
        key = rng.choice(RANDOM_KEYS)
        events.append(f"{ms} {key}\n")
        if key in ("3", "4") and rng.random() < 0.7:
            events.append(f"{ms + rng.randrange(0, 3000)} release {key}\n")
    events.sort(key=lambda e: int(e.split()[0]))
    return "".join(events)


# ---- the corpus: (source folder, vehicle file, line file) --------------------------------

FIXTURE_VEHICLES = ["core/current_train.dat", "core/diesel_railcar.dat", "core/motion_train.dat",
                    "core/notch_train.dat", "controls/one_handle_train.dat",
                    "drive_setup/train_test.dat", "drive_setup/train_automatic.dat",
                    "safety/atc_train.dat", "safety/ats_s_train.dat", "safety/atsp_train.dat",
                    "safety/rollback_train.dat", "safety/vigilance_train.dat",
                    "stations/train.dat", "sound/train.dat", "vehicle/diesel.dat",
                    "vehicle/electric_current.dat", "vehicle/electric_notch.dat"]
FIXTURE_LINES = ["safety/atc_line.dat", "safety/ats_s_line.dat", "safety/atsp_line.dat",
                 "safety/block_line.dat", "safety/plain_line.dat", "safety/rising_line.dat",
                 "stations/check_line.dat", "stations/end_late_line.dat",
                 "stations/end_on_time_line.dat", "stations/stations_line.dat",
                 "controls/straight_line.dat", "video/video_line.dat",
                 "video/video_end_line.dat", "sound/line.dat", "route/full_line.dat"]


def demo_pairs(demo):
    """Vehicle and line files of a demo data folder, paired as a line's folder allows."""
    vehicles, lines = [], []
    for path in sorted(demo.rglob("*.dat")):
        text = path.read_bytes()
        rel = path.relative_to(demo).as_posix()
        if b"[Station]" in text:
            lines.append(rel)
        elif b"[MAXPress]" in text or b"[Notch]" in text or b"[Type]" in text:
            vehicles.append(rel)
    return vehicles, lines


def referenced_files(text):
    """File names a data file names (pictures, sounds, videos), with "\\" as written."""
    return set(m.group(0).decode("ascii") for m in
               re.finditer(rb"[A-Za-z0-9_.\\/-]+\.(?:bmp|BMP|wav|WAV|jpg|JPG|avi|AVI)", text))


def write_bmp(path):
    # 2 x 2, 24 bits, bottom-up rows padded to 4 bytes; the bottom-left pixel magenta.
    rows = b"".join(bytes(px) + b"\0\0" for px in
                    ([0xFF, 0x00, 0xFF, 0x30, 0x20, 0x10], [0x60, 0x50, 0x40, 0x90, 0x80, 0x70]))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    path.write_bytes(header + info + rows)


def write_wav(path):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(8000)
        out.writeframes(b"\0\x10" * 4000)  # half a second


def complete_folder(folder, files):
    """Gives every picture and sound the data files name a small real file."""
    for data in files:
        for name in referenced_files(data.read_bytes()):
            target = folder / name.replace("\\", "/")
            if target.exists() or name.lower().endswith(".avi"):
                continue  # a missing video gives its message and the drive goes on
            target.parent.mkdir(parents=True, exist_ok=True)
            if name.lower().endswith(".bmp"):
                write_bmp(target)
            elif name.lower().endswith(".wav"):
                write_wav(target)


# ---- mutation -----------------------------------------------------------------------------

def data_rows(lines):
    return [i for i, line in enumerate(lines) if NUMBER.search(line) and not line.startswith(b"[")]


edge_values = EDGE_VALUES


def mutate_bytes(data, rng):
    lines = data.splitlines(keepends=True)
    if not lines:
        return data
    what = rng.choice(["number", "number", "number", "number", "swap", "remove", "repeat",
                       "scale", "negate", "backwards"])
    rows = data_rows(lines)
    if not rows:
        return data
    i = rng.choice(rows)
    if what == "swap":
        j = rng.choice(rows)
        lines[i], lines[j] = lines[j], lines[i]
    elif what == "remove":
        del lines[i]
    elif what == "repeat":
        lines[i:i + 1] = [lines[i]] * rng.choice([2, 10, 64, 100, 128, 256, 257, 1000, 1025])
    else:
        matches = list(NUMBER.finditer(lines[i]))
        m = rng.choice(matches)
        old = m.group(0)
        if what == "number":
            new = rng.choice(edge_values)
        elif what == "scale":
            new = old + rng.choice([b"0", b"00000", b"000000000"])
        elif what == "negate":
            new = old[1:] if old.startswith(b"-") else b"-" + old
        else:  # backwards: a smaller number than the one before it (times, positions)
            try:
                new = str(int(float(old)) - rng.choice([1, 100, 10000, 1000000])).encode()
            except (ValueError, OverflowError):
                new = b"0"
        lines[i] = lines[i][:m.start()] + new + lines[i][m.end():]
    return b"".join(lines)


def mutate(data, rng):
    for _ in range(rng.choice([1, 1, 1, 2, 2, 3, 5])):
        data = mutate_bytes(data, rng)
    return data


# ---- running ------------------------------------------------------------------------------

def run(tool, args, env, timeout):
    try:
        done = subprocess.run([tool] + args, env=env, capture_output=True, timeout=timeout)
        return done.returncode, done.stdout.decode("utf-8", "replace"), \
            done.stderr.decode("utf-8", "replace")
    except subprocess.TimeoutExpired as expired:
        err = (expired.stderr or b"").decode("utf-8", "replace")
        return None, "", err


def not_finite(trace):
    """The first traced field that holds a NaN or an infinity, as a fault, or None."""
    with open(trace, encoding="utf-8", errors="replace") as rows:
        names = rows.readline().rstrip("\n").split(",")
        for row in rows:
            for name, cell in zip(names, row.rstrip("\n").split(",")):
                if NOT_FINITE.match(cell):
                    return f"drive traces {cell} in {name} at {row.split(',')[0]} ms"
    return None


def sanitizer_report(text):
    return any(mark in text for mark in SANITIZER_MARKS)


class Corpus:
    """Each base is (root folder, vehicle file, line file), the files relative to the root."""

    def __init__(self, fixtures, demo, work):
        self.bases = []
        settings = fixtures / "settings"
        fixture_base = work / "fixtures"
        if fixtures.is_dir():
            shutil.copytree(fixtures, fixture_base)
            vehicles = [f for f in FIXTURE_VEHICLES if (fixture_base / f).exists()]
            lines = [f for f in FIXTURE_LINES if (fixture_base / f).exists()]
            # Every line's folder gets the settings and a copy of every vehicle, so that a
            # vehicle drives any line from the folder the line's files are in.
            for sub in sorted({Path(f).parent for f in lines}):
                folder = fixture_base / sub
                for name in ("lumeris.dat", "mascon.dat"):
                    shutil.copy(settings / name, folder / name)
                copies = []
                for v in vehicles:
                    copy = "fuzz_vehicle_" + v.replace("/", "_")
                    shutil.copy(fixture_base / v, folder / copy)
                    copies.append(copy)
                complete_folder(folder, [folder / c for c in copies] +
                                [fixture_base / f for f in lines if Path(f).parent == sub])
                for line in lines:
                    if Path(line).parent == sub:
                        self.bases += [(folder, c, Path(line).name) for c in copies]
        if demo and demo.is_dir():
            vehicles, lines = demo_pairs(demo)
            self.bases += [(demo, v, line) for v in vehicles for line in lines]
        self.settings_ini = settings / "calibration.ini"


def shadow(source, target, written):
    """target mirrors source by symbolic links, with real folders on the way to the files
    in written (paths relative to source), so that those can be written anew."""
    target.mkdir(parents=True, exist_ok=True)
    for entry in source.iterdir():
        inside = [Path(*w.parts[1:]) for w in written if w.parts[0] == entry.name]
        if not inside:
            os.symlink(entry, target / entry.name)
        elif entry.is_dir() and all(w.parts for w in inside):
            shadow(entry, target / entry.name, inside)


def one_mutant(tool, corpus, seed, work, out, timeout, seconds, long_share):
    rng = random.Random(seed)
    root, vehicle, line = rng.choice(corpus.bases)
    target_files = rng.choice(["vehicle", "line", "line", "both", "settings"])
    folder = work / f"m{seed}"
    written = {Path(vehicle): (root / vehicle).read_bytes(), Path(line): (root / line).read_bytes(),
               Path("lumeris.dat"): (root / "lumeris.dat").read_bytes()}
    shadow(root, folder, list(written))
    if target_files in ("vehicle", "both"):
        written[Path(vehicle)] = mutate(written[Path(vehicle)], rng)
    if target_files in ("line", "both"):
        written[Path(line)] = mutate(written[Path(line)], rng)
    if target_files == "settings":
        written[Path("lumeris.dat")] = mutate(written[Path("lumeris.dat")], rng)
    for rel, data in written.items():
        (folder / rel).write_bytes(data)
    script = folder / "fuzz_script.txt"
    script.write_text(FIXED_SCRIPT if rng.random() < 0.5 else random_script(rng))
    # Some drives run ten times as long, to reach the stations and the end of the line.
    if long_share > 0 and rng.random() < long_share:
        seconds *= 10
    ini = folder / "fuzz_settings.ini"
    shutil.copy(corpus.settings_ini, ini)

    env = dict(os.environ, KESTRO_SETTINGS_FILE=str(ini), QT_QPA_PLATFORM="offscreen",
               ALSOFT_DRIVERS="null", SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy",
               ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1")
    common = ["--base", str(folder), "--vehicle", str(folder / vehicle), "--line", line]
    fault = None
    rc, _, err = run(tool, ["load"] + common, env, timeout)
    outcome = "refused" if rc == 1 else "accepted"
    if rc is None:
        fault = "load hangs"
    elif sanitizer_report(err) or rc not in (0, 1):
        fault = f"load exit {rc}"
    elif rc == 1 and not err.strip():
        fault = "load refused without a message"
    elif rc == 0:
        trace = folder / "fuzz_trace.csv"
        args = ["drive"] + common + ["--script", str(script), "--seconds", str(seconds),
                                     "--trace", str(trace)]
        rc, _, err = run(tool, args, env, timeout)
        if rc is None:
            fault = "drive hangs"
        elif sanitizer_report(err) or rc != 0:
            fault = f"drive exit {rc}"
        else:
            fault = not_finite(trace)
    if fault:
        keep = out / f"fault-{seed}"
        shutil.rmtree(keep, ignore_errors=True)
        keep.mkdir(parents=True)
        for rel, data in written.items():
            (keep / rel.name).write_bytes(data)
        shutil.copy(script, keep / script.name)
        (keep / "fault.txt").write_text(
            f"{fault}\nseed {seed}: {root} {vehicle} + {line} ({target_files})\n"
            f"{' '.join([tool, 'drive' if 'drive' in fault else 'load'] + common)}\n\n{err}")
    else:
        shutil.rmtree(folder, ignore_errors=True)
    return seed, outcome, fault


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", required=True, help="the built kestro-tool")
    parser.add_argument("--fixtures", required=True, type=Path,
                        help="the build's fixture folder (CP932)")
    parser.add_argument("--demo", type=Path, help="a demo data folder")
    parser.add_argument("--demo-only", action="store_true",
                        help="mutate only the demo data's vehicles and lines")
    parser.add_argument("--seed", type=int, default=0, help="first seed")
    parser.add_argument("--count", type=int, default=40, help="number of mutants")
    parser.add_argument("--seeds", type=int, nargs="*", default=[],
                        help="further single seeds (those that once found a fault)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--timeout", type=float, default=120, help="seconds per run")
    parser.add_argument("--seconds", type=int, default=30, help="drive time per mutant")
    parser.add_argument("--long-share", type=float, default=0,
                        help="share of drives that run ten times --seconds")
    parser.add_argument("--out", type=Path, default=Path("fuzz-faults"))
    parser.add_argument("--wide", action="store_true",
                        help="also use the further edge values (other mutants per seed)")
    args = parser.parse_args()
    if args.wide:
        global edge_values
        edge_values = EDGE_VALUES + WIDE_VALUES
    # The mutant folders link to the originals, so the paths must not be relative.
    args.fixtures = args.fixtures.resolve()
    args.demo = args.demo.resolve() if args.demo else None

    args.out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="kestro-fuzz-") as scratch:
        work = Path(scratch)
        corpus = Corpus(args.fixtures, args.demo, work)
        if args.demo_only:
            corpus.bases = [b for b in corpus.bases if b[0] == args.demo]
        if not corpus.bases:
            print("no vehicle and line to mutate", file=sys.stderr)
            return 2
        seeds = list(range(args.seed, args.seed + args.count)) + args.seeds
        counts = {"refused": 0, "accepted": 0}
        faults = []
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = [pool.submit(one_mutant, args.tool, corpus, seed, work, args.out,
                                args.timeout, args.seconds, args.long_share)
                    for seed in seeds]
            for future in concurrent.futures.as_completed(runs):
                seed, outcome, fault = future.result()
                counts[outcome] += 1
                if fault:
                    faults.append((seed, fault))
                    print(f"seed {seed}: {fault} (kept in {args.out}/fault-{seed})", flush=True)
        print(f"{len(seeds)} mutants: {counts['refused']} refused, {counts['accepted']} "
              f"accepted, {len(faults)} faults")
        return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
