#!/usr/bin/python3
"""A RIBX file and the RIB made of it, compared by a reader of its own (Python's XML parser).

Usage: ribx_buitenlezer.py FILE.RIBX FILE.RIB

Every ZC of a pipe or manhole block, in file order, is the *WAAR line at the same place among the
RIB's observation lines: its main code, its distance (the same number), its continuous-defect mark
(J "Ann", "Bnn", "Cnn" or a bare number; a change, C, has no letter in the RIB) and its
characterisation 3 (O). A GML point of a pipe or manhole (gml:pos "x y", gml:coordinates "x,y") is
the RIB's "x/y", both rounded to two decimals, of a pipe line with the block's reference.
Prints each difference and exits 1 when there is one.
"""
import sys
import xml.etree.ElementTree as ET
from decimal import ROUND_HALF_UP, Decimal


def lokaal(tag):
    return tag.rsplit("}", 1)[-1].split(":")[-1]


def kind(e, naam):
    for c in e:
        if lokaal(c.tag) == naam:
            return c
    return None


def tekst(e):
    return "" if e is None else "".join(e.itertext()).strip()


def twee(v):
    return str(Decimal(v).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))


def punt(e):
    for c in e.iter():
        if lokaal(c.tag) == "pos":
            return "/".join(twee(v) for v in c.text.split()[:2])
        if lokaal(c.tag) == "coordinates":
            return "/".join(twee(v) for v in c.text.split()[0].split(",")[:2])
    return tekst(e).replace("|", "/")


def velden(regel):
    return [v.strip() for v in regel.split("|")[1:]]


def main(ribx, rib):
    wortel = ET.parse(ribx).getroot()
    with open(rib, encoding="cp1252", newline="") as f:
        regels = [r for r in f.read().split("\r\n") if r]
    riolen, putten, waarnemingen = {}, {}, []
    for r in regels:
        if r.startswith("*RIOO"):
            riolen.setdefault(velden(r)[0], []).append(velden(r))
        elif r.startswith("*PUT"):
            putten.setdefault(velden(r)[0], []).append(velden(r))
        elif r.startswith("*WAAR"):
            waarnemingen.append(velden(r))
    fouten, zcs = [], []
    for zb in wortel:
        soort = lokaal(zb.tag)
        if soort == "ZB_A":
            ref, lijnen, punten = tekst(kind(zb, "AAA")), riolen, (("AAC", 2), ("AAE", 4), ("AAG", 6))
        elif soort == "ZB_C":
            ref, lijnen, punten = tekst(kind(zb, "CAA")), putten, (("CAB", 1),)
        else:
            continue
        if ref not in lijnen:
            fouten.append(f"{ref}: geen regel in de RIB")
        for naam, veld in punten:
            e = kind(zb, naam)
            if e is not None and all(v[veld] != punt(e) for v in lijnen.get(ref, [])):
                fouten.append(f"{ref} {naam}: {punt(e)} niet in de RIB")
        zcs += [(ref, zc) for zc in zb if lokaal(zc.tag) == "ZC"]
    if len(zcs) != len(waarnemingen):
        fouten.append(f"{len(zcs)} ZC, {len(waarnemingen)} waarnemingen")
    for (ref, zc), w in zip(zcs, waarnemingen):
        plaats = f"{ref} {tekst(kind(zc, 'A'))} {tekst(kind(zc, 'I'))}"
        if w[4] != ref or w[5] != tekst(kind(zc, "A")):
            fouten.append(f"{plaats}: referentie en code {w[4]} {w[5]}")
        if Decimal(w[0]) != Decimal(tekst(kind(zc, "I"))):
            fouten.append(f"{plaats}: afstand {w[0]}")
        j = tekst(kind(zc, "J"))
        teken, nummer = (j[0], j[1:]) if j[:1].isalpha() else ("", j)
        teken = teken if teken in ("A", "B") else ""
        if w[2] != teken or (w[3] and int(w[3])) != (nummer and int(nummer)):
            fouten.append(f"{plaats}: doorlopend {w[2]!r} {w[3]!r} voor J {j!r}")
        if w[17] != tekst(kind(zc, "O")):
            fouten.append(f"{plaats}: kar3 {w[17]!r}")
    for f in fouten:
        print(f)
    print(f"{len(zcs)} waarnemingen vergeleken")
    return 1 if fouten else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
