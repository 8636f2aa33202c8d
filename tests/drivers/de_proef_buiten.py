#!/usr/bin/python3
"""de-proef from outside, as a crew member would run it: the tool against every unit's simulator
and against a Tolm unit of this script's own, each on a pseudo-terminal, the unit answering late,
in halves and amid chatter with values that change with every reply.

Every value de-proef prints must be one the unit gave for a request of that same read, or the
failure value -999 (an empty text where the unit's driver gives that for silence). The unit and
de-proef write their lines into one pipe, each line in one write, so the pipe holds them in the
order they happened: a read's requests are the ones the unit logged between the value de-proef
printed before it and the value it printed for this read. The unit logs the values of every
reply it makes ("@ afstand A helling H") the moment the request comes, so a late reply to an
earlier read is never counted as one of this read's own, however busy the machine.

  de_proef_buiten.py BIN [--eenheden A,B,...] [--lezingen N] [--snel | --lijnen I,J | --traag-ms MS,... | --laat]
                    [--parallel N]

With --laat the unit answers 1.1, 2.5, 5 and 10 times its driver's wait late and just before the
end of the unit's recovery time, as far as it reaches (3 s after the request, a second past a long
wait: a reply owed longer is given up and the unit asked again), on a quiet and a chattering
line, and de-proef's reads are spread (with "wacht") until well after the last late reply has
landed: however late a reply comes within that time, it is never another read's value.

BIN is the folder of de-proef and the simulators. Exit 0 when no read gave a wrong value (and
every unit on a quiet line well within its wait gave values), 1 otherwise. With
DE_PROEF_BUITEN_VERLOOP set, the whole course of a run with a wrong value goes to the error stream.
"""
import argparse
import functools
import os
import re
import select
import struct
import subprocess
import sys
import threading
import time
import tty
from concurrent.futures import ProcessPoolExecutor

# The units: the program's type, the simulator and its arguments, how long the driver waits for a
# reply (ms), how far a printed value may lie from the unit's (its rounding), and whether the
# unit counts a distance (the unit without a counter is never asked: 0 and nothing).
EENHEDEN = {
    "Tolm_SV": (10, ["tolm-simulator", "--soort", "tolm_sv"], 300, 0.006, True),
    "Tolm": (4, ["tolm-simulator", "--soort", "tolm"], 200, 0.006, True),
    "Brelix": (8, ["tolm-simulator", "--soort", "brelix"], 300, 0.006, False),
    "Kavu": (3, ["kavu-simulator"], 2000, 0.06, True),
    "Vokarel": (1, ["vokarel-simulator", "--soort", "vokarel"], 30, 0.06, True),
    "Vokarel_ZOR10": (14, ["vokarel-simulator", "--soort", "zor10"], 300, 0.06, True),
    "Zandrift": (2, ["zandrift-simulator"], 1050, 0.06, True),
    "EDE7": (9, ["ede7-simulator"], 900, 0.06, True),
    "Vyn": (5, ["vyn-simulator"], 1200, 0.06, True),
    "Dumo_nieuw": (7, ["dumo-simulator", "--soort", "nieuw"], 250, 0.006, True),
    "Dumo_nieuwer": (6, ["dumo-simulator", "--soort", "nieuwer"], 250, 0.006, True),
}

# The lines: late by this many times the driver's wait, chattering, in halves, the camera driving
# (the distance runs on by itself, fast, so that a reading older than its request shows), overlay
# text written before every read (the reply to a write may be late too).
LIJNEN = [
    (0.5, False, True, False, False),
    (0.9, False, False, False, False),
    (0.9, True, False, False, False),
    (1.1, False, False, False, False),
    (1.1, True, True, False, False),
    (2.5, True, True, False, False),
    (0.5, False, False, True, False),
    (1.1, True, False, True, False),
    (0.5, False, True, False, True),
    (1.1, True, True, False, True),
    (1.5, False, False, True, False),
    (2.5, False, True, True, False),
    (1.5, False, False, False, True),
]
SNEL = [LIJNEN[i] for i in (0, 2, 4, 5, 6, 9)]

# A line of the unit's log; every other line in the pipe is de-proef's.
LOGREGEL = re.compile(r"^[<>@=|#] ")
# What de-proef prints of a method's arguments the member changed ("tekst: ..."): no reading.
ARGUMENT = re.compile(r"^(x|y|tekst): ")


def lijn_naam(maal, kletsen, gesplitst, rijden, schrijven, spreiden=False):
    t = f"{maal:.1f}x"
    if spreiden:
        t += " gespreid"
    for aan, woord in ((kletsen, "kletsend"), (gesplitst, "gesplitst"), (rijden, "rijdend"), (schrijven, "schrijvend")):
        if aan:
            t += " " + woord
    return t


def getal(tekst):
    """The number a printed value starts with (a unit's failure text "-999|-99" reads as -999);
    none for an empty or other text."""
    m = re.match(r"\s*([-+]?(\d+\.?\d*|\.\d+))", tekst.replace(",", "."))
    return float(m.group(1)) if m else None


class Pijp:
    """One pipe that the unit and de-proef both write their lines into, read to its end here."""

    def __init__(self):
        self.lees, self.schrijf = os.pipe()
        self.regels = []
        self.draad = threading.Thread(target=self._lezen, daemon=True)

    def eerste_regel(self):
        """The first line, read byte by byte before the reader starts (the simulator's path)."""
        r = b""
        while not r.endswith(b"\n"):
            c = os.read(self.lees, 1)
            if not c:
                break
            r += c
        return r.decode().strip()

    def starten(self):
        self.draad.start()

    def _lezen(self):
        rest = b""
        while True:
            stuk = os.read(self.lees, 65536)
            if not stuk:
                break
            rest += stuk
            *hele, rest = rest.split(b"\n")
            self.regels += [h.decode("cp1252", "replace") for h in hele]
        os.close(self.lees)

    def sluiten(self):
        """Closes this end's copy of the writing side and waits until every writer closed theirs."""
        os.close(self.schrijf)
        self.draad.join(20)


def de_proef(bin_map, de_type, pad, opdrachten, pijp):
    """Runs de-proef, its output line by line into the pipe; gives its exit code and errors."""
    args = ["stdbuf", "-oL", os.path.join(bin_map, "de-proef"), "--type", str(de_type), "--poort", pad, *opdrachten]
    p = subprocess.Popen(args, stdout=pijp.schrijf, stderr=subprocess.PIPE,
                         env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    _, fout = p.communicate()
    return p.returncode, fout.decode("cp1252", "replace")


def beoordelen(regels, eigen, marge):
    """Walks the pipe's lines in order: each value de-proef printed against the replies the unit
    made since the value before it. `eigen(regel, afstand)` gives the value of a reply that a line
    of the unit's log announces, for a read of the distance or the inclination (none: no reply
    of that kind)."""
    telling = {"lezingen": 0, "eigen": 0, "-999": 0, "fout": 0, "leeg": 0}
    fouten = []
    sinds = []  # the unit's log lines since the last value
    for regel in regels:
        if LOGREGEL.match(regel):
            sinds.append(regel)
            continue
        if ARGUMENT.match(regel):
            continue
        i = telling["lezingen"]
        telling["lezingen"] += 1
        afstand = i % 2 == 0
        eigen_waarden = [w for w in (eigen(r, afstand) for r in sinds) if w is not None]
        sinds = []
        v = getal(regel)
        if v is None:
            telling["leeg"] += 1
        elif v == -999:
            telling["-999"] += 1
        elif any(abs(v - e) <= marge for e in eigen_waarden):
            telling["eigen"] += 1
        else:
            telling["fout"] += 1
            fouten.append(f"lezing {i + 1} ({'afstand' if afstand else 'helling'}): {regel.strip()} "
                          f"niet in {eigen_waarden}")
    return telling, fouten


# A write the unit did not acknowledge in time fails for the crew to see; it is no wrong value.
SCHRIJFFOUT = re.compile(r"^(zettekst_x_y|afstand): (De DE reageert niet|Kavu_leesdataregel_mislukt)$")


def afsluiten(naam, telling, fouten, code, fout, lezingen, regels):
    regels_fout = [r for r in fout.splitlines() if r.strip()]
    schrijffouten = [r for r in regels_fout if SCHRIJFFOUT.match(r)]
    telling["schrijffout"] = len(schrijffouten)
    if code != 0 and not (code == 1 and schrijffouten and len(schrijffouten) == len(regels_fout)):
        fouten.append(f"de-proef eindigde met {code}: {fout.strip()[:200]}")
    if telling["lezingen"] != lezingen:
        fouten.append(f"{telling['lezingen']} waarden in plaats van {lezingen}")
        telling["fout"] += 1
    if fouten and os.environ.get("DE_PROEF_BUITEN_VERLOOP"):
        print(f"---- {naam}", *regels, sep="\n", file=sys.stderr, flush=True)
    return telling, fouten


def lezingen_afwisselend(n):
    return ["afstand" if i % 2 == 0 else "helling_instant" for i in range(n)]


def herstel_ms(naam):
    """How long a reply stays owed, from its request: 3 s, a second past a longer wait, three
    waits for Kavu."""
    wacht = EENHEDEN[naam][2]
    return 3 * wacht if naam == "Kavu" else max(3000, wacht + 1000)


def tegen_simulator(bin_map, naam, maal, kletsen, gesplitst, rijden, schrijven, spreiden, lezingen):
    de_type, sim, wacht_ms, marge, teller = EENHEDEN[naam]
    # spread: the reads span the lateness and two waits more, so that every late reply lands amid them
    pauze = max(0.0, (maal * wacht_ms + 2 * wacht_ms) / max(1, lezingen - 1) - wacht_ms) / 1000 if spreiden else 0
    args = [os.path.join(bin_map, sim[0]), *sim[1:], "--afstand", "12.34", "--helling", "-2.5"]
    args += ["--traag", str(int(maal * wacht_ms))]
    if rijden:
        args += ["--rijden", "100", "--hellen"]
    else:
        args += ["--wisselend"]
    if kletsen:
        args.append("--kletsen")
    if gesplitst:
        args += ["--gesplitst", str(max(10, wacht_ms // 5))]
    pijp = Pijp()
    s = subprocess.Popen(args, stdout=pijp.schrijf, stdin=subprocess.DEVNULL)
    try:
        pad = pijp.eerste_regel()
        if not pad.startswith("/dev/"):
            raise RuntimeError(f"{naam}: de simulator gaf geen pad: {pad}")
        pijp.starten()
        opdrachten = []
        for i, lees in enumerate(lezingen_afwisselend(lezingen)):
            if schrijven:
                opdrachten.append(f"zettekst_x_y 2 5 TEKST{i}")
            if pauze and i > 0:
                opdrachten.append(f"wacht {pauze:.3f}")
            opdrachten.append(lees)
        code, fout = de_proef(bin_map, de_type, pad, opdrachten, pijp)
    finally:
        s.terminate()
        s.wait(10)
        pijp.sluiten()

    def eigen(regel, afstand):
        d = regel.split()
        if len(d) == 5 and d[0] == "@":
            return float(d[2] if afstand else d[4])
        return None

    if teller:
        telling, fouten = beoordelen(pijp.regels, eigen, marge)
    else:
        # never asked: the distance 0 (the program asks by hand), no inclination
        waarden = [r for r in pijp.regels if not LOGREGEL.match(r) and not ARGUMENT.match(r)]
        telling = {"lezingen": len(waarden), "eigen": 0, "-999": 0, "fout": 0, "leeg": 0}
        fouten = []
        for i, r in enumerate(waarden):
            goed = r.strip() == ("0" if i % 2 == 0 else "")
            telling["leeg" if goed else "fout"] += 1
            if not goed:
                fouten.append(f"lezing {i + 1}: {r!r}")
        # only the writes are answered
        gevraagd = sum(1 for r in pijp.regels if r.startswith("@ "))
        if gevraagd > (lezingen if schrijven else 0):
            fouten.append(f"de eenheid werd {gevraagd} keer gevraagd")
            telling["fout"] += 1
    return afsluiten(f"{naam} {lijn_naam(maal, kletsen, gesplitst, rijden, schrijven, spreiden)}", telling, fouten,
                     code, fout, lezingen, pijp.regels)


# ---- a Tolm unit of this script's own --------------------------------------------------------


class EigenTolm:
    """A Tolm unit on a pseudo-terminal, apart from the program's simulators. It acknowledges
    every frame (writes and switches late when asked), answers a distance (48) or inclination (251)
    read late by turns, in halves or at once, in the order it was asked; between replies it
    chatters a display text. Every read's value is new and ends in the byte ETX, so that a reply
    taken one byte early would still close like one and give another number. It logs every read
    it answers into the pipe it shares with de-proef."""

    # how late each read is answered in turn (ms), and whether in two halves 150 ms apart
    VERTRAGING = [(60, False), (1350, False), (100, True), (40, False), (1450, True), (280, False), (250, True)]

    def __init__(self, log, bevestiging_ms=5):
        self.log = log  # where it logs each read it answers, "@ code value", as it comes
        self.master, self.slaaf = os.openpty()
        tty.setraw(self.slaaf)
        self.pad = os.ttyname(self.slaaf)
        os.set_blocking(self.master, False)
        self.bevestiging_ms = bevestiging_ms
        self.stoppen = threading.Event()
        self.draad = threading.Thread(target=self._draaien, daemon=True)
        self.draad.start()

    def sluiten(self):
        self.stoppen.set()
        self.draad.join()
        os.close(self.master)
        os.close(self.slaaf)

    @staticmethod
    def _vier(v):
        b = bytearray(struct.pack(">f", v))
        b[3] = 3
        return bytes(b), struct.unpack(">f", bytes(b))[0]

    def _schrijven(self, data):
        while data and not self.stoppen.is_set():
            try:
                n = os.write(self.master, data)
                data = data[n:]
            except BlockingIOError:
                time.sleep(0.001)

    def _draaien(self):
        buf = b""
        wachtrij = []  # (when, bytes), in the order of asking
        lezingen = 0
        gebabbel = time.monotonic()
        while not self.stoppen.is_set():
            r, _, _ = select.select([self.master], [], [], 0.005)
            if r:
                try:
                    buf += os.read(self.master, 4096)
                except OSError:
                    pass
            while True:
                b = buf.find(b"\x02")
                if b < 0 or len(buf) < b + 5:
                    break
                n = buf[b + 3]
                if len(buf) < b + 6 + n:
                    break
                code, op = buf[b + 1], buf[b + 2]
                buf = buf[b + 6 + n:]
                nu = time.monotonic()
                na = wachtrij[-1][0] if wachtrij else nu
                if not (op == 1 and code in (48, 251)):
                    wachtrij.append((max(nu + self.bevestiging_ms / 1000, na), b"\x06"))
                    continue
                k = lezingen
                lezingen += 1
                w = 20 + 0.25 * k if code == 48 else (1 if k % 2 else -1) * (1 + 0.1 * k)
                bytes4, w = self._vier(w)
                os.write(self.log, f"@ {code} {w!r}\n".encode())
                ms, gesplitst = self.VERTRAGING[k % len(self.VERTRAGING)]
                antwoord = b"\x06" + bytes4 + b"\x03"
                klaar = max(nu + ms / 1000, na)
                if gesplitst:
                    wachtrij.append((klaar, antwoord[:3]))
                    wachtrij.append((klaar + 0.15, antwoord[3:]))
                else:
                    wachtrij.append((klaar, antwoord))
            nu = time.monotonic()
            while wachtrij and wachtrij[0][0] <= nu:
                self._schrijven(wachtrij.pop(0)[1])
            if not wachtrij and nu >= gebabbel:
                self._schrijven(b"12.9 m\r")
                gebabbel = nu + 0.04


def tegen_eigen_tolm(bin_map, de_type, lezingen, bevestiging_ms):
    pijp = Pijp()
    pijp.starten()
    e = EigenTolm(pijp.schrijf, bevestiging_ms)
    try:
        # a write before every read, so that a late acknowledgement stands between them
        opdrachten = []
        for i, lees in enumerate(lezingen_afwisselend(lezingen)):
            opdrachten += [f"afstand={3 + i}", lees]
        code, fout = de_proef(bin_map, de_type, e.pad, opdrachten, pijp)
    finally:
        e.sluiten()
        pijp.sluiten()

    def eigen(regel, afstand):
        d = regel.split()
        if len(d) == 3 and d[0] == "@" and int(d[1]) == (48 if afstand else 251):
            return float(d[2])
        return None

    telling, fouten = beoordelen(pijp.regels, eigen, 0.006)
    return afsluiten(f"eigen Tolm type {de_type}, schrijven {bevestiging_ms} ms", telling, fouten, code, fout,
                     lezingen, pijp.regels)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--eenheden", default=",".join([*EENHEDEN, "EigenTolm_SV", "EigenTolm"]))
    ap.add_argument("--lezingen", type=int, default=10)
    ap.add_argument("--snel", action="store_true", help="fewer lines per unit")
    ap.add_argument("--lijnen", help="only these lines (their numbers in LIJNEN, from 0)")
    ap.add_argument("--traag-ms", help="lines late by these delays (ms), quiet and chattering in halves")
    ap.add_argument("--laat", action="store_true", help="late by up to 10 times the wait and near the end of the recovery time, reads spread")
    ap.add_argument("--parallel", type=int, default=4)
    a = ap.parse_args()

    taken = []
    for naam in a.eenheden.split(","):
        if naam in ("EigenTolm_SV", "EigenTolm"):
            de_type = 10 if naam == "EigenTolm_SV" else 4
            for ack in (5, 250):
                taken.append((naam, f"eigen, schrijven {ack} ms",
                              functools.partial(tegen_eigen_tolm, a.bin, de_type, a.lezingen, ack), None))
            continue
        lijnen = SNEL if a.snel else LIJNEN
        if a.lijnen:
            lijnen = [LIJNEN[int(i)] for i in a.lijnen.split(",")]
        lijnen = [(*lijn, False) for lijn in lijnen]
        # A reply that starts after the unit's recovery time on a quiet line cannot be told from
        # the reply to the request after it: such a line runs at the latest lateness within it.
        wacht = EENHEDEN[naam][2]
        binnen = lambda gesplitst: (herstel_ms(naam) - 300 - (wacht // 5 if gesplitst else 0)) / wacht
        lijnen = [(min(m, binnen(g)) if not k and m * wacht > herstel_ms(naam) else m, k, g, *rest)
                  for m, k, g, *rest in lijnen]
        if a.traag_ms:
            wacht = EENHEDEN[naam][2]
            lijnen = [(int(ms) / wacht, k, k, False, False, False) for ms in a.traag_ms.split(",") for k in (False, True)]
        if a.laat:
            wacht = EENHEDEN[naam][2]
            # the recovery time counted from the request, with room for the read's own steps
            herstel = (herstel_ms(naam) - 300) / wacht
            maten = [m for m in (1.1, 2.5, 5.0, 10.0) if m < herstel]
            voorbij = (herstel * wacht - 150) / wacht
            if maten[-1] < voorbij:
                maten.append(voorbij)
            lijnen = [(m, k, False, False, False, True) for m in maten for k in (False, True)]
        for lijn in lijnen:
            taken.append((naam, lijn_naam(*lijn),
                          functools.partial(tegen_simulator, a.bin, naam, *lijn, a.lezingen), lijn))

    slecht = False
    levend = {}  # per unit: readings on its quiet lines well within its wait
    with ProcessPoolExecutor(a.parallel) as pool:
        uitkomsten = [(n, l, lijn, pool.submit(f)) for n, l, f, lijn in taken]
        print(f"{'eenheid':15} {'lijn':28} lezingen eigen -999 fout leeg schrijffout", flush=True)
        for naam, l, lijn, f in uitkomsten:
            telling, fouten = f.result()
            print(f"{naam:15} {l:28} {telling['lezingen']:8} {telling['eigen']:5} {telling['-999']:4} "
                  f"{telling['fout']:4} {telling['leeg']:4} {telling['schrijffout']:11}", flush=True)
            for r in fouten:
                print("    " + r, flush=True)
            slecht |= telling["fout"] > 0
            if lijn and EENHEDEN[naam][4] and lijn[0] <= 0.5 and not lijn[1]:
                levend[naam] = levend.get(naam, 0) + telling["eigen"]
    # a unit well within its wait on a quiet line gives readings (counted over its lines: the
    # fastest unit waits 30 ms, which a busy machine may miss now and then)
    for naam, eigen in levend.items():
        if eigen == 0:
            print(f"{naam}: geen enkele waarde op een rustige lijn ruim binnen de wachttijd", flush=True)
            slecht = True
    return 1 if slecht else 0


if __name__ == "__main__":
    sys.exit(main())
