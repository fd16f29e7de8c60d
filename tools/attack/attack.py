#!/usr/bin/env python3
"""A hostile user's attack on the four command lines, by hand, not in CI.

Drives forgemap, mapvista, rotamap and mapcam over real maps, generated maps and
mutilated files, odd files and names, interrupted and limited writes and writers racing
for one output, and checks every run: exit 0, 1 or 2, no crash or sanitizer report, no
hang, inputs keep their bytes, outputs whole or absent (no temporary ".NAME.XXXXXX" left
after SIGTERM or SIGINT, stale ones gone after the next run), no picture of a map that
`mapvista report` refuses, messages as "program: file: reason". Also checks that no binary
or library of the build searches the current folder for libraries.

    tools/attack/attack.py [--bin build/bin] [--corpus /work/shared/corpus] [--jobs 2]
                           [--scale 1.0] [--seed 1] [--report FILE] [--only PHASES]

Everything happens in a scratch folder under /tmp that is removed at the end; the programs
run under `nice -n 10`. Exit status 0 when no fault was found, 1 otherwise.
"""

import argparse
import collections
import concurrent.futures
import hashlib
import json
import os
import random
import re
import resource
import shutil
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time

PROGRAMS = ("forgemap", "mapvista", "rotamap", "mapcam")
OPS = ("rotate90", "rotate180", "rotate270", "flipx", "flipy")
TEMP_NAME = re.compile(r"^\..+\.[A-Za-z0-9]{6}$")
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:|"
                       r"terminate called|Segmentation fault|Aborted")
TIMEOUT = 120


# ---------------------------------------------------------------------------------------
# Scenario files


def walk(data):
    """(name, header offset, length) of each section; the last may run past the end."""
    at, out = 0, []
    while at + 8 <= len(data):
        length = struct.unpack_from("<I", data, at + 4)[0]
        out.append((bytes(data[at:at + 4]), at, length))
        at += 8 + length
    return out


def split(data):
    return [(n, bytes(data[a + 8:a + 8 + l])) for n, a, l in walk(data)]


def join(parts):
    return b"".join(n + struct.pack("<I", len(b)) + b for n, b in parts)


def whole_pud(data):
    if data[:4] != b"TYPE":
        return False
    at = 0
    while at + 8 <= len(data):
        at += 8 + struct.unpack_from("<I", data, at + 4)[0]
    return at == len(data)


def whole_output(path):
    """Whether a written file is complete by its own format."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return False
    low = path.lower()
    if low.endswith(".pud"):
        return whole_pud(data)
    if low.endswith(".gif"):
        return data[:6] in (b"GIF87a", b"GIF89a") and data.endswith(b";")
    if low.endswith(".png"):
        return data[:8] == b"\x89PNG\r\n\x1a\n" and data[-12:-4] == b"\0\0\0\0IEND"
    if low.endswith(".bmp"):
        return data[:2] == b"BM" and len(data) >= 54 and struct.unpack_from("<I", data, 2)[0] == len(data)
    if low.endswith(".jpg"):
        return data[:2] == b"\xff\xd8" and data[-2:] == b"\xff\xd9"
    if low.endswith(".pfo") or low.endswith(".txt"):
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            return False
        return len(data) > 0 and data.endswith(b"\n")
    return len(data) > 0


def mutilations(name, data, rng, every_boundary):
    """(label, bytes) of damaged copies of one scenario."""
    out = []
    secs = walk(data)
    parts = split(data)
    cuts = set()
    for _, at, length in secs if every_boundary else rng.sample(secs, min(4, len(secs))):
        cuts.update({at, at + 4, at + 8, at + 8 + length // 2})
    cuts.update(rng.randrange(1, len(data)) for _ in range(4))
    cuts.add(len(data) - 1)
    for c in sorted(cuts):
        if 0 < c < len(data):
            out.append((f"{name}-cut{c}", data[:c]))
    for i in range(6):
        d = bytearray(data)
        for _ in range(rng.randint(1, 8)):
            d[rng.randrange(len(d))] ^= 1 << rng.randrange(8)
        out.append((f"{name}-flip{i}", bytes(d)))
    # Lengths that lie.
    for _, at, length in rng.sample(secs, min(3, len(secs))):
        for lie in (0, length + 1, max(0, length - 1), 0xFFFFFFFF):
            d = bytearray(data)
            struct.pack_into("<I", d, at + 4, lie)
            out.append((f"{name}-len{at}-{lie}", bytes(d)))
    names = [n for n, _ in parts]
    for i, n in enumerate(names):
        if every_boundary or rng.random() < 0.4:
            out.append((f"{name}-drop{i}", join(parts[:i] + parts[i + 1:])))
        if every_boundary or rng.random() < 0.25:
            out.append((f"{name}-dup{i}", join(parts[:i + 1] + parts[i:])))
    for w, h in ((0, 0), (4096, 4096), (1, 1), (65535, 65535), (32, 128), (128, 32), (64, 64), (256, 256)):
        out.append((f"{name}-dim{w}x{h}", join([(n, struct.pack("<HH", w, h) if n == b"DIM " else b)
                                                 for n, b in parts])))
    out.append((f"{name}-typeonly", join(parts[:1])))
    out.append((f"{name}-reversed", join(parts[:1] + parts[:0:-1])))
    shuffled = parts[1:]
    rng.shuffle(shuffled)
    out.append((f"{name}-shuffled", join(parts[:1] + shuffled)))
    units = dict(parts).get(b"UNIT", b"")
    if units:
        for count in (601, 20000, 1000000 if every_boundary else 100000):
            out.append((f"{name}-units{count}", join([(n, (units[:8] * count) if n == b"UNIT" else b)
                                                      for n, b in parts])))
        odd = join([(n, units + b"\x01\x02\x03" if n == b"UNIT" else b) for n, b in parts])
        out.append((f"{name}-unitsodd", odd))
    mtxm = dict(parts).get(b"MTXM", b"")
    if mtxm:
        garbage = bytes(rng.randrange(256) for _ in range(len(mtxm)))
        out.append((f"{name}-tilegarbage", join([(n, garbage if n == b"MTXM" else b) for n, b in parts])))
    for era in (4, 0xFFFF):
        out.append((f"{name}-era{era}", join([(n, struct.pack("<H", era) if n in (b"ERA ", b"ERAX") else b)
                                              for n, b in parts])))
    return out


# ---------------------------------------------------------------------------------------
# Runs


class Attack:
    def __init__(self, args):
        self.args = args
        self.build_bin = os.path.abspath(args.bin)
        self.rng = random.Random(args.seed)
        self.scratch = tempfile.mkdtemp(prefix="pud-attack-", dir="/tmp")
        # The programs, their libraries and data, copied: a rebuild during the attack does
        # not change what is attacked.
        self.bin = os.path.join(self.scratch, "bin")
        shutil.copytree(self.build_bin, self.bin, symlinks=True,
                        ignore=lambda d, names: [n for n in names if re.search(r"_(test|tests|bench)$", n)])
        self.lock = threading.Lock()
        self.runs = 0
        self.counter = 0
        self.faults = collections.defaultdict(list)  # kind -> examples
        self.results = []  # per input file: (input id, label, kind, exit code)
        self.files = 0
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "renderer", "tests",
                            "lsan.supp")
        if os.path.exists(supp):
            # The count of suppressed leaks would otherwise end every mapcam run's stderr.
            self.env["LSAN_OPTIONS"] = "suppressions=" + os.path.abspath(supp) + ":print_suppressions=0"
        self.pool = concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs)

    def prog(self, name):
        return os.path.join(self.bin, name)

    def fault(self, kind, detail):
        with self.lock:
            self.faults[kind].append(detail)
            if len(self.faults[kind]) <= 3:
                self.log(f"FAULT {kind}: {detail}")

    def new_dir(self, what):
        with self.lock:
            self.counter += 1
            n = self.counter
        d = os.path.join(self.scratch, "runs", f"{n}-{what}")
        os.makedirs(d)
        return d

    def execute(self, argv, cwd, limit=None, timeout=TIMEOUT):
        """Runs one program; (exit code or -signal, stdout, stderr, hung)."""
        def preexec():
            if limit is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        with self.lock:
            self.runs += 1
            if self.runs % 500 == 0:
                self.log(f"{self.runs} runs")
        p = subprocess.Popen(["nice", "-n", "10"] + argv, cwd=cwd, env=self.env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=preexec)
        try:
            out, err = p.communicate(timeout=timeout)
            return p.returncode, out, err, False
        except subprocess.TimeoutExpired:
            p.kill()
            out, err = p.communicate()
            return p.returncode, out, err, True

    def snapshot(self, d):
        """Relative path -> sha256 (or the link target, or 'dir') of everything under d."""
        out = {}
        for root, dirs, files in os.walk(d):
            for name in dirs + files:
                p = os.path.join(root, name)
                rel = os.path.relpath(p, d)
                if os.path.islink(p):
                    out[rel] = "link:" + os.readlink(p)
                elif os.path.isdir(p):
                    out[rel] = "dir"
                elif os.path.isfile(p):
                    try:
                        with open(p, "rb") as f:
                            out[rel] = hashlib.sha256(f.read()).hexdigest()
                    except OSError:
                        out[rel] = "unreadable"
                else:
                    out[rel] = "special"
        return out

    def check_run(self, what, argv, d, rc, err, hung, before, outputs, sent=None, allow_temps=False,
                  message_names=()):
        """Common checks of one finished run. `outputs`: names (relative to d) that may change."""
        program = os.path.basename(argv[0])
        text = err.decode("utf-8", "replace")
        desc = f"{what}: {' '.join(map(os.path.basename, argv[:1]))} {' '.join(argv[1:])}"
        if hung:
            self.fault("hang", desc)
        elif rc < 0 and rc != -(sent or 0):
            self.fault("crash signal", f"{desc}: signal {-rc}: {text[-300:]}")
        elif rc >= 0 and rc not in (0, 1, 2) and not sent:
            self.fault("exit code", f"{desc}: exit {rc}: {text[-300:]}")
        if SANITIZER.search(text):
            self.fault("sanitizer report", f"{desc}: {text[:600]}")
        after = self.snapshot(d)
        for rel, h in before.items():
            if rel in outputs or any(rel.startswith(o + os.sep) for o in outputs):
                continue
            if after.get(rel) != h:
                self.fault("input changed or lost", f"{desc}: {rel}: {h[:12]} -> {after.get(rel, 'gone')[:12]}")
        for rel, h in after.items():
            base = os.path.basename(rel)
            if TEMP_NAME.match(base) and before.get(rel) != h:
                if not allow_temps:
                    self.fault("temporary left", f"{desc}: {rel}")
                continue
            if rel in before and before[rel] == h:
                continue
            if h in ("dir",) or h.startswith("link:"):
                continue
            if not any(rel == o or rel.startswith(o + os.sep) for o in outputs):
                self.fault("unexpected file", f"{desc}: {rel}")
            elif not whole_output(os.path.join(d, rel)) and not self.turned_copy(d, rel, argv):
                self.fault("output not whole", f"{desc}: {rel} (exit {rc})")
        if not sent and not hung:
            self.check_messages(program, desc, rc, text, argv, message_names)
        return after

    def turned_copy(self, d, rel, argv):
        """A transform keeps every byte it does not turn, a cut end too: its output is whole
        when it is as long as its input."""
        if os.path.basename(argv[0]) != "rotamap" or not ({"transform", "batch"} & set(argv)):
            return False
        parts = rel.split(os.sep)
        source = os.path.join(d, *parts[:-2], parts[-1]) if "batch" in argv else os.path.join(d, argv[-1])
        try:
            return os.path.getsize(source) == os.path.getsize(os.path.join(d, rel))
        except OSError:
            return False

    def check_messages(self, program, desc, rc, text, argv, names):
        lines = [l for l in text.splitlines() if l.strip()]
        form = re.compile(r"^" + re.escape(program) + r"( [a-z]+)?: \S")
        usage = False
        for line in lines:
            if line.startswith("Usage:") or line.startswith("Run '"):
                usage = True
            if usage or form.match(line):
                continue
            if program == "mapcam" and rc == 2:
                continue
            self.fault("message form", f"{desc}: {line[:200]!r}")
            break
        if rc == 1 and names:
            named = any(line.startswith(program) and any((n + ": ") in line for n in names) for line in lines)
            if not named:
                self.fault("message names no file", f"{desc}: {text[:200]!r}")

    # -----------------------------------------------------------------------------------

    def commands(self, f, full):
        """(label, kind, argv, outputs) for one input file name `f` in the run folder."""
        fm, mv, rm, mc = (self.prog(p) for p in PROGRAMS)
        stem = f[:-4] if f.lower().endswith(".pud") else f
        rng = self.rng
        op = rng.choice(OPS)
        cmds = [
            ("mapvista report", "report", [mv, "report", "--", f], []),
            ("mapvista report --json", "json", [mv, "report", "--json", "--", f], []),
            ("mapvista check", "check", [mv, "check", "--", f], []),
            ("mapvista check --json", "json", [mv, "check", "--json", "--", f], []),
            ("mapvista report --pfo", "write", [mv, "report", "--pfo", "o.pfo", "--", f], ["o.pfo"]),
            ("mapvista picture png", "picture", [mv, "picture", "-o", "o.png", "--size", "128", "--", f],
             ["o.png"]),
            ("mapvista picture gif", "picture",
             [mv, "picture", "-o", "o.gif", "--size", str(rng.choice((2, 130, 256, 512))), "--all-units", "--", f],
             ["o.gif"]),
            ("rotamap transform", "transform", [rm, "transform", "--op", op, "-o", "o.pud", "--", f], ["o.pud"]),
            ("rotamap transform --in-place", "inplace", [rm, "transform", "--op", op, "--in-place", "--", "ip.pud"],
             ["ip.pud"]),
            ("rotamap bitmap", "picture", [rm, "bitmap", "-o", "o.bmp", "--", f], ["o.bmp"]),
            ("rotamap sections", "sections", [rm, "sections", "--", f], []),
            ("rotamap compare", "compare", [rm, "compare", "--", f, "ip.pud"], []),
            ("forgemap picture", "picture", [fm, "picture", "-o", "f.gif", "--", f], ["f.gif"]),
            ("forgemap resave", "write", [fm, "resave", "-o", "r.pud", "--", f], ["r.pud"]),
            ("mapcam", "picture", [mc, "--size", str(rng.choice((16, 64, 100))), f],
             [stem + ".bmp", f + ".bmp"]),
            ("mapcam jpeg", "picture", [mc, "/s:48", "/j:" + str(rng.choice((1, 50, 100))), f],
             [stem + ".jpg", f + ".jpg"]),
        ]
        if full:
            cmds.append(("mapcam full", "picture", [mc, f], [stem + ".bmp", f + ".bmp"]))
            cmds.append(("forgemap generate --template", "write",
                         [fm, "generate", "--template", f, "--seed", str(rng.randrange(1000)), "--size", "32",
                          "-o", "g.pud"], ["g.pud"]))
        return cmds

    def attack_file(self, label, data, full=False, mode=0o644, others=None):
        """Every command over one input (or the report, the pictures and `others` of the
        rest, picked at random); returns the futures."""
        with self.lock:
            self.files += 1
        f = "in.pud"
        futures = []
        cmds = self.commands(f, full)
        if others is not None:
            rest = [c for c in cmds if c[1] not in ("report", "picture")]
            cmds = [c for c in cmds if c[1] in ("report", "picture")] + self.rng.sample(rest, others)
        for name, kind, argv, outputs in cmds:
            futures.append(self.pool.submit(self.one, label, name, kind, argv, outputs, f, data, mode))
        return futures

    def one(self, label, name, kind, argv, outputs, f, data, mode):
        d = self.new_dir("run")
        try:
            p = os.path.join(d, f)
            with open(p, "wb") as out:
                out.write(data)
            os.chmod(p, mode)
            shutil.copyfile(p, os.path.join(d, "ip.pud"))
            # Half the outputs exist already, to see that a failed write keeps them.
            old = {}
            if self.rng.random() < 0.5:
                for o in outputs:
                    if o != "ip.pud":
                        with open(os.path.join(d, o), "wb") as out:
                            out.write(b"OLD\n")
                        old[o] = True
            before = self.snapshot(d)
            rc, out, err, hung = self.execute(argv, d)
            self.check_run(f"{label}: {name}", argv, d, rc, err, hung, before, outputs,
                           message_names=(f, "./" + f, os.path.join(d, f)) + tuple(outputs)
                           if kind not in ("check", "compare", "sections") and "check" not in name else ())
            if kind == "json" and rc == 0:
                try:
                    json.loads(out.decode("utf-8"))
                except (UnicodeDecodeError, ValueError) as e:
                    self.fault("invalid JSON", f"{label}: {name}: {e}")
            if kind == "inplace":
                with open(os.path.join(d, "ip.pud"), "rb") as got:
                    now = got.read()
                if now != data and (rc != 0 or len(now) != len(data)):
                    self.fault("in-place file damaged", f"{label}: {name}: exit {rc}")
            if kind == "transform" and rc == 0 and os.path.exists(os.path.join(d, "o.pud")):
                if os.path.getsize(os.path.join(d, "o.pud")) != len(data):
                    self.fault("transform length", f"{label}: {name}")
            if kind == "picture" and rc == 0:
                def written(o):
                    p = os.path.join(d, o)
                    return os.path.exists(p) and (not old.get(o) or open(p, "rb").read() != b"OLD\n")
                if not any(written(o) for o in outputs):
                    self.fault("success without a picture", f"{label}: {name}")
            with self.lock:
                self.results.append((label, name, kind, rc))
        finally:
            self.remove(d)

    def remove(self, d):
        for root, dirs, _ in os.walk(d):
            for x in dirs:
                try:
                    os.chmod(os.path.join(root, x), 0o755)
                except OSError:
                    pass
        os.chmod(d, 0o755)
        shutil.rmtree(d, ignore_errors=True)

    # -----------------------------------------------------------------------------------
    # Phases

    def generated_maps(self):
        fm = self.prog("forgemap")
        d = self.new_dir("generated")
        maps = []
        opts = [["--size", "32"], ["--size", "64", "--players", "4"], ["--size", "96", "--players", "3"],
                ["--size", "128", "--players", "8", "--balanced"], ["--size", "64", "--players", "4", "--symmetry",
                                                                     "quadrant"],
                ["--size", "128", "--preset", "land", "--deep-water", "--dark-ground"],
                ["--size", "32", "--players", "2", "--symmetry", "mirror-x", "--balanced"],
                ["--size", "128", "--players", "8", "--symmetry", "eightfold"]]
        for i, o in enumerate(opts * 2):
            out = os.path.join(d, f"g{i}.pud")
            rc, _, err, hung = self.execute([fm, "generate", "--seed", str(100 + i)] + o + ["-o", out], d)
            if rc == 0 and os.path.exists(out):
                with open(out, "rb") as f:
                    maps.append((f"generated{i}", f.read()))
            elif rc not in (0, 1) or hung:
                self.fault("generate failed", f"{o}: exit {rc}: {err[-200:]!r}")
        return maps

    def corpus_maps(self):
        maps = []
        manifest = os.path.join(self.args.corpus, "MANIFEST.tsv")
        with open(manifest, encoding="utf-8") as f:
            rows = [line.split("\t") for line in f.read().splitlines()[1:] if line.strip()]
        for row in rows:
            p = os.path.join(self.args.corpus, row[0])
            with open(p, "rb") as f:
                data = f.read()
            if hashlib.sha256(data).hexdigest() != row[1]:
                self.fault("corpus differs from its manifest", row[0])
            maps.append((row[0], data))
        return maps

    def phase_files(self, corpus, generated):
        futures = []
        for label, data in corpus + generated:
            futures += self.attack_file(label, data, full=self.rng.random() < 0.3)
        bases = self.rng.sample(corpus, min(max(2, int(6 * self.args.scale)), len(corpus))) + generated[:4]
        mutilated = []
        for i, (label, data) in enumerate(bases):
            mutilated += mutilations(label, data, self.rng, every_boundary=i % 4 == 0)
        extra = [("empty", b""), ("one byte", b"T"), ("eight bytes", b"TYPE\0\0\0\0"),
                 ("text", b"not a map at all\n"), ("random", bytes(self.rng.randrange(256) for _ in range(5000)))]
        for label, data in mutilated + extra:
            futures += self.attack_file(label, data, others=2)
        self.wait(futures)
        return len(mutilated) + len(extra)

    def wait(self, futures):
        for fut in futures:
            try:
                fut.result()
            except Exception as e:  # a fault of the attack itself
                self.fault("attack error", repr(e))

    def refused_pictures(self):
        """Pictures that succeed where the report refuses."""
        report = {}
        for label, name, kind, rc in self.results:
            if name == "mapvista report":
                report[label] = rc
        counts = collections.Counter()
        for label, name, kind, rc in self.results:
            if kind == "picture" and report.get(label) == 1 and rc == 0:
                counts[name] += 1
                self.fault("picture of a refused map", f"{label}: {name}")
        return sum(1 for rc in report.values() if rc == 1), counts

    # -- places: odd files, names, links, permissions ----------------------------------

    def place(self, what, setup, argv_of, outputs, want=None, names=()):
        """Runs one command in a folder prepared by setup(d); want: exit codes allowed."""
        d = self.new_dir("place")
        try:
            setup(d)
            before = self.snapshot(d)
            argv = argv_of(d)
            rc, out, err, hung = self.execute(argv, d, timeout=30)
            self.check_run(what, argv, d, rc, err, hung, before, outputs, message_names=names)
            if want is not None and rc not in want and not hung:
                self.fault("wrong exit", f"{what}: exit {rc}, expected {want}: {err[-300:]!r}")
            return rc, out, err
        finally:
            self.remove(d)

    def phase_places(self, sample):
        fm, mv, rm, mc = (self.prog(p) for p in PROGRAMS)
        data = sample
        jobs = []

        def put(d, name, content=data, mode=0o644):
            p = os.path.join(d, name)
            with open(p, "wb") as f:
                f.write(content)
            os.chmod(p, mode)

        # Every writing command, its output a link or hard link to the input, a folder, a device...
        writers = [
            ("forgemap picture", lambda o: [fm, "picture", "a.pud", "-o", o], ".gif"),
            ("forgemap resave", lambda o: [fm, "resave", "a.pud", "-o", o], ".pud"),
            ("forgemap generate", lambda o: [fm, "generate", "--seed", "1", "--size", "32", "--template", "a.pud",
                                             "-o", o], ".pud"),
            ("mapvista picture", lambda o: [mv, "picture", "a.pud", "-o", o, "--size", "64"], ".png"),
            ("mapvista report --pfo", lambda o: [mv, "report", "a.pud", "--pfo", o], ".pfo"),
            ("rotamap transform", lambda o: [rm, "transform", "--op", "flipx", "a.pud", "-o", o], ".pud"),
            ("rotamap bitmap", lambda o: [rm, "bitmap", "a.pud", "-o", o], ".bmp"),
        ]
        for wname, argv, ext in writers:
            out = "o" + ext
            cases = [
                ("symlink to the input", lambda d, out=out: (put(d, "a.pud"), os.symlink("a.pud", os.path.join(d, out))),
                 (1, 2)),
                ("hard link to the input", lambda d, out=out: (put(d, "a.pud"), os.link(os.path.join(d, "a.pud"),
                                                                                        os.path.join(d, out))), (1, 2)),
                ("a folder", lambda d, out=out: (put(d, "a.pud"), os.mkdir(os.path.join(d, out))), (1, 2)),
                ("a read-only file", lambda d, out=out: (put(d, "a.pud"), put(d, out, b"OLD\n", 0o444)), (1,)),
                ("in a read-only folder", lambda d, out=out: (put(d, "a.pud"), os.mkdir(os.path.join(d, "ro")),
                                                              os.chmod(os.path.join(d, "ro"), 0o555)), (1,)),
                ("a dangling link", lambda d, out=out: (put(d, "a.pud"), os.symlink("nowhere/x" + out,
                                                                                    os.path.join(d, out))), (1,)),
                ("a link loop", lambda d, out=out: (put(d, "a.pud"), os.symlink(out, os.path.join(d, out))), (1, 2)),
                ("a FIFO", lambda d, out=out: (put(d, "a.pud"), os.mkfifo(os.path.join(d, out))), (1, 2)),
                ("a link to /dev/null", lambda d, out=out: (put(d, "a.pud"), os.symlink("/dev/null",
                                                                                        os.path.join(d, out))), (1, 2)),
                ("a missing folder", lambda d, out=out: put(d, "a.pud"), (1,)),
                ("a 255-byte name", lambda d, out=out: put(d, "a.pud"), (0,)),
                ("a name with a space", lambda d, out=out: put(d, "a.pud"), (0,)),
                ("a name with a newline", lambda d, out=out: put(d, "a.pud"), (0,)),
                ("a name with a leading dash", lambda d, out=out: put(d, "a.pud"), (0,)),
            ]
            for cname, setup, want in cases:
                target = {"in a read-only folder": "ro/" + out, "a missing folder": "no/such/" + out,
                          "a 255-byte name": "n" * (255 - len(ext)) + ext, "a name with a space": "o b" + ext,
                          "a name with a newline": "o\nb" + ext, "a name with a leading dash": "./-o" + ext}.get(cname, out)
                if wname == "forgemap generate" and cname == "a read-only file":
                    want = (1,)
                if cname == "in a read-only folder" and os.geteuid() == 0:
                    want = (0, 1)  # the folder's mode does not stop the superuser
                outs = [target.lstrip("./")] if 0 in want else []
                jobs.append(self.pool.submit(self.place, f"{wname} onto {cname}", setup,
                                             lambda d, argv=argv, target=target: argv(target), outs, want,
                                             ("a.pud", target, target.lstrip("./"))))
        # Odd inputs for every reading command.
        readers = [
            ("mapvista report", lambda i: [mv, "report", "--", i]),
            ("mapvista check", lambda i: [mv, "check", "--", i]),
            ("mapvista picture", lambda i: [mv, "picture", "-o", "x.png", "--", i]),
            ("rotamap transform", lambda i: [rm, "transform", "--op", "rotate90", "-o", "x.pud", "--", i]),
            ("rotamap bitmap", lambda i: [rm, "bitmap", "-o", "x.bmp", "--", i]),
            ("rotamap sections", lambda i: [rm, "sections", "--", i]),
            ("forgemap picture", lambda i: [fm, "picture", "-o", "x.gif", "--", i]),
            ("forgemap resave", lambda i: [fm, "resave", "-o", "x.pud", "--", i]),
            ("mapcam", lambda i: [mc, "--size", "32", "--", i]),
        ]
        inputs = [
            ("a folder", lambda d: os.mkdir(os.path.join(d, "i.pud")), "i.pud", (1, 2)),
            ("/dev/null", lambda d: None, "/dev/null", (1, 2)),
            ("/dev/zero", lambda d: None, "/dev/zero", (1, 2)),
            ("a FIFO", lambda d: os.mkfifo(os.path.join(d, "i.pud")), "i.pud", (1, 2)),
            ("a missing file", lambda d: None, "i.pud", (1, 2)),
            ("an unreadable file", lambda d: put(d, "i.pud", data, 0o000), "i.pud", None),
            ("a read-only file", lambda d: put(d, "i.pud", data, 0o444), "i.pud", (0,)),
            ("a link", lambda d: (put(d, "t.pud"), os.symlink("t.pud", os.path.join(d, "i.pud"))), "i.pud", (0,)),
            ("a hard link", lambda d: (put(d, "t.pud"), os.link(os.path.join(d, "t.pud"), os.path.join(d, "i.pud"))),
             "i.pud", (0,)),
            ("a name with a space", lambda d: put(d, "i j.pud"), "i j.pud", (0,)),
            ("a name with a newline", lambda d: put(d, "i\nj.pud"), "i\nj.pud", (0,)),
            ("a leading dash", lambda d: put(d, "-i.pud"), "-i.pud", (0,)),
            ("upper-case extension", lambda d: put(d, "I.PUD"), "I.PUD", (0,)),
            ("a 100 MB sparse file", lambda d: (put(d, "i.pud", b""), os.truncate(os.path.join(d, "i.pud"), 100 << 20)),
             "i.pud", (1,)),
        ]
        for rname, argv in readers:
            for iname, setup, i, want in inputs:
                if want == (0,) and rname == "mapvista check":
                    want = (0, 1)  # findings on the map
                outs = ["x.png", "x.pud", "x.bmp", "x.gif", i[:-4] + ".bmp", i[:-4] + ".BMP", "I.bmp"]
                jobs.append(self.pool.submit(self.place, f"{rname} of {iname}", setup,
                                             lambda d, argv=argv, i=i: argv(i), outs, want, (i, os.path.basename(i))))
        self.wait(jobs)
        jobs = []
        # Multi-file runs: names that differ in case, .pfo beside, links in batch folders.
        def case_pair(d):
            put(d, "a.pud")
            put(d, "a.PUD", data + b"")
        def pfo_input(d):
            put(d, "a.pud")
            put(d, "a.pfo", b"keep me\n")
        def batch_links(d):
            os.mkdir(os.path.join(d, "b"))
            put(d, "b/a.pud")
            put(d, "b/c.pud")
            os.symlink("a.pud", os.path.join(d, "b", "a.bmp"))
            os.symlink("c.pud", os.path.join(d, "b", "pudlist.txt"))
            os.symlink(".", os.path.join(d, "b", "rotate"))
            os.symlink(".", os.path.join(d, "b", "flipX"))
        def batch_case(d):
            os.mkdir(os.path.join(d, "b"))
            put(d, "b/a.pud")
            put(d, "b/a.PUD")
            put(d, "b/x y.pud")
            put(d, "b/-x.pud")
            put(d, "b/x\ny.pud")
            put(d, "b/ro.pud", data, 0o444)
            os.symlink("a.pud", os.path.join(d, "b", "l.pud"))
            os.link(os.path.join(d, "b", "a.pud"), os.path.join(d, "b", "h.pud"))
            os.mkdir(os.path.join(d, "b", "d.pud"))
            os.mkfifo(os.path.join(d, "b", "f.pud"))
        multi = [
            ("report --pfo of a.pud and a.PUD", case_pair, lambda d: [mv, "report", "a.pud", "a.PUD", "--pfo"], [], (2,)),
            ("report --pfo of a.pud and a.pfo", pfo_input, lambda d: [mv, "report", "a.pud", "a.pfo", "--pfo"], [], (2,)),
            ("check of a.pud and a.PUD", case_pair, lambda d: [mv, "check", "a.pud", "a.PUD"], [], (0, 1)),
        ]
        for op in OPS + ("bitmap", "random"):
            sub = {"rotate90": "rotate", "bitmap": None}.get(op, {"rotate180": "rotate180", "rotate270": "rotate270",
                                                                  "flipx": "flipX", "flipy": "flipY",
                                                                  "random": "random"}.get(op))
            outs = ["b/" + sub] if sub else ["b/a.bmp", "b/a.BMP", "b/c.bmp", "b/pudlist.txt", "b/x y.bmp", "b/-x.bmp",
                                             "b/x\ny.bmp", "b/ro.bmp", "b/l.bmp", "b/h.bmp"]
            multi.append((f"batch --op {op} with links", batch_links, lambda d, op=op: [rm, "batch", "b", "--op", op],
                          outs + ["b/rotate", "b/flipX"] if sub else outs, (0, 1, 2)))
            multi.append((f"batch --op {op} with odd names", batch_case, lambda d, op=op: [rm, "batch", "b", "--op", op],
                          outs, (0, 1, 2)))
        for what, setup, argv, outs, want in multi:
            jobs.append(self.pool.submit(self.place, what, setup, argv, outs, want, ()))
        self.wait(jobs)

    # -- batches over mutilated folders ----------------------------------------------------

    def phase_batches(self, maps, count):
        rm = self.prog("rotamap")
        jobs = []
        for i in range(count):
            chosen = self.rng.sample(maps, min(len(maps), self.rng.randint(1, 12)))
            op = self.rng.choice(OPS + ("bitmap", "random"))

            def setup(d, chosen=chosen):
                os.mkdir(os.path.join(d, "b"))
                for j, (label, data) in enumerate(chosen):
                    with open(os.path.join(d, "b", f"m{j}.pud"), "wb") as f:
                        f.write(data)
            outs = ["b/rotate", "b/rotate180", "b/rotate270", "b/flipX", "b/flipY", "b/random", "b/pudlist.txt"] + \
                [f"b/m{j}.bmp" for j in range(len(chosen))]
            jobs.append(self.pool.submit(self.place, f"batch --op {op} of {len(chosen)} files", setup,
                                         lambda d, op=op: [rm, "batch", "b", "--op", op], outs, (0, 1, 2), ()))
        self.wait(jobs)

    # -- interrupted and limited writes, racing writers -------------------------------------

    def slow_writers(self, big, many):
        fm, mv, rm, mc = (self.prog(p) for p in PROGRAMS)
        return [
            ("mapvista picture 4096", lambda d: [mv, "picture", "big.pud", "-o", "o.png", "--size", "4096"], ["o.png"],
             lambda d: None),
            ("mapvista picture gif 2048", lambda d: [mv, "picture", "big.pud", "-o", "o.gif", "--size", "2048"],
             ["o.gif"], lambda d: None),
            ("mapcam full", lambda d: [mc, "big.pud"], ["big.bmp"], lambda d: None),
            ("mapcam jpeg", lambda d: [mc, "/j:90", "big.pud"], ["big.jpg"], lambda d: None),
            ("forgemap generate 128", lambda d: [fm, "generate", "--seed", "5", "--size", "128", "--players", "8",
                                                 "--balanced", "-o", "o.pud", "--gif", "o.gif"], ["o.pud", "o.gif"],
             lambda d: None),
            ("forgemap resave", lambda d: [fm, "resave", "big.pud", "-o", "o.pud"], ["o.pud"], lambda d: None),
            ("rotamap batch bitmap", lambda d: [rm, "batch", "b", "--op", "bitmap"],
             ["b/pudlist.txt"] + [f"b/m{j}.bmp" for j in range(len(many))], lambda d: None),
            ("rotamap batch rotate90", lambda d: [rm, "batch", "b", "--op", "rotate90"], ["b/rotate"], lambda d: None),
            ("rotamap transform in place", lambda d: [rm, "transform", "--op", "rotate90", "big.pud", "--in-place"],
             ["big.pud"], lambda d: None),
        ]

    def prepare_slow(self, d, big, many, old):
        with open(os.path.join(d, "big.pud"), "wb") as f:
            f.write(big)
        os.mkdir(os.path.join(d, "b"))
        for j, data in enumerate(many):
            with open(os.path.join(d, "b", f"m{j}.pud"), "wb") as f:
                f.write(data)
        for o in old:
            with open(os.path.join(d, o), "wb") as f:
                f.write(b"OLD\n")

    def interrupted(self, wname, argv_of, outputs, big, many, sig, delay, limit=None):
        d = self.new_dir("signal")
        try:
            old = [o for o in outputs if "/" not in o and o != "big.pud"]
            self.prepare_slow(d, big, many, old)
            before = self.snapshot(d)
            argv = argv_of(d)
            what = f"{wname} {'limit ' + str(limit) if limit else signal.Signals(sig).name} after {delay:.2f}s"
            if limit:
                rc, out, err, hung = self.execute(argv, d, limit=limit)
                sent = None
            else:
                with self.lock:
                    self.runs += 1
                p = subprocess.Popen(["nice", "-n", "10"] + argv, cwd=d, env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                time.sleep(delay)
                # nice execs the program, so the signal reaches it.
                p.send_signal(sig)
                hung = False
                try:
                    _, err = p.communicate(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    p.kill()
                    _, err = p.communicate()
                    hung = True
                rc, sent = p.returncode, sig
            # A whole new file, or the old one; the in-place map: the old bytes or all turned.
            self.check_run(what, argv, d, rc, err, hung, before, outputs + ["b"], sent=sent,
                           allow_temps=(sig == signal.SIGKILL and not limit))
            for o in old:
                p = os.path.join(d, o)
                if os.path.exists(p) and open(p, "rb").read() != b"OLD\n" and not whole_output(p):
                    self.fault("output not whole", f"{what}: {o}")
            if "big.pud" in outputs:
                now = open(os.path.join(d, "big.pud"), "rb").read()
                if now != big and len(now) != len(big):
                    self.fault("in-place file damaged", what)
            if limit and rc == 0:
                pass
            elif limit and rc != 1:
                self.fault("file-size limit", f"{what}: exit {rc}: {err[-200:]!r}")
            elif limit and b"File too large" not in err and b"too large" not in err:
                self.fault("file-size limit", f"{what}: no message: {err[-200:]!r}")
            temps = [r for r in self.snapshot(d) if TEMP_NAME.match(os.path.basename(r))]
            if sig == signal.SIGKILL and not limit:
                with self.lock:
                    self.killed_temps += len(temps)
                if temps:
                    # The next run of the same output removes what the killed one left.
                    time.sleep(1.1)
                    rc2, _, err2, hung2 = self.execute(argv, d)
                    left = [r for r in self.snapshot(d) if TEMP_NAME.match(os.path.basename(r))]
                    if left:
                        self.fault("stale temporary kept", f"{what}: {left[:3]} (exit {rc2})")
                    else:
                        with self.lock:
                            self.stale_cleaned += len(temps)
        finally:
            self.remove(d)

    def phase_signals(self, big, many, trials):
        jobs = []
        writers = self.slow_writers(big, many)
        for i in range(trials):
            wname, argv, outputs, _ = writers[i % len(writers)]
            sig = (signal.SIGTERM, signal.SIGINT, signal.SIGKILL, signal.SIGHUP)[(i // len(writers)) % 4]
            jobs.append(self.pool.submit(self.interrupted, wname, argv, outputs, big, many, sig,
                                         self.rng.uniform(0.02, 0.6)))
        for i in range(trials // 2):
            wname, argv, outputs, _ = writers[i % len(writers)]
            jobs.append(self.pool.submit(self.interrupted, wname, argv, outputs, big, many, None, 0,
                                         limit=self.rng.choice((1, 512, 4096, 20000, 100000, 1 << 20))))
        self.wait(jobs)

    def phase_race(self, maps, rounds):
        """Two writers at once to one output: the result is whole and one of theirs."""
        fm, mv, rm, mc = (self.prog(p) for p in PROGRAMS)
        d0 = self.new_dir("race-expected")
        a, b = maps[0][1], maps[1][1]
        for n, data in (("a.pud", a), ("b.pud", b)):
            with open(os.path.join(d0, n), "wb") as f:
                f.write(data)
        kinds = [
            ("mapvista picture", lambda x: [mv, "picture", x, "-o", "o.png", "--size", "512"], "o.png"),
            ("rotamap transform", lambda x: [rm, "transform", "--op", "rotate90", x, "-o", "o.pud"], "o.pud"),
            ("forgemap resave", lambda x: [fm, "resave", x, "-o", "o.pud"], "o.pud"),
            ("rotamap bitmap", lambda x: [rm, "bitmap", x, "-o", "o.bmp"], "o.bmp"),
        ]
        expected = {}
        for kname, argv, out in kinds:
            expected[kname] = set()
            for x in ("a.pud", "b.pud"):
                self.execute(argv(x), d0)
                expected[kname].add(hashlib.sha256(open(os.path.join(d0, out), "rb").read()).hexdigest())
                os.unlink(os.path.join(d0, out))
        self.remove(d0)
        for r in range(rounds):
            kname, argv, out = kinds[r % len(kinds)]
            d = self.new_dir("race")
            try:
                for n, data in (("a.pud", a), ("b.pud", b)):
                    with open(os.path.join(d, n), "wb") as f:
                        f.write(data)
                before = self.snapshot(d)
                with self.lock:
                    self.runs += 2
                ps = [subprocess.Popen(["nice", "-n", "10"] + argv(x), cwd=d, env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.PIPE) for x in ("a.pud", "b.pud")]
                done = [(p, p.communicate(timeout=TIMEOUT)[1]) for p in ps]
                for p, err in done:
                    self.check_run(f"race {kname}", p.args[3:], d, p.returncode, err, False, before, [out])
                got = hashlib.sha256(open(os.path.join(d, out), "rb").read()).hexdigest()
                if got not in expected[kname]:
                    self.fault("race lost a whole output", f"{kname} round {r}")
            finally:
                self.remove(d)
        # Two in-place turns of one file at once: both count.
        for r in range(rounds // 2):
            d = self.new_dir("race-inplace")
            try:
                with open(os.path.join(d, "a.pud"), "wb") as f:
                    f.write(a)
                self.execute([rm, "transform", "--op", "rotate180", "a.pud", "-o", "want.pud"], d)
                with self.lock:
                    self.runs += 2
                ps = [subprocess.Popen(["nice", "-n", "10", rm, "transform", "--op", "rotate90", "a.pud", "--in-place"],
                                       cwd=d, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                      for _ in range(2)]
                for p in ps:
                    p.wait(timeout=TIMEOUT)
                if open(os.path.join(d, "a.pud"), "rb").read() != open(os.path.join(d, "want.pud"), "rb").read():
                    self.fault("in-place race lost an update", f"round {r}")
                if [n for n in os.listdir(d) if TEMP_NAME.match(n)]:
                    self.fault("temporary left", f"in-place race round {r}")
            finally:
                self.remove(d)

    # -- the libraries' search path ---------------------------------------------------------

    def phase_runpath(self):
        checked = 0
        for name in sorted(os.listdir(self.build_bin)):
            p = os.path.join(self.build_bin, name)
            if not os.path.isfile(p) or os.path.islink(p):
                continue
            with open(p, "rb") as f:
                if f.read(4) != b"\x7fELF":
                    continue
            checked += 1
            out = subprocess.run(["readelf", "-d", p], capture_output=True, text=True).stdout
            for m in re.finditer(r"\((RUNPATH|RPATH)\)\s+Library (?:runpath|rpath): \[(.*)\]", out):
                for entry in m.group(2).split(":"):
                    if entry == "" or not (entry.startswith("/") or entry.startswith("$ORIGIN")):
                        self.fault("library search path", f"{name}: {m.group(1)} [{m.group(2)}]")
        return checked

    # -----------------------------------------------------------------------------------

    def run(self):
        self.killed_temps = 0
        self.stale_cleaned = 0
        started = time.time()
        figures = {}
        try:
            figures["binaries checked by readelf"] = self.phase_runpath()
            corpus = self.corpus_maps()
            generated = self.generated_maps()
            self.log(f"{len(corpus)} real maps, {len(generated)} generated")
            only = set(self.args.only.split(",")) if self.args.only else None
            wanted = lambda phase: only is None or phase in only
            sample = next(d for l, d in corpus if len(d) < 200000)
            if wanted("places"):
                self.phase_places(sample)
                self.log(f"places done: {self.runs} runs")
            pool = [(l, d) for l, d in corpus if len(d) < 200000]
            small = [d for _, d in pool]
            if wanted("batches"):
                mut = []
                for l, d in self.rng.sample(pool, 4):
                    mut += mutilations(l, d, self.rng, False)
                self.phase_batches(pool + self.rng.sample(mut, min(len(mut), 200)), int(60 * self.args.scale))
                self.log(f"batches done: {self.runs} runs")
            big = max((d for _, d in corpus if b"DIM \x04\x00\x00\x00\x80\x00\x80\x00" in d), key=len)
            if wanted("signals"):
                self.phase_signals(big, small[:40], int(72 * self.args.scale))
                self.log(f"signals done: {self.runs} runs")
            if wanted("races"):
                self.phase_race(pool[:2], int(40 * self.args.scale))
                self.log(f"races done: {self.runs} runs")
            if wanted("files"):
                figures["mutilated files"] = self.phase_files(corpus, generated)
                self.log(f"files done: {self.runs} runs")
                figures["maps refused by report"], pictures = self.refused_pictures()
                figures["pictures of refused maps written"] = dict(pictures)
            figures["real maps"] = len(corpus)
            figures["generated maps"] = len(generated)
            figures["temporaries left by SIGKILL"] = self.killed_temps
            figures["of them removed by the next run"] = self.stale_cleaned
        finally:
            self.pool.shutdown(wait=True, cancel_futures=True)
            self.remove(self.scratch)
        figures["runs"] = self.runs
        figures["input files attacked"] = self.files
        figures["seconds"] = round(time.time() - started)
        return figures

    def log(self, text):
        print(f"attack: {text}", file=sys.stderr, flush=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bin", default=os.path.join(here, "..", "..", "build", "bin"))
    parser.add_argument("--corpus", default=os.environ.get("PUD_CORPUS", "/work/shared/corpus"))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--scale", type=float, default=1.0, help="more or fewer mutilated files and trials")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--report", help="write the figures and faults as JSON here")
    parser.add_argument("--only", help="phases to run, of places,batches,signals,races,files (default: all)")
    args = parser.parse_args()

    def stop(signum, frame):
        raise SystemExit(f"attack: stopped by signal {signum}")
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGHUP, stop)
    attack = Attack(args)
    figures = attack.run()
    faults = {k: v for k, v in sorted(attack.faults.items())}
    for k, v in faults.items():
        print(f"FAULT {k}: {len(v)}")
        for example in v[:8]:
            print(f"    {example}")
    for k, v in figures.items():
        print(f"{k}: {v}")
    print(f"faults: {sum(len(v) for v in faults.values())}")
    if args.report:
        with open(args.report, "w", encoding="utf-8") as f:
            json.dump({"figures": figures, "faults": faults}, f, indent=1)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
