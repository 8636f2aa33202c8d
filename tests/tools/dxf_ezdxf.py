"""The drawings of kb_naar_acad read back by an independent DXF reader (ezdxf) and drawn by its
matplotlib backend: what a CAD program gets from our files.

usage: dxf_ezdxf.py KB_NAAR_ACAD FIXTURE_FOLDER
"""
import logging
import math
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.image  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf import recover  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402

LINETYPE = "ACAD_ISO07W100"

failures = []
logging.getLogger("matplotlib").setLevel(logging.ERROR)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


class Remarks(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.texts = []

    def emit(self, record):
        self.texts.append(record.getMessage())


def read(path):
    remarks = Remarks()
    logger = logging.getLogger("ezdxf")
    logger.addHandler(remarks)
    try:
        doc = ezdxf.readfile(path)
    finally:
        logger.removeHandler(remarks)
    # A strict reader takes the file as it stands: no remark while reading, and its audit, after a
    # plain read and after a recovering one, neither finds errors nor has anything to fix.
    name = os.path.basename(path)
    check(not remarks.texts, f"{name}: remarks while reading {remarks.texts}")
    for how, auditor in (("audit", doc.audit()), ("recover", recover.readfile(path)[1])):
        check(not auditor.errors, f"{name}: {how} errors {[e.message for e in auditor.errors]}")
        check(not auditor.fixes, f"{name}: {how} fixes {[f.message for f in auditor.fixes]}")
    check(LINETYPE in [lt.dxf.name for lt in doc.linetypes], f"{name}: no line type {LINETYPE} in the table")
    return doc


def raw_kinds(path):
    """The entity kinds as the file lists them, counted from its own lines."""
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    start = lines.index("ENTITIES") + 1
    kinds = {}
    for i in range(start, len(lines) - 1, 2):
        if lines[i].strip() == "0" and lines[i + 1] not in ("ENDSEC", "EOF"):
            kinds[lines[i + 1]] = kinds.get(lines[i + 1], 0) + 1
    return kinds


def near(a, b):
    return abs(a - b) <= 1e-9


def run(args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    p = subprocess.run(args, capture_output=True, text=True, env=env, timeout=120)
    check(p.returncode == 0, f"{args[1:]} exit {p.returncode}: {p.stderr}")
    return p


def colour_near(img, x, y, limits, want, radius=3):
    """Whether a pixel within `radius` of drawing point (x, y) has the colour `want`."""
    (x0, x1), (y0, y1) = limits
    h, w = img.shape[0], img.shape[1]
    cx = round((x - x0) / (x1 - x0) * (w - 1))
    cy = round((1 - (y - y0) / (y1 - y0)) * (h - 1))
    for dy in range(-radius, radius + 1):
        for dx in range(-radius, radius + 1):
            px, py = cx + dx, cy + dy
            if 0 <= px < w and 0 <= py < h:
                r, g, b = (float(c) for c in img[py, px][:3])
                if all(abs(c - t) < 0.3 for c, t in zip((r, g, b), want)):
                    return True
    return False


def fixture_lines(fixtures, name):
    with open(os.path.join(fixtures, name), "rb") as f:
        return f.read().decode("cp1252").split("\r\n")[:-1]


def with_field(lines, line, field, value):
    """The lines with field `field` (1-based) of line `line` (0-based) replaced."""
    out = list(lines)
    fields = out[line].split("\t")
    fields[field - 1] = value
    out[line] = "\t".join(fields)
    return out


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp1252"))


def draw(exe, folder, pipes, manholes, legend):
    """Draws the three files into folder/net.dxf; the closing box's text, the exit code and the
    entity kinds read back strictly (None where no drawing stands)."""
    files = {"s.txt": pipes, "p.txt": manholes, "l.txt": legend}
    for name, lines in files.items():
        write(os.path.join(folder, name), lines)
    target = os.path.join(folder, "net.dxf")
    if os.path.exists(target):
        os.remove(target)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    p = subprocess.run([exe, "--stil", "--tekening", target] + [os.path.join(folder, n) for n in ("p.txt", "s.txt", "l.txt")],
                       capture_output=True, text=True, errors="replace", env=env, timeout=120)
    if not os.path.exists(target):
        return p, None
    try:
        doc = read(target)
    except Exception as e:  # noqa: BLE001  what a CAD program says of it
        check(False, f"{os.path.basename(target)} unreadable: {e}")
        return p, {}
    kinds = {}
    for e in doc.modelspace():
        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
        for attr in ("layer", "text"):
            value = e.dxf.get(attr, "") if e.dxf.is_supported(attr) else ""
            check("\n" not in value and "\r" not in value and "\0" not in value,
                  f"{e.dxftype()} with a line break in its {attr}: {value!r}")
    return p, kinds


def hostile(exe, fixtures):
    """Fields another program got wrong: the drawing is refused, or drawn so that a strict reader
    opens it with no entity the clean drawing does not have, and the line it skipped is named."""
    pipes = fixture_lines(fixtures, "tekening_strengen.txt")
    manholes = fixture_lines(fixtures, "tekening_putten.txt")
    legend = fixture_lines(fixtures, "tekening_legenda.txt")
    bad_numbers = ["abc", "12abc", "", "\0", "nan", "inf", "-inf", "1e999"]
    cases = [("pipe begin text", with_field(pipes, 0, 17, "be\ngin"), manholes, legend),
             ("pipe layer", with_field(pipes, 0, 6, "La\n0\nCIRCLE"), manholes, legend),
             ("pipe label text", with_field(pipes, 0, 7, "30\n0\nLINE"), manholes, legend),
             ("manhole name", pipes, with_field(manholes, 0, 7, "A\n0\nCIRCLE"), legend),
             ("manhole layer", pipes, with_field(manholes, 0, 4, "P\x00"), legend),
             ("legend text", pipes, manholes, legend[:1] + ["3\tRi\nool"] + legend[2:])]
    for value in bad_numbers:
        for field in (1, 4):
            cases.append((f"pipe coordinate {field} = {value!r}", with_field(pipes, 0, field, value), manholes, legend))
        cases.append((f"manhole x = {value!r}", pipes, with_field(manholes, 1, 1, value), legend))
        cases.append((f"label height = {value!r}", with_field(pipes, 0, 12, value), manholes, legend))
    with tempfile.TemporaryDirectory() as tmp:
        _, clean = draw(exe, tmp, pipes, manholes, legend)
        check(clean is not None, "the clean drawing")
        for what, s, p_, l in cases:
            p, kinds = draw(exe, tmp, s, p_, l)
            if kinds is None:
                check(p.returncode != 0 and "melding: " in p.stderr, f"{what}: no drawing and no message: {p.stderr}")
                continue
            check("Klaar!" in p.stderr, f"{what}: drawn without its closing box: {p.stderr}")
            extra = {k: n for k, n in kinds.items() if n > clean.get(k, 0)}
            check(not extra, f"{what}: entities the clean drawing has not: {extra}")
            check("overgeslagen" in p.stderr or kinds == clean, f"{what}: a changed drawing with no line named: {p.stderr}")

        # Memory follows what the drawing keeps, not the count of the input's lines.
        with open(os.path.join(tmp, "cr.txt"), "wb") as f:
            f.write(b"\r" * (10 << 20))
        code = ("import resource, subprocess, sys; "
                "subprocess.run(sys.argv[1:], capture_output=True, timeout=120); "
                "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        write(os.path.join(tmp, "p.txt"), manholes)
        out = subprocess.run([sys.executable, "-c", code, exe, "--stil", "--tekening", os.path.join(tmp, "m.dxf"),
                              os.path.join(tmp, "p.txt"), os.path.join(tmp, "cr.txt")],
                             capture_output=True, text=True, env=env, timeout=180)
        peak_mb = int(out.stdout.strip() or 0) / 1024
        check(0 < peak_mb < 250, f"10 MB of line ends took {peak_mb:.0f} MB")


def main():
    exe, fixtures = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as tmp:
        target = os.path.join(tmp, "net.dxf")
        p = run([exe, "--stil", "--tekening", target, os.path.join(fixtures, "tekening_putten.txt"),
                 os.path.join(fixtures, "tekening_strengen.txt"), os.path.join(fixtures, "tekening_legenda.txt")])
        check("melding: Klaar!" in p.stderr, f"no closing message: {p.stderr}")
        doc = read(target)
        msp = doc.modelspace()
        kinds = {}
        for e in msp:
            kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
        check(kinds == raw_kinds(target), f"entities read {kinds} != written {raw_kinds(target)}")
        check(kinds.get("TRACE", 0) == 16 + 1, f"TRACE count {kinds.get('TRACE')}")

        texts = {t.dxf.text: t for t in msp.query("TEXT")}
        label = texts.get("50 %%c 300 PVC")
        check(label is not None, "the label of pipe A-B")
        if label is not None:
            check(near(label.dxf.insert.x, 15) and near(label.dxf.insert.y, 20), f"label at {label.dxf.insert}")
            check(near(label.dxf.rotation, 53.130102354156), f"label rotation {label.dxf.rotation}")
            check(label.dxf.halign == 1 and label.dxf.valign == 1, "label alignment")
            check(label.dxf.color == 7 and label.dxf.layer == "Label", "label colour and layer")
        begin = [t for t in msp.query("TEXT") if t.dxf.text == "begin"]
        check(len(begin) == 1, f"one begin text, not {len(begin)}")
        if begin:
            check(near(begin[0].dxf.insert.x, 0.9) and near(begin[0].dxf.insert.y, 1.2), f"begin at {begin[0].dxf.insert}")
            check(begin[0].dxf.halign == 0, "begin text aligned left")
        title = texts.get("Legenda")
        check(title is not None and near(title.dxf.insert.x, 110) and near(title.dxf.insert.y, 475)
              and near(title.dxf.height, 3) and title.dxf.color == 255, "legend title")
        circles = {(round(c.dxf.center.x, 9), round(c.dxf.center.y, 9), round(c.dxf.radius, 9)): c
                   for c in msp.query("CIRCLE")}
        blue = circles.get((0, 0, 5))
        check(blue is not None and blue.dxf.color == 5, "the blue circle of manhole A")
        dotted = circles.get((30, 40, 4))
        check(dotted is not None and dotted.dxf.linetype == LINETYPE, "the dotted circle of manhole B")
        loose = [l for l in msp.query("LINE") if l.dxf.layer == "Los"]
        check(len(loose) == 1 and near(loose[0].dxf.start.x, 0) and loose[0].dxf.color == 1, "the loose line")

        # Drawn: the colour-3 pipe green, the kind-1 circle blue, the filled manhole red.
        limits = ((-20, 80), (-20, 80))
        fig = plt.figure(figsize=(5, 5), dpi=100)
        ax = fig.add_axes([0, 0, 1, 1])
        Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(msp, finalize=True)
        fig.set_size_inches(5, 5)
        ax.set_position([0, 0, 1, 1])
        ax.set_aspect("auto")
        ax.set_xlim(*limits[0])
        ax.set_ylim(*limits[1])
        ax.set_axis_off()
        png = os.environ.get("DXF_PNG") or os.path.join(tmp, "net.png")
        fig.savefig(png, dpi=100)
        plt.close(fig)
        img = matplotlib.image.imread(png)
        check(colour_near(img, 10.5, 14, limits, (0, 1, 0)), "pipe A-B green at (10.5, 14)")
        check(colour_near(img, 5 * math.cos(0.3), -5 * math.sin(0.3), limits, (0, 0, 1)), "circle of A blue")
        check(colour_near(img, 30, 40, limits, (1, 0, 0)), "manhole B red at its centre")

        test = os.path.join(tmp, "test.dxf")
        run([exe, "--stil", "--test", test])
        tdoc = read(test)
        lines = list(tdoc.modelspace())
        check(len(lines) == 1 and lines[0].dxftype() == "LINE" and lines[0].dxf.layer == "TestLaag"
              and tuple(lines[0].dxf.start)[:2] == (15, 150) and tuple(lines[0].dxf.end)[:2] == (150, 250)
              and lines[0].dxf.color == 3, "the test drawing")
    hostile(exe, fixtures)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("dxf_ezdxf: all drawings read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
