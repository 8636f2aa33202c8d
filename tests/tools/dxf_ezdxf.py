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
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("dxf_ezdxf: all drawings read back")
    return 0


if __name__ == "__main__":
    sys.exit(main())
