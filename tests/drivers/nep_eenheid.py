#!/usr/bin/python3
"""A data unit of its own on a pseudo-terminal, for trying the program from outside by hand:
a Tolm_SV, an EDE7 or a Kavu unit written from the protocols alone, apart from the project's
simulators.

  nep_eenheid.py --soort tolm_sv|ede7|kavu --link PAD [--afstand D] [--stap S] [--bevestiging-ms MS]
                 [--laat-ms MS] [--knip-ms MS] [--stil] [--log BESTAND]

--link: the path of a symlink to the unit's end of the line (the program's port maps to it).
--stap: the distance runs on by this much with every reply, so that every reply's value is its
own (0: it stands still). --bevestiging-ms: every write's ACK comes this late. --laat-ms: every
reply to a read comes this late. --knip-ms: every
reply to a read is cut after its first two bytes by a pause this long. --stil: never answers;
SIGUSR1 turns the silence over (a unit that stops answering and answers again).
The log has a line per frame taken ("< " hex) and per reply made ("@ afstand A" the moment the
request came, "= afstand A" for a preset taken), each with the monotonic time in ms.
"""
import argparse
import os
import queue
import signal
import struct
import sys
import threading
import time
import tty

STX, ETX, CR, ACK = 2, 3, 13, 6


class Eenheid:
    def __init__(self, a):
        self.a = a
        self.afstand = a.afstand
        self.m = threading.Lock()
        self.rij = queue.Queue()
        threading.Thread(target=self.zenden, daemon=True).start()
        self.log = open(a.log, "a", buffering=1) if a.log else sys.stdout
        self.master, slaaf = os.openpty()
        tty.setraw(self.master)
        tty.setraw(slaaf)
        self.pad = os.ttyname(slaaf)
        self.slaaf = slaaf  # kept open: the line lives while the program closes and opens it
        if a.link:
            if os.path.lexists(a.link):
                os.unlink(a.link)
            os.symlink(self.pad, a.link)

    def schrijf_log(self, regel):
        self.log.write("%d %s\n" % (int(time.monotonic() * 1000), regel))

    def stuur(self, data, knip=False):
        if self.a.stil:
            return
        if knip and self.a.knip_ms > 0 and len(data) > 2:
            os.write(self.master, data[:2])
            time.sleep(self.a.knip_ms / 1000)
            data = data[2:]
        os.write(self.master, data)

    def later(self, ms, data, knip=False):
        # the replies go in order from a thread of their own: a late or cut one does not hold up
        # the reading of the next frame
        self.rij.put((time.monotonic() + ms / 1000, data, knip))

    def zenden(self):
        while True:
            wanneer, data, knip = self.rij.get()
            time.sleep(max(0.0, wanneer - time.monotonic()))
            self.stuur(data, knip)

    def volgende_afstand(self):
        with self.m:
            a = self.afstand
            self.afstand = round(self.afstand + self.a.stap, 2)
        return a

    def lees(self, n):
        uit = b""
        while len(uit) < n:
            uit += os.read(self.master, n - len(uit))
        return uit

    def lees_tot(self, eind):
        # the bytes up to the frame's end byte, without it
        uit = b""
        while (c := self.lees(1))[0] != eind:
            uit += c
        return uit

    def draaien(self):
        frame = {"tolm_sv": self.tolm_frame, "ede7": self.ede7_frame, "kavu": self.kavu_frame}[self.a.soort]
        while True:
            b = self.lees(1)
            if b[0] == STX:
                frame()
            else:
                # a byte outside a frame (another unit's request on a silent line): logged alone
                self.schrijf_log("< " + b.hex())

    # Tolm_SV: STX code operation length reserve [data] ETX; ACK accepts. A read of a value
    # answers ACK, the four bytes of a single (most significant first) and ETX.
    def tolm_frame(self):
        kop = self.lees(4)
        code, bewerking, lengte = kop[0], kop[1], kop[2]
        data = self.lees(lengte) if bewerking == 2 else b""
        rest = self.lees_tot(ETX)
        self.schrijf_log("< " + (bytes([STX]) + kop + data + rest + bytes([ETX])).hex())
        if bewerking == 1:
            if code == 48:
                a = self.volgende_afstand()
                self.schrijf_log("@ afstand %.2f" % a)
                waarde = struct.pack(">f", a)
            else:
                waarde = bytes(4)
            self.later(self.a.laat_ms, bytes([ACK]) + waarde + bytes([ETX]), knip=True)
            return
        if bewerking == 2 and code == 48 and lengte == 4:
            with self.m:
                self.afstand = round(struct.unpack(">f", data)[0], 2)
            self.schrijf_log("= afstand %.2f" % self.afstand)
        self.later(self.a.bevestiging_ms, bytes([ACK]))

    # EDE7: STX length-low length-high kind command [data] CR; a command frame carries one byte,
    # a write its data, a read none. A read answers two bytes, the count (low, high), the data
    # (the distance counters in tenths, four bytes, least significant first) and CR.
    def ede7_frame(self):
        kop = self.lees(4)
        laag, hoog, soort, commando = kop
        n = 1 if soort == 0 else (laag + 256 * hoog if soort == 2 else 0)
        data = self.lees(n)
        eind = self.lees(1)
        self.schrijf_log("< " + (bytes([STX]) + kop + data + eind).hex())
        if soort == 1:
            if commando in (43, 44):
                a = self.volgende_afstand()
                self.schrijf_log("@ afstand %.1f" % a)
                waarde = struct.pack("<I", int(round(a * 10)))
            else:
                waarde = bytes(2)
            self.later(self.a.laat_ms, bytes([STX, commando, len(waarde), 0]) + waarde + bytes([CR]), knip=True)
            return
        if soort == 2 and commando == 35 and n == 4:
            with self.m:
                self.afstand = struct.unpack("<I", data)[0] / 10
            self.schrijf_log("= afstand %.1f" % self.afstand)
        self.later(self.a.bevestiging_ms, bytes([ACK]))

    # Kavu: STX "A" command [column row] [cells] CR. "S" reads the data line: a start character and
    # the 40 characters of the line, the distance signed in line positions 18 to 24 ("+012,34").
    # "T" writes the line back (two NUL cells, then the line): its distance is the preset. Every
    # other command is acknowledged STX "A" CR.
    def kavu_frame(self):
        rest = self.lees_tot(CR)
        self.schrijf_log("< " + (bytes([STX]) + rest + bytes([CR])).hex())
        commando = rest[1:2]
        if commando == b"S":
            a = self.volgende_afstand()
            self.schrijf_log("@ afstand %.2f" % a)
            veld = ("%s%06.2f" % ("-" if a < 0 else "+", abs(a))).replace(".", ",")
            regel = time.strftime("%d:%m:%y %H:%M") + " L:" + veld + "m Nr:000" + " " * 8
            self.later(self.a.laat_ms, bytes([STX]) + regel.encode("ascii"), knip=True)
            return
        if commando == b"T" and len(rest) >= 2 + 2 + 24:
            veld = rest[4 + 17:4 + 24].decode("latin-1").replace(",", ".")
            try:
                with self.m:
                    self.afstand = round(float(veld), 2)
                self.schrijf_log("= afstand %.2f" % self.afstand)
            except ValueError:
                self.schrijf_log("= onleesbaar " + veld)
        self.later(self.a.bevestiging_ms, bytes([STX, 0x41, CR]))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--soort", choices=["tolm_sv", "ede7", "kavu"], required=True)
    p.add_argument("--link", default="")
    p.add_argument("--afstand", type=float, default=18.6)
    p.add_argument("--stap", type=float, default=0.0)
    p.add_argument("--bevestiging-ms", type=int, default=0)
    p.add_argument("--laat-ms", type=int, default=0)
    p.add_argument("--knip-ms", type=int, default=0)
    p.add_argument("--stil", action="store_true")
    p.add_argument("--log", default="")
    e = Eenheid(p.parse_args())
    signal.signal(signal.SIGUSR1, lambda *_: setattr(e.a, "stil", not e.a.stil))
    print(e.pad, flush=True)
    e.draaien()


if __name__ == "__main__":
    main()
