#!/usr/bin/python3
"""A RIBX file and the RIB made of it, compared by a reader of its own (Python's XML parser).

Usage: ribx_buitenlezer.py FILE.RIBX FILE.RIB [INFO]

Every ZC of a pipe or manhole block, in file order, is the *WAAR line at the same place among the
RIB's observation lines: its main code, its distance (the same number), its continuous-defect mark
(J "Ann", "Bnn", "Cnn" or a bare number; a change, C, has no letter in the RIB) and its
characterisation 3 (O). A GML point of a pipe or manhole (gml:pos "x y", gml:coordinates "x,y") is
the RIB's "x/y", both rounded to two decimals, of a pipe line with the block's reference (a pipe
block without AAA is the pipe "AAD-AAF").
Every other value of a pipe, manhole or observation element that has a field in the RIB is in
that field whole (a number as the same number, read with the file's decimal sign A4), or else
named in the info list INFO (one line a message, as the converter shows it) by its element and
whole value; a GML point with a third coordinate is named so too.
Prints each difference and exits 1 when there is one.
"""
import re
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


def punt(e, scheiding="|", decimaal="."):
    for c in e.iter():
        if lokaal(c.tag) == "pos":
            return "/".join(twee(v) for v in c.text.split()[:2])
        if lokaal(c.tag) == "coordinates":
            return "/".join(twee(v) for v in c.text.split()[0].split(",")[:2])
    delen = [d.replace(decimaal, ".") for d in tekst(e).split(scheiding)]
    if len(delen) == 2 and all(GETAL.match(d) for d in delen):
        return "/".join(twee(d) for d in delen)
    return tekst(e).replace(scheiding, "/")


def zelfde_punt(veld, p):
    """Whether the RIB's "x/y" is the point: the same numbers, or the same text."""
    a, b = veld.split("/"), p.split("/")
    if len(a) == 2 and len(b) == 2 and all(GETAL.match(d) for d in a + b):
        return all(Decimal(x) == Decimal(y) for x, y in zip(a, b))
    return veld == p


# The RIB field of each element that the RIB holds as it stands (codes are compared before A3; the
# start node AAB is the node marks of the observations where one pipe line stands for two blocks).
RIOOL = {"AAA": 0, "AAD": 3, "AAF": 5, "AAH": 7, "AAI": 8, "AAJ": 9, "AAK": 10, "AAL": 11, "AAO": 12,
         "AAP": 13, "AAQ": 14, "ABC": 16, "ABF": 17, "ABG": 18, "ABK": 19, "ABL": 20, "ABM": 21, "ABN": 22, "ABO": 23,
         "ABQ": 24, "ACA": 25, "ACB": 26, "ACC": 27, "ACD": 28, "ACE": 29, "ACF": 30, "ACG": 31, "ACH": 32, "ACI": 33,
         "ACJ": 34, "ACK": 35, "ACL": 36, "ACM": 37, "ACN": 38, "ADA": 42, "ADB": 43, "ADC": 44, "ADE": 45}
KOP = {"AAM": 1, "AAN": 2, "ABB": 3, "ABH": 5, "ABI": 6, "ABJ": 7}
PUT = {"CAA": 0, "CAJ": 2, "CAL": 3, "CAO": 4, "CAP": 5, "CAQ": 6, "CAR": 7, "CBC": 9, "CBD": 10, "CBF": 11, "CBG": 12,
       "CBN": 16, "CBO": 17, "CCB": 19, "CCC": 20, "CCG": 22, "CCL": 24, "CCM": 25, "CCN": 26, "CCP": 28, "CCQ": 29,
       "CCR": 30, "CDA": 33, "CDB": 34, "CDD": 36, "CDE": 37, "CCU": 38}
WAAR = {"A": 5, "B": 6, "C": 7, "D": 8, "E": 9, "F": 15, "G": 10, "H": 11, "K": 12, "M": 14, "O": 17}
GETAL = re.compile(r"^[+-]?[0-9]+(\.[0-9]+)?$")


def zelfde(waarde, veld, decimaal):
    """Whether the RIB field holds the value whole: the same text, or the same number."""
    if veld == waarde:
        return True
    getal = waarde.replace(decimaal, ".") if decimaal != "." else waarde
    return bool(GETAL.match(getal) and GETAL.match(veld)) and Decimal(getal) == Decimal(veld)


def genoemd(info, naam, waarde):
    return any(f"{naam} {waarde}" in r for r in info)


def velden(regel):
    return [v.strip() for v in regel.split("|")[1:]]


def main(ribx, rib, info_pad=None):
    wortel = ET.parse(ribx).getroot()
    info = []
    if info_pad:
        with open(info_pad, encoding="cp1252") as f:
            info = f.read().splitlines()
    za = next((e for e in wortel.iter() if lokaal(e.tag) == "ZA"), None)
    scheiding = tekst(kind(za, "A3")) if za is not None and tekst(kind(za, "A3")) else "|"
    decimaal = tekst(kind(za, "A4")) if za is not None and tekst(kind(za, "A4")) else "."
    with open(rib, encoding="cp1252", newline="") as f:
        regels = [r for r in f.read().split("\r\n") if r]
    riolen, putten, waarnemingen, kop = {}, {}, [], None
    for r in regels:
        if r.startswith("*ALGE") and kop is None:
            kop = velden(r)
        if r.startswith("*RIOO"):
            riolen.setdefault(velden(r)[0], []).append(velden(r))
        elif r.startswith("*PUT"):
            putten.setdefault(velden(r)[0], []).append(velden(r))
        elif r.startswith("*WAAR"):
            waarnemingen.append(velden(r))
    fouten, zcs, kop_gezien = [], [], False
    for zb in wortel:
        soort = lokaal(zb.tag)
        if soort == "ZB_A":
            ref, lijnen, punten = tekst(kind(zb, "AAA")), riolen, (("AAC", 2), ("AAE", 4), ("AAG", 6))
            knopen = tekst(kind(zb, "AAD")), tekst(kind(zb, "AAF"))
            if not ref and all(knopen):
                ref = "-".join(knopen)  # the only pipe between its nodes
        elif soort == "ZB_C":
            ref, lijnen, punten = tekst(kind(zb, "CAA")), putten, (("CAB", 1),)
        else:
            continue
        if ref not in lijnen:
            fouten.append(f"{ref}: geen regel in de RIB")
        for naam, veld in punten:
            e = kind(zb, naam)
            if e is None:
                continue
            p = punt(e, scheiding, decimaal)
            if not any(zelfde_punt(v[veld], p) for v in lijnen.get(ref, [])) and not genoemd(info, naam, p):
                fouten.append(f"{ref} {naam}: {p} niet in de RIB")
            for c in e.iter():
                if lokaal(c.tag) == "pos" and len(c.text.split()) > 2 and not genoemd(info, naam, " ".join(c.text.split())):
                    fouten.append(f"{ref} {naam}: hoogte van {c.text.strip()} niet genoemd")
        velden_van = RIOOL if soort == "ZB_A" else PUT
        for naam, veld in velden_van.items():
            waarde = tekst(kind(zb, naam))
            if not waarde:
                continue
            if naam in ("AAL", "ABC", "ABK", "ABL", "ABM", "ACA", "ACD", "ACE", "ACF", "ACK", "ADC", "CAL", "CAR", "CBC", "CBD"):
                waarde = waarde.split(scheiding)[0]
            heel = any(zelfde(waarde, v[veld], decimaal) or (naam in ("ADE", "CDE") and v[veld].startswith(waarde))
                       for v in lijnen.get(ref, []))
            if not heel and not genoemd(info, naam, waarde):
                fouten.append(f"{ref} {naam}: {waarde!r} niet heel in de RIB en niet genoemd")
        if soort == "ZB_A" and kop is not None and not kop_gezien:
            kop_gezien = True
            for naam, veld in KOP.items():
                waarde = tekst(kind(zb, naam))
                if waarde and not zelfde(waarde, kop[veld], decimaal) and not genoemd(info, naam, waarde):
                    fouten.append(f"kop {naam}: {waarde!r} niet heel in de RIB en niet genoemd")
        zcs += [(ref, zc) for zc in zb if lokaal(zc.tag) == "ZC"]
    if len(zcs) != len(waarnemingen):
        fouten.append(f"{len(zcs)} ZC, {len(waarnemingen)} waarnemingen")
    for (ref, zc), w in zip(zcs, waarnemingen):
        plaats = f"{ref} {tekst(kind(zc, 'A'))} {tekst(kind(zc, 'I'))}"
        if w[4] != ref or w[5] != tekst(kind(zc, "A")):
            fouten.append(f"{plaats}: referentie en code {w[4]} {w[5]}")
        if Decimal(w[0]) != Decimal(tekst(kind(zc, "I")).replace(decimaal, ".")):
            fouten.append(f"{plaats}: afstand {w[0]}")
        for naam, veld in WAAR.items():
            waarde = tekst(kind(zc, naam))
            if waarde and not zelfde(waarde, w[veld], decimaal) and not genoemd(info, naam, waarde):
                fouten.append(f"{plaats} {naam}: {waarde!r} niet heel in de RIB en niet genoemd")
        n = tekst(kind(zc, "N"))
        if n:
            film, _, tijd = n.partition(scheiding)
            for deel, veld in ((film, 16), (tijd, 13)):
                if deel and deel != w[veld] and not genoemd(info, "N", deel):
                    fouten.append(f"{plaats} N: {deel!r} niet heel in de RIB en niet genoemd")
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
    sys.exit(main(*sys.argv[1:4]))
